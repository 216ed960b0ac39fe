#pragma once
// A TrueType text widget. By default the widget takes the size of its text; with
// ignoreContentAdaptWithSize(false) the text wraps and aligns inside the widget's size.
#include "engine/base/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_label->getString(); }
    size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return m_label->getFontSize(); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_label->getFontName(); }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_label->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlign align);
    void setTextVerticalAlignment(TextVAlign align);
    TextHAlign getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }
    TextVAlign getTextVerticalAlignment() const { return m_label->getVerticalAlignment(); }
    // A fixed area (same as ignoreContentAdaptWithSize(false) and setContentSize).
    void setTextAreaSize(const Size& size);
    void enableOutline(const Color4B& color, int size = 1);
    void disableEffect();
    // The size the text needs.
    Size getAutoRenderSize() const;
    Label* getVirtualRenderer() const { return m_label.get(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "Text"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;
    void syncSize();

    RefPtr<Label> m_label;
    bool m_syncing = false;
};

// Draws an internal label over the widget's box, keeping the widget's opacity and tint.
void drawWidgetLabel(Renderer& renderer, const AffineTransform& t, const Node* widget, Label* label,
                     Vec2 position);

}  // namespace engine
