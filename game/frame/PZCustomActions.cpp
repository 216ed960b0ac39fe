/*
 * Drives a node through three timed actions that share one life cycle: create allocates,
 * initialises and autoreleases, startWithTarget records where the node or its number stands, and
 * update works out the next state from that record and the progress. Because the record is taken
 * at the start, an action may be built well before it runs. Two of the actions also override stop,
 * so cutting them short still leaves a definite end state.
 */
#include "game/frame/PZCustomActions.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/Node.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZStdHelp.h"

namespace {
// A uniform number in [0, 1) from the shared generator.
float unitRandom() {
    return static_cast<float>(PZStdHelp::randomRaw() / 2147483648.0);
}

// Settles ownership after the two-step creation: a failed init deletes the object and yields null,
// while a good one is autoreleased, so the caller must run or retain it to keep it.
template <class T>
T* autoreleased(T* action, bool ok) {
    if (!ok) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}
}  // namespace

// --- PZShake ---

PZShake* PZShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

PZShake* PZShake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* action = new (std::nothrow) PZShake();
    if (!action) return nullptr;
    return autoreleased(action, action->initWithDuration(duration, strengthX, strengthY));
}

bool PZShake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_strengthX = strengthX;
    m_strengthY = strengthY;
    return true;
}

PZShake* PZShake::clone() const {
    return createWithStrength(getDuration(), m_strengthX, m_strengthY);
}

void PZShake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void PZShake::update(float progress) {
    if (!m_target) return;
    // Separate statements fix the order of the two draws; as arguments of one call it would be
    // unspecified. 2r - 1 maps [0, 1) to [-1, 1), so strength 10 at progress 0.5 shifts the node
    // by at most 5 from its start.
    float r1 = unitRandom();
    float r2 = unitRandom();
    m_target->setPosition(m_startPosition + engine::Vec2((2 * r1 - 1) * m_strengthX * progress,
                                                         (2 * r2 - 1) * m_strengthY * progress));
}

void PZShake::stop() {
    if (m_target) m_target->setPosition(m_startPosition);
    ActionInterval::stop();
}

// --- PZMoveToTarget ---

PZMoveToTarget* PZMoveToTarget::create(float duration, engine::Node* targetNode,
                                       engine::Vec2 offset) {
    auto* action = new (std::nothrow) PZMoveToTarget();
    if (!action) return nullptr;
    return autoreleased(action, action->initWithDuration(duration, targetNode, offset));
}

bool PZMoveToTarget::initWithDuration(float duration, engine::Node* targetNode,
                                      engine::Vec2 offset) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_targetNode = targetNode;
    m_offset = offset;
    return true;
}

PZMoveToTarget* PZMoveToTarget::clone() const {
    return create(getDuration(), m_targetNode, engine::Vec2());
}

void PZMoveToTarget::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_accumulatedPosition = m_previousPosition = target->getPosition();
    if (m_targetNode) m_delta = m_targetNode->getPosition() - target->getPosition();
}

void PZMoveToTarget::update(float progress) {
    if (!m_targetNode || !m_target) return;
    m_delta = m_targetNode->getPosition() - m_offset - m_startPosition;
    engine::Vec2 current = m_target->getPosition();
    // Movement from elsewhere since the last frame joins the base. Going from 0 to 100, the node
    // is put at 50 at progress 0.5; if something pushes it to 55, the base becomes 5 and progress
    // 0.6 gives 65.
    m_accumulatedPosition += current - m_previousPosition;
    engine::Vec2 next = m_accumulatedPosition + m_delta * progress;
    m_target->setPosition(next);
    m_previousPosition = next;
}

// --- PZLabelIntTo ---

PZLabelIntTo* PZLabelIntTo::create(float duration, int toValue) {
    auto* action = new (std::nothrow) PZLabelIntTo();
    if (!action) return nullptr;
    return autoreleased(action, action->initWithDuration(duration, toValue));
}

bool PZLabelIntTo::initWithDuration(float duration, int toValue) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_toValue = toValue;
    return true;
}

PZLabelIntTo* PZLabelIntTo::clone() const {
    return create(getDuration(), m_toValue);
}

void PZLabelIntTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_accumulated = 0;
    // atoi reads leading digits only: "12/30" starts from 12, but "x3" starts from 0.
    m_fromValue = std::atoi(PZEngineHelper::GetTextString(target).c_str());
}

void PZLabelIntTo::update(float progress) {
    if (!m_target) return;
    // The progress of successive frames is summed, so the count gets there early.
    m_accumulated += progress;
    // Keeps the division below from dividing by zero.
    float duration = getDuration() > 0 ? getDuration() : 1.0f;
    // From 0 to 100 over 1 second, progress 0.25, 0.5, 0.75 sums to 0.25, 0.75, 1.5 and gives 25,
    // 75, 150; the last is capped at 100.
    int value =
        static_cast<int>(m_fromValue + m_accumulated * (m_toValue - m_fromValue) / duration);
    PZEngineHelper::SetTextString(m_target, std::min(m_toValue, value));
}

void PZLabelIntTo::stop() {
    if (m_target) PZEngineHelper::SetTextString(m_target, m_toValue);
    ActionInterval::stop();
}
