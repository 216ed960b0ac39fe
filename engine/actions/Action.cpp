/*
 * Turns frame time into progress for timed actions and gives instant ones a single effect per
 * start. startWithTarget() resets the state of a run, step() passes a progress to update(), and
 * isDone() tells the caller when to end it.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in floats; an action whose time is up to within this is finished.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}
void Action::step(float) {}
void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const {
    return m_elapsed + kTimeEpsilon >= m_duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += std::max(0.0f, dt);
    float progress = 1.0f;
    // Shares its tolerance with isDone(), so the step that finishes the action passes exactly 1. A
    // zero duration also gives 1, without a division by zero.
    if (m_duration > 0 && m_elapsed + kTimeEpsilon < m_duration) progress = m_elapsed / m_duration;
    update(progress);
}

float ActionInterval::getOverrun() const {
    return isDone() ? std::max(0.0f, m_elapsed - m_duration) : 0.0f;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    update(1.0f);
}

void ActionInstant::update(float) {
    if (m_done) return;
    // Set before execute(), so an update() made from inside the effect cannot run it again.
    m_done = true;
    execute();
}

}  // namespace engine
