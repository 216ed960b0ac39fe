/*
 * Declares interval actions that change a node's opacity, colour or visibility over a duration.
 * FadeTo, TintTo and Blink each supply their own start and update steps, while FadeIn and FadeOut
 * add only creation, copying and reversal and inherit the fading itself from FadeTo.
 */
#pragma once
// Opacity, colour and blinking over time.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;

  protected:
    // Both ends are bytes, so an opacity lies between 0 and 255, with fully opaque as the default.
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

// To fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Typed as the base class, so the result need not be another FadeIn.
    FadeTo* reverse() const override;
};

// To fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override;

  private:
    Color3B m_to, m_from;
};

// Toggles visibility `times` times over the duration; the node's own visibility comes back
// at the end.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Blink* clone() const override;
    // Toggling has no direction, so a fresh copy serves as the reverse.
    Blink* reverse() const override { return clone(); }

  private:
    int m_times = 1;
    bool m_originalVisible = true;
};

}  // namespace engine
