/*
 * Fades, tints and blinks a node over a duration. init() stores the settings, startWithTarget()
 * reads the node's current state, and update() works out each value from those and the progress,
 * so rounding does not build up from frame to frame.
 */
#include "engine/actions/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Works in float because the change may be negative: 200 to 100 at 0.25 gives 175. The clamp
// covers progress below 0, where 10 to 250 at -0.1 gives -14 and is held at 0 instead of wrapping
// round.
uint8_t mix(uint8_t from, uint8_t to, float progress) {
    if (progress >= 1.0f) return to;
    float v = float(from) + (float(to) - float(from)) * progress;
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_target) m_target->setOpacity(mix(m_from, m_to, progress));
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, uint8_t(255));
}
FadeIn* FadeIn::clone() const {
    return create(m_duration);
}
// Fades to 0, not back to the opacity the node had before fading in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t(0));
}
FadeOut* FadeOut::clone() const {
    return create(m_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float progress) {
    if (!m_target) return;
    m_target->setColor(Color3B(mix(m_from.r, m_to.r, progress), mix(m_from.g, m_to.g, progress),
                               mix(m_from.b, m_to.b, progress)));
}

TintTo* TintTo::clone() const {
    return create(m_duration, m_to);
}

Blink* Blink::create(float duration, int times) {
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    // At least one blink, since update() divides by this count.
    m_times = times < 1 ? 1 : times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float progress) {
    if (!m_target) return;
    // At 1 the remainder below would be about 0 and could leave the node hidden, so the end
    // restores what it had at the start.
    if (progress >= 1.0f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.0f / float(m_times);
    // Each blink hides the node for the first half of its slice and shows it for the second. With
    // 2 blinks a slice is 0.5: progress 0.2 is hidden, while 0.8 leaves 0.3, above 0.25, and is
    // shown.
    float within = std::fmod(progress, slice);
    m_target->setVisible(within > slice / 2);
}

void Blink::stop() {
    // An early stop may fall in a hidden half. The base stop() forgets the target, so this has to
    // come first.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(m_duration, m_times);
}

}  // namespace engine
