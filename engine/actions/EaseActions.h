/*
 * Separates the curves, plain functions of progress, from the action classes that apply them.
 * ActionEase holds the inner action and does the starting, stopping and updating; a concrete ease
 * supplies its curve through the virtual ease method, plus creation, copying and reversal. Classes
 * with a parameter store it before handing the inner action to ActionEase::init.
 */
#pragma once
// Eases reshape the progress an inner interval action receives. Every ease maps 0 to 0
// and 1 to 1; back and elastic eases overshoot in between.
#include "engine/actions/Action.h"

namespace engine {

namespace ease {
// With this factor backIn dips to about -0.1 and backOut rises to about 1.1.
constexpr float kBackOvershoot = 1.70158f;
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// A rate of 1 leaves progress unchanged; above 1, powerIn starts slower and powerOut starts
// faster.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
float quadInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// The period is measured in progress, not seconds: 0.3 gives a little over three swings in a full
// run, however long that lasts.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
// Touches 1 at about 0.364, 0.727 and 0.909 before ending there.
float bounceOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
}  // namespace ease

// The base of every ease: duration and target are the inner action's.
class ActionEase : public ActionInterval {
  public:
    // Must succeed before the action is started, updated or stopped, since those methods use the
    // inner action without a null test.
    bool init(ActionInterval* inner);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    ActionInterval* getInnerAction() const { return m_inner; }

  protected:
    // Called by update only for progress strictly between 0 and 1, so a curve's rounding at the
    // ends never reaches the inner action.
    virtual float ease(float t) const = 0;
    ActionInterval* m_inner = nullptr;  // retained
};

// An ease with no parameter.
#define ENGINE_DECLARE_EASE(Name)                   \
    class Name : public ActionEase {                \
      public:                                       \
        static Name* create(ActionInterval* inner); \
        Name* clone() const override;               \
        ActionEase* reverse() const override;       \
                                                    \
      protected:                                    \
        float ease(float t) const override;         \
    };

// Each line produces a complete class declaration; the matching definitions need the same name in
// the macro list of the source file.
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseQuadraticActionInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
#undef ENGINE_DECLARE_EASE

// Eases with a rate (the power of the curve) or a period (of the elastic swing).
#define ENGINE_DECLARE_RATE_EASE(Name, Param, Default)                     \
    class Name : public ActionEase {                                       \
      public:                                                              \
        static Name* create(ActionInterval* inner, float Param = Default); \
        bool init(ActionInterval* inner, float Param) {                    \
            m_param = Param;                                               \
            return ActionEase::init(inner);                                \
        }                                                                  \
        Name* clone() const override;                                      \
        ActionEase* reverse() const override;                              \
                                                                           \
      protected:                                                           \
        float ease(float t) const override;                                \
        float m_param = Default;                                           \
    };

ENGINE_DECLARE_RATE_EASE(EaseIn, rate, 2.0f)
ENGINE_DECLARE_RATE_EASE(EaseOut, rate, 2.0f)
ENGINE_DECLARE_RATE_EASE(EaseInOut, rate, 2.0f)
ENGINE_DECLARE_RATE_EASE(EaseElasticIn, period, 0.3f)
ENGINE_DECLARE_RATE_EASE(EaseElasticOut, period, 0.3f)
#undef ENGINE_DECLARE_RATE_EASE

}  // namespace engine
