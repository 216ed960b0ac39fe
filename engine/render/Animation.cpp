/*
 * Builds the frame lists that Animate plays. The various ways of adding a frame all end in
 * addFrame(), which keeps the running total of delay units from which a loop's duration is
 * computed.
 */
#include "engine/render/Animation.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createAutoreleased<AnimationFrame>(frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    m_frame = frame;
    // Negative and NaN delays both become 0, since neither compares greater than 0.
    m_delayUnits = delayUnits > 0 ? delayUnits : 0;
    return true;
}

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    // Null entries are skipped and add no time. Three valid frames at 0.2 seconds per unit make a
    // loop of 0.6 seconds.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    // Holds the caller's own AnimationFrame objects, not copies.
    for (AnimationFrame* frame : frames) animation->addFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) addFrame(AnimationFrame::create(frame, 1));
}

void Animation::addSpriteFrameWithFile(const std::string& path) {
    addSpriteFrame(SpriteFrame::createWithFile(path));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) return;
    m_frames.emplace_back(frame);
    // Must change together with m_frames, or the duration stops matching the list.
    m_totalUnits += frame->getDelayUnits();
}

Animation* Animation::clone() const {
    Animation* copy = create();
    if (!copy) return nullptr;
    for (const auto& frame : m_frames)
        copy->addFrame(AnimationFrame::create(frame->getSpriteFrame(), frame->getDelayUnits()));
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

}  // namespace engine
