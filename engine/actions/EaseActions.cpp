/*
 * Computes easing curves and applies them to an inner interval action. ActionEase::update takes
 * linear progress, bends it through the virtual ease method and passes the result to the inner
 * action's update; the inner action is started and stopped along with the ease but never stepped
 * by it. Two macros generate creation, copying, reversal and the curve call for each concrete
 * class.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

namespace ease {
// A quarter of a cosine wave with a slow start: 0.5 gives about 0.293.
float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}
float powerIn(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse function of powerIn: at rate 2, powerIn turns 0.5 into 0.25 and this turns 0.25 back
// into 0.5. The rate must not be zero.
float powerOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}
// Each half of the run covers half of the output. At rate 2, 0.25 gives 0.125 and 0.75 gives
// 0.875, so the halves mirror each other.
float powerInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}
// Yields the same values as powerInOut at rate 2, using multiplication alone.
float quadInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}
// Negative until t passes s / (s + 1), about 0.63, so the motion first backs away: 0.5 gives about
// -0.088.
float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}
// The mirror image of backIn, 1 - backIn(1 - t), so it passes 1 and settles back: 0.5 gives about
// 1.088.
float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float backInOut(float t) {
    // Each half of the curve is scaled down by two, so the overshoot factor is raised to keep the
    // dip near a tenth of the distance, as in backIn.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
// A sine swing that grows by powers of two. The early return is needed at 0, where the formula
// could leave a remainder of up to about 0.001. Shifting by a quarter period puts the sine at its
// extreme when t reaches 1, which makes the curve arrive at 1. The period must not be zero.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
// Four parabolas joined where the value is 1. As 7.5625 is 2.75 squared, the first arc reaches 1
// at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375. For example, 0.5 falls in the
// second arc and gives about 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// Without the test, 0 would give 2 to the power -10, about 0.001, instead of 0.
float exponentialIn(float t) {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float exponentialOut(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
}  // namespace ease

// The duration is read once, here. A null inner action makes init fail, with nothing retained.
bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    m_inner = inner;
    m_inner->retain();
    return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// Under EaseIn at rate 2, progress 0.5 reaches the inner action as 0.25. Curve results are not
// clamped, so back and elastic eases can pass values below 0 or above 1.
void ActionEase::update(float progress) {
    // The ends are exact whatever rounding the curve has.
    if (progress >= 1.0f)
        m_inner->update(1.0f);
    else if (progress <= 0.0f)
        m_inner->update(0.0f);
    else
        m_inner->update(ease(progress));
}

// Reversing wraps the reversed inner action in the class given as Reverse, and yields null if the
// inner action has no reverse.
#define ENGINE_DEFINE_EASE(Name, Curve, Reverse)                           \
    Name* Name::create(ActionInterval* inner) {                            \
        return createAutoreleased<Name>(inner);                            \
    }                                                                      \
    Name* Name::clone() const {                                            \
        return create(m_inner->clone());                                   \
    }                                                                      \
    ActionEase* Name::reverse() const {                                    \
        ActionInterval* r = m_inner->reverse();                            \
        return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr; \
    }                                                                      \
    float Name::ease(float t) const {                                      \
        return Curve;                                                      \
    }

// The curve is pasted in as text, so its t is the parameter of the generated method. Inside that
// method ease:: still means the namespace, because lookup of a name before :: ignores functions.
ENGINE_DEFINE_EASE(EaseSineIn, ease::sineIn(t), EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineOut, ease::sineOut(t), EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineInOut, ease::sineInOut(t), EaseSineInOut)
ENGINE_DEFINE_EASE(EaseQuadraticActionInOut, ease::quadInOut(t), EaseQuadraticActionInOut)
ENGINE_DEFINE_EASE(EaseBackIn, ease::backIn(t), EaseBackOut)
ENGINE_DEFINE_EASE(EaseBackOut, ease::backOut(t), EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackInOut, ease::backInOut(t), EaseBackInOut)
ENGINE_DEFINE_EASE(EaseBounceOut, ease::bounceOut(t), EaseBounceOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, ease::exponentialIn(t), EaseExponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialOut, ease::exponentialOut(t), EaseExponentialIn)
#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_RATE_EASE(Name, Curve, Reverse)                               \
    Name* Name::create(ActionInterval* inner, float param) {                        \
        return createAutoreleased<Name>(inner, param);                              \
    }                                                                               \
    Name* Name::clone() const {                                                     \
        return create(m_inner->clone(), m_param);                                   \
    }                                                                               \
    ActionEase* Name::reverse() const {                                             \
        ActionInterval* r = m_inner->reverse();                                     \
        return r ? static_cast<ActionEase*>(Reverse::create(r, m_param)) : nullptr; \
    }                                                                               \
    float Name::ease(float t) const {                                               \
        return Curve;                                                               \
    }

ENGINE_DEFINE_RATE_EASE(EaseIn, ease::powerIn(t, m_param), EaseOut)
ENGINE_DEFINE_RATE_EASE(EaseOut, ease::powerOut(t, m_param), EaseIn)
ENGINE_DEFINE_RATE_EASE(EaseInOut, ease::powerInOut(t, m_param), EaseInOut)
ENGINE_DEFINE_RATE_EASE(EaseElasticIn, ease::elasticIn(t, m_param), EaseElasticOut)
ENGINE_DEFINE_RATE_EASE(EaseElasticOut, ease::elasticOut(t, m_param), EaseElasticIn)
#undef ENGINE_DEFINE_RATE_EASE

}  // namespace engine
