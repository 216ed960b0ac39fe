#pragma once
// Plays a frame animation on a Sprite: the sprite's frame follows the animation's
// timing for the action's duration (one loop's length times the loop count).
#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/Animation.h"

namespace engine {

class Animate : public ActionInterval {
  public:
    // nullptr for a null or empty animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }
    // The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return m_currentFrame; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Animate* clone() const override;
    Animate* reverse() const override;

  private:
    RefPtr<Animation> m_animation;
    std::vector<float> m_splitTimes;  // start of each frame, 0..1 within one loop
    RefPtr<SpriteFrame> m_originalFrame;
    int m_currentFrame = -1;
    unsigned m_executedLoops = 0;
};

}  // namespace engine
