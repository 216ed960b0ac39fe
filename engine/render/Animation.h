#pragma once
// Frame animations: a list of sprite frames, each shown for a number of delay units.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class AnimationFrame : public Ref {
  public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits = 1);
    bool init(SpriteFrame* frame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    void setSpriteFrame(SpriteFrame* frame) { m_frame = frame; }
    float getDelayUnits() const { return m_delayUnits; }
    void setDelayUnits(float units) { m_delayUnits = units; }

  private:
    RefPtr<SpriteFrame> m_frame;
    float m_delayUnits = 1;
};

class Animation : public Ref {
  public:
    static Animation* create();
    // Each frame shown for `delayPerUnit` seconds, played `loops` times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    // Loads the image through the texture cache; does nothing when it cannot.
    void addSpriteFrameWithFile(const std::string& path);
    void addFrame(AnimationFrame* frame);
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    // The duration of one loop.
    float getDuration() const { return m_totalUnits * m_delayPerUnit; }
    float getTotalDelayUnits() const { return m_totalUnits; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    // Whether the sprite gets its earlier frame back when the animation stops.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

    Animation* clone() const;

  private:
    std::vector<RefPtr<AnimationFrame>> m_frames;
    float m_delayPerUnit = 0;
    float m_totalUnits = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
