/*
 * Edits a line of UTF-8 text shown through a label, with a placeholder, a password mask and a
 * length limit counted in characters. A touch that ends on the field attaches it for input;
 * insertText and deleteBackward then change m_text, call refresh and tell the listener. refresh is
 * the one place that turns the stored text into what the label shows. The file-level g_attached
 * names the field that has the input, and attaching one field detaches the one before it.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/BMFont.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The first `count` characters of UTF-8 text.
std::string firstChars(const std::string& text, size_t count) {
    size_t i = 0, n = 0;
    while (i < text.size() && n < count) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xC3 >> 5 is 0x6, so "é" takes 2 bytes. A stray or
        // invalid byte counts as one character, which keeps the loop moving.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
        // A sequence cut short at the end of the text must not push i past it.
        i = std::min(text.size(), i + len);
        ++n;
    }
    return text.substr(0, i);
}

// Does not own the field, so both detachWithIME and the destructor clear it to avoid a dangling
// pointer.
TextField* g_attached = nullptr;

}  // namespace

TextField* TextField::getAttachedField() {
    return g_attached;
}

TextField::~TextField() {
    if (g_attached == this) g_attached = nullptr;
}

void TextField::onExit() {
    // A field leaving the scene gives up the input first, and its listener hears DetachWithIME.
    detachWithIME();
    Widget::onExit();
}

TextField* TextField::create() {
    return createAutoreleased<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    TextField* f = create();
    if (!f) return nullptr;
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    m_label = Label::createWithTTF("", "", 24);
    if (!m_label) return false;
    m_label->setAnchorPoint(Vec2(0, 0));
    setTouchEnabled(true);
    refresh();
    return true;
}

// Rebuilds the label from the stored state, then fits the widget to the label or the label to the
// widget, depending on m_ignoreSize.
void TextField::refresh() {
    bool showPlaceholder = m_text.empty();
    std::string shown = m_text;
    // One star per character, not per byte. m_text keeps the real text, and the placeholder is
    // never masked.
    if (m_password) shown = std::string(decodeUtf8(m_text).size(), '*');
    m_label->setTextColor(showPlaceholder ? m_placeholderColor : m_textColor);
    m_label->setString(showPlaceholder ? m_placeholder : shown);
    m_syncing = true;
    if (m_ignoreSize) {
        m_label->setDimensions(0, 0);
        setContentSize(m_label->getContentSize());
    } else {
        m_label->setDimensions(getContentSize().width, getContentSize().height);
    }
    m_syncing = false;
}

void TextField::onSizeChanged() {
    // m_syncing is set while refresh resizes the widget, so its own change does not come back
    // here.
    if (!m_syncing && !m_ignoreSize) refresh();
}

void TextField::setString(const std::string& text) {
    std::string t = text;
    // Cuts by whole characters, so a multi-byte one is never split. Unlike typed input, text set
    // here does not reach the listener.
    if (m_maxLengthEnabled && m_maxLength >= 0) t = firstChars(t, size_t(m_maxLength));
    if (t == m_text) return;
    m_text = t;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    m_placeholderColor = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    m_textColor = color;
    refresh();
}

void TextField::setFontSize(float size) {
    m_label->setFontSize(size);
    refresh();
}

void TextField::setFontName(const std::string& name) {
    m_label->setFontName(name);
    refresh();
}

void TextField::setMaxLengthEnabled(bool on) {
    m_maxLengthEnabled = on;
    // Passing the current text through setString trims it to the limit at once. Lifting the limit
    // later does not bring back what was cut.
    setString(m_text);
}

void TextField::setMaxLength(int length) {
    m_maxLength = std::max(0, length);
    setString(m_text);
}

void TextField::setPasswordEnabled(bool on) {
    m_password = on;
    refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlign align) {
    m_label->setHorizontalAlignment(align);
}
void TextField::setTextVerticalAlignment(TextVAlign align) {
    m_label->setVerticalAlignment(align);
}

void TextField::insertText(const std::string& utf8) {
    std::string add = utf8;
    if (m_maxLengthEnabled) {
        size_t have = decodeUtf8(m_text).size();
        // With a limit of 5 and 3 characters held, room is 2 and "abcd" adds "ab". The comparison
        // comes first because an unsigned subtraction would wrap round when the text is already
        // over the limit.
        size_t room = size_t(m_maxLength) > have ? size_t(m_maxLength) - have : 0;
        add = firstChars(add, room);
    }
    // When nothing fits, the listener is not called.
    if (add.empty()) return;
    m_text += add;
    refresh();
    if (m_eventCallback) m_eventCallback(this, EventType::InsertText);
}

void TextField::deleteBackward() {
    if (m_text.empty()) return;
    // Steps back over continuation bytes to the start of the last character. In "aé" (61 C3 A9) i
    // goes from 2 to 1, and the erase leaves "a".
    size_t i = m_text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(m_text[i]) >> 6) == 0x2) --i;
    m_text.erase(i);
    refresh();
    if (m_eventCallback) m_eventCallback(this, EventType::DeleteBackward);
}

void TextField::attachWithIME() {
    if (m_attached) return;
    // The old field detaches first, so its listener hears DetachWithIME before this one's hears
    // AttachWithIME.
    if (g_attached && g_attached != this) g_attached->detachWithIME();
    g_attached = this;
    m_attached = true;
    if (m_eventCallback) m_eventCallback(this, EventType::AttachWithIME);
}

void TextField::detachWithIME() {
    if (!m_attached) return;
    if (g_attached == this) g_attached = nullptr;
    // Cleared before the call, so a listener that detaches again returns at the check above.
    m_attached = false;
    if (m_eventCallback) m_eventCallback(this, EventType::DetachWithIME);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base handler runs, as that may clear the highlight. A touch that ends
    // without the highlight does not attach the field.
    bool inside = m_highlighted;
    // Listeners called below may release the field; this reference keeps it alive until the end.
    RefPtr<Widget> self(this);
    Widget::onTouchEnded(touch, event);
    if (inside) attachWithIME();
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    refresh();
}

void TextField::draw(Renderer& renderer, const AffineTransform& t) {
    drawWidgetLabel(renderer, t, this, m_label.get(), Vec2());
}

Widget* TextField::createCloneInstance() const {
    return TextField::create();
}

void TextField::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextField*>(model);
    if (!m) return;
    m_label->setFontName(m->m_label->getFontName());
    m_label->setFontSize(m->m_label->getFontSize());
    m_label->setHorizontalAlignment(m->m_label->getHorizontalAlignment());
    m_label->setVerticalAlignment(m->m_label->getVerticalAlignment());
    // Assigned directly rather than through the setters, so one refresh at the end covers
    // everything. The attached state is not copied: a clone does not take over the input.
    m_text = m->m_text;
    m_placeholder = m->m_placeholder;
    m_textColor = m->m_textColor;
    m_placeholderColor = m->m_placeholderColor;
    m_maxLengthEnabled = m->m_maxLengthEnabled;
    m_maxLength = m->m_maxLength;
    m_password = m->m_password;
    m_ignoreSize = m->m_ignoreSize;
    m_eventCallback = m->m_eventCallback;
    refresh();
}

}  // namespace engine
