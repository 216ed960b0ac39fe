#pragma once
// A panel: a widget with an optional background colour (with its own opacity)
// or background picture, that can clip its children to its box.
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
  public:
    enum class BackGroundColorType { None, Solid, Gradient };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { m_colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return m_colorType; }
    void setBackGroundColor(const Color3B& color) { m_bgColor = m_bgColorEnd = color; }
    // Gradient: start at the bottom, end at the top.
    void setBackGroundColor(const Color3B& start, const Color3B& end) {
        m_bgColor = start;
        m_bgColorEnd = end;
    }
    const Color3B& getBackGroundColor() const { return m_bgColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { m_bgColorOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return m_bgColorOpacity; }

    // An empty name removes the picture.
    void setBackGroundImage(const std::string& name, ImageSource source = ImageSource::Frame);
    void removeBackGroundImage() { m_bgImage.clear(); }
    const ImageRef& getBackGroundImageRef() const { return m_bgImage.ref(); }
    bool hasBackGroundImage() const { return m_bgImage.hasImage(); }
    void setBackGroundImageScale9Enabled(bool on) { m_bgImage.setScale9Enabled(on); }
    bool isBackGroundImageScale9Enabled() const { return m_bgImage.isScale9Enabled(); }
    void setBackGroundImageCapInsets(const Rect& insets);
    // origin = (left, top) caps, size = (right, bottom) caps.
    const Rect& getBackGroundImageCapInsets() const { return m_bgImage.capInsets(); }
    void setBackGroundImageOpacity(uint8_t opacity) { m_bgImageOpacity = opacity; }
    uint8_t getBackGroundImageOpacity() const { return m_bgImageOpacity; }

    // Children outside the box are not drawn and take no touches.
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "Layout"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    BackGroundColorType m_colorType = BackGroundColorType::None;
    Color3B m_bgColor{255, 255, 255}, m_bgColorEnd{255, 255, 255};
    uint8_t m_bgColorOpacity = 255;
    ImageRenderer m_bgImage;
    uint8_t m_bgImageOpacity = 255;
};

// Draws a plain colour rectangle (helper shared by widgets).
void drawColorRect(Renderer& renderer, const AffineTransform& t, const Rect& r, Color4B bottom,
                   Color4B top);

}  // namespace engine
