/*
 * Holds the pictures, percent and listener of a slider and hooks them into Widget's touch, drawing
 * and cloning overrides. Code changes the value through setPercent, which leaves the listener
 * alone. Touches go through setPercentFromWorld, which calls it when the whole percent changes.
 */
#pragma once
// A bar with a ball the player drags: a percent from 0 to 100 shown by a
// progress picture over the bar.
#include <functional>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class Slider : public Widget {
  public:
    enum class EventType { PercentChanged };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    bool init() override;

    // An empty name clears the picture, here and in the other loaders.
    void loadBarTexture(const std::string& name, ImageSource source = ImageSource::Frame);
    void loadProgressBarTexture(const std::string& name, ImageSource source = ImageSource::Frame);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              ImageSource source = ImageSource::Frame);
    void setScale9Enabled(bool on);

    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "Slider"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void setPercentFromWorld(const Vec2& worldPoint);

    // Held by value, so a clone copies them by plain assignment. The pressed and disabled balls
    // are optional.
    ImageRenderer m_bar, m_progress, m_ball, m_ballPressed, m_ballDisabled;
    // Both setPercent and the touch path keep this within range, so draw can use it as a fraction
    // without clamping again.
    int m_percent = 0;
    EventCallback m_eventCallback;
};

}  // namespace engine
