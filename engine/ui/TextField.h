#pragma once
// An editable single- or multi-line text with a placeholder and an optional
// maximum length (in characters). Hosts feed typed text through insertText and
// deleteBackward while the field is attached (a tap attaches it).
#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField : public Widget {
  public:
    enum class EventType { AttachWithIME, DetachWithIME, InsertText, DeleteBackward };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontSize(float size);
    float getFontSize() const { return m_label->getFontSize(); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_label->getFontName(); }
    void setMaxLengthEnabled(bool on);
    bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return m_maxLength; }
    void setPasswordEnabled(bool on);
    bool isPasswordEnabled() const { return m_password; }
    void setTextHorizontalAlignment(TextHAlign align);
    void setTextVerticalAlignment(TextVAlign align);

    // Typing: appended text is cut to the maximum length.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // One field at a time takes typing: attaching one detaches the other.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return m_attached; }
    // The field typing goes to (hosts feed it text and backspaces), or null.
    static TextField* getAttachedField();
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;
    ~TextField() override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "TextField"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;
    void refresh();

    RefPtr<Label> m_label;
    std::string m_text, m_placeholder;
    Color4B m_textColor{255, 255, 255, 255}, m_placeholderColor{166, 166, 166, 255};
    bool m_maxLengthEnabled = false;
    int m_maxLength = 0;
    bool m_password = false;
    bool m_attached = false;
    bool m_syncing = false;
    EventCallback m_eventCallback;
};

}  // namespace engine
