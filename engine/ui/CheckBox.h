/*
 * Declares a touch widget that holds five pictures, a selected flag and one listener. A tap
 * changes the flag and then tells the listener; drawing only reads the flag and the state
 * inherited from the widget.
 */
#pragma once
// A box that a tap turns on and off: a background picture (normal, pressed,
// disabled) with a cross picture over it while selected.
#include <functional>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class CheckBox : public Widget {
  public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    // Sets only the background and the cross; the other three pictures stay empty.
    static CheckBox* create(const std::string& background, const std::string& cross,
                            ImageSource source = ImageSource::Frame);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, ImageSource source = ImageSource::Frame);
    void loadTextureBackGround(const std::string& name, ImageSource source = ImageSource::Frame);
    void loadTextureFrontCross(const std::string& name, ImageSource source = ImageSource::Frame);

    // Changes the state without calling the listener, so code may call it from the callback
    // without causing a loop.
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    // Holds one listener: a second call replaces the first, and an empty function removes it.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    void onTouchEnded(Touch* touch, Event* event) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "CheckBox"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    // Both background variants and the disabled cross are optional, and draw tests each before
    // using it.
    ImageRenderer m_back, m_backPressed, m_cross, m_backDisabled, m_crossDisabled;
    bool m_selected = false;
    EventCallback m_eventCallback;
};

}  // namespace engine
