#pragma once
// A button: normal, pressed and disabled pictures (sprite frames or files,
// optionally nine-sliced) with an optional title text. Touch is on by default.
#include "engine/base/Ref.h"
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          ImageSource source = ImageSource::Frame);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, ImageSource source = ImageSource::Frame);
    void loadTextureNormal(const std::string& name, ImageSource source = ImageSource::Frame);
    void loadTexturePressed(const std::string& name, ImageSource source = ImageSource::Frame);
    void loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::Frame);
    const ImageRef& getNormalFile() const { return m_normal.ref(); }
    const ImageRef& getPressedFile() const { return m_pressed.ref(); }
    const ImageRef& getDisabledFile() const { return m_disabled.ref(); }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return m_normal.isScale9Enabled(); }
    void setCapInsets(const Rect& insets);

    // The title, drawn centred over the picture.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return m_title.get(); }

    // Without a pressed picture the button darkens while held; with this on it also grows.
    void setPressedActionEnabled(bool on) { m_zoomOnPress = on; }
    bool isPressedActionEnabled() const { return m_zoomOnPress; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "Button"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void ensureTitle();

    ImageRenderer m_normal, m_pressed, m_disabled;
    RefPtr<Label> m_title;
    bool m_zoomOnPress = false;
};

}  // namespace engine
