/*
 * Changes a node's scale or rotation over time, starting from the value the node has when the
 * action starts. startWithTarget reads that value and, where the goal is absolute, works out the
 * difference to it; update then writes start plus difference times progress, so startWithTarget
 * has to run first. ScaleBy changes only how the difference is worked out and inherits init and
 * update from ScaleTo. Each update sets an absolute value, so two actions on the same property of
 * one node overwrite each other instead of adding up.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float progress) {
    if (!m_target) return;
    // Progress beyond 1 is held at the end scale; progress below 0 is not limited.
    if (progress >= 1.0f) {
        m_target->setScale(m_startX + m_deltaX, m_startY + m_deltaY);
        return;
    }
    m_target->setScale(m_startX + m_deltaX * progress, m_startY + m_deltaY * progress);
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

// The base call reads the start scale, then its deltas are replaced, as they treat the factors as
// goals. From scale 2 with factor 1.5 the delta is 2 * 1.5 - 2 = 1, so update ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here m_endX/Y hold the factors.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no inverse, so callers must be ready for nullptr. Factor 4 reverses to
    // 0.25.
    if (m_endX == 0 || m_endY == 0) return nullptr;
    return create(m_duration, 1 / m_endX, 1 / m_endY);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // From 350 to 10 the raw difference of -340 becomes 20, so update runs up to 370 rather than
    // back through 180.
    m_diff = std::remainder(m_end - m_start, 360.0f);  // in [-180, 180]
}

void RotateTo::update(float progress) {
    if (!m_target) return;
    m_target->setRotation(m_start + m_diff * progress);
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_end);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    m_delta = degrees;
    return initWithDuration(duration);
}

// The angle is not reduced to one turn, so 720 degrees makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    if (!m_target) return;
    m_target->setRotation(m_start + m_delta * progress);
}

RotateBy* RotateBy::clone() const {
    return create(m_duration, m_delta);
}
RotateBy* RotateBy::reverse() const {
    return create(m_duration, -m_delta);
}

}  // namespace engine
