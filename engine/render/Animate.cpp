/*
 * Turns an action's progress from 0 to 1 into frame changes on a Sprite. Initialisation works out
 * where in a loop each frame starts, startWithTarget() clears the playback state, and update()
 * looks up the frame due and touches the sprite only when it changes. A target that is not a
 * Sprite is ignored.
 */
#include "engine/render/Animate.h"

#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    return initWithAnimation(animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation || animation->getFrames().empty()) return false;
    // A loop count of 0 plays once. Four units of 0.1 seconds played twice make an action of 0.8
    // seconds.
    unsigned loops = std::max(1u, animation->getLoops());
    if (!initWithDuration(animation->getDuration() * float(loops))) return false;
    m_animation = animation;
    m_splitTimes.clear();
    float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (const auto& frame : animation->getFrames()) {
        // Stored before the frame's own delay is added, so this is its start: delays 1, 2, 1 give
        // 0, 0.25, 0.75.
        m_splitTimes.push_back(total > 0 ? accumulated / total : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    Sprite* sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame =
        (sprite && m_animation->getRestoreOriginalFrame()) ? sprite->getSpriteFrame() : nullptr;
    // No real index equals -1, so the first update() is sure to set a frame.
    m_currentFrame = -1;
    m_executedLoops = 0;
}

void Animate::stop() {
    // The sprite is reached through m_target, so its frame is put back before the base class
    // stops.
    if (Sprite* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_originalFrame)
        sprite->setSpriteFrame(m_originalFrame.get());
    m_originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float progress) {
    Sprite* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite) return;
    const auto& frames = m_animation->getFrames();
    unsigned loops = std::max(1u, m_animation->getLoops());
    float t = std::clamp(progress, 0.0f, 1.0f);
    // Progress 1 skips the loop arithmetic, which would wrap round to the first frame. With two
    // loops, progress 0.625 scales to 1.25: loop 1, position 0.25.
    if (t < 1.0f) {
        float scaled = t * float(loops);
        unsigned loop = unsigned(scaled);
        if (loop > m_executedLoops) {
            // A new loop starts from the first frame again.
            m_executedLoops = loop;
            m_currentFrame = -1;
        }
        t = scaled - float(loop);
    }
    // The last frame whose start has been reached.
    int index = 0;
    // Start times never decrease while delays are not negative, so the last match wins; a frame
    // with no delay gives way to the next one sharing its start.
    for (size_t i = 0; i < m_splitTimes.size(); ++i)
        if (m_splitTimes[i] <= t) index = int(i);
    if (t >= 1.0f) index = int(frames.size()) - 1;
    if (index != m_currentFrame) {
        m_currentFrame = index;
        sprite->setSpriteFrame(frames[size_t(index)]->getSpriteFrame());
    }
}

// Copies the animation too, so the new action does not share its frame list. A failed copy is
// null, which create() turns into a null result.
Animate* Animate::clone() const {
    return create(m_animation->clone());
}

Animate* Animate::reverse() const {
    Animation* backwards = Animation::create();
    if (!backwards) return nullptr;
    const auto& frames = m_animation->getFrames();
    // Each delay travels with its picture: delays 1, 3 play back as 3, 1.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        backwards->addFrame(
            AnimationFrame::create((*it)->getSpriteFrame(), (*it)->getDelayUnits()));
    backwards->setDelayPerUnit(m_animation->getDelayPerUnit());
    backwards->setLoops(m_animation->getLoops());
    backwards->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(backwards);
}

}  // namespace engine
