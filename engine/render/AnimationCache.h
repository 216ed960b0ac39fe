#pragma once
// Animations kept by name so screens can play them without rebuilding them.
#include <string>
#include <unordered_map>

#include "engine/render/Animation.h"

namespace engine {

class AnimationCache {
  public:
    static AnimationCache& instance();

    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when unknown.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll() { m_animations.clear(); }
    size_t size() const { return m_animations.size(); }

  private:
    std::unordered_map<std::string, RefPtr<Animation>> m_animations;
};

}  // namespace engine
