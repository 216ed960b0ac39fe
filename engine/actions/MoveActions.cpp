/*
 * Moves a node in a straight line or in hops while leaving room for other movement at the same
 * time. Starting records the node's position; each update first adds to the base whatever shifted
 * the node since the last write, then places it. The To variants are By actions whose delta is
 * worked out at the start, so startWithTarget must come before update.
 */
#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// ---------------------------------------------------------------- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the first update see no outside movement.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float progress) {
    if (!m_target) return;
    // Take in whatever moved the node since the last frame, then place it.
    m_start += m_target->getPosition() - m_previous;
    // From x = 10 with a delta of 100, progress 0.5 gives 60. If something else then pushes the
    // node to 65, the base becomes 15 and the move ends at 115.
    Vec2 position = m_start + m_delta * progress;
    m_target->setPosition(position);
    m_previous = position;
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}
MoveBy* MoveBy::reverse() const {
    return create(m_duration, -m_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    // The zero delta is a placeholder until the start position is known.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Measured when the action starts, not when it is created: a node at 30 with its end at 100
    // gets a delta of 70.
    m_delta = m_end - target->getPosition();
}

// Copies the end point rather than the delta, so the copy works out its own distance.
MoveTo* MoveTo::clone() const {
    return create(m_duration, m_end);
}

// ---------------------------------------------------------------- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    // At least one jump, so a count of zero or less still gives a hop.
    m_jumps = jumps < 1 ? 1 : jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float progress) {
    if (!m_target) return;
    // The fraction of the current jump: with 2 jumps, progress 0.25 gives 0.5, the top of the
    // first.
    float hop = std::fmod(progress * float(m_jumps), 1.0f);
    // Keeps the node on the ground at the end, even if progress goes past 1.
    if (progress >= 1.0f) hop = 0;
    // 4 * hop * (1 - hop) is 0 at both ends of a jump and 1 in the middle. With height 50, a y
    // delta of 20 and 2 jumps, progress 0.25 gives 50 + 5 = 55.
    float y = m_height * 4 * hop * (1 - hop) + m_delta.y * progress;
    float x = m_delta.x * progress;
    m_start += m_target->getPosition() - m_previous;
    Vec2 position = m_start + Vec2(x, y);
    m_target->setPosition(position);
    m_previous = position;
}

JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}
// Only the delta changes sign; the height stays, so the way back hops in the same vertical
// direction.
JumpBy* JumpBy::reverse() const {
    return create(m_duration, -m_delta, m_height, m_jumps);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    m_end = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero delta from init with the distance from where the node stands now.
    m_delta = m_end - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return create(m_duration, m_end, m_height, m_jumps);
}

}  // namespace engine
