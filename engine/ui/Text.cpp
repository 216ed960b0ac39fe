/*
 * Wraps a Label in a widget and keeps the sizes of the two in step. Each setter passes its value
 * to the label, and those that can change the text's extent then call syncSize when the widget
 * follows its text. With a fixed size the flow turns round: the widget's size becomes the label's
 * wrapping area. The label is made in init, and the other methods use it without a check, so init
 * must have succeeded first.
 */
#include "engine/ui/Text.h"

#include "engine/ui/BMFont.h"

namespace engine {

// The label is not a child of the widget, so the widget's displayed opacity and colour are handed
// to it before each draw. A null label draws nothing.
void drawWidgetLabel(Renderer& renderer, const AffineTransform& t, const Node* widget, Label* label,
                     Vec2 position) {
    if (!label) return;
    label->setOpacity(widget->getDisplayedOpacity());
    label->setColor(widget->getDisplayedColor());
    label->setPosition(position);
    label->visit(renderer, t);
}

Text* Text::create() {
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    m_label = Label::createWithTTF("", "", 24);
    if (!m_label) return false;
    // A bottom-left anchor lets draw place the label at the widget's own origin.
    m_label->setAnchorPoint(Vec2(0, 0));
    return true;
}

size_t Text::getStringLength() const {
    // Counts decoded characters, not bytes: a two-byte "é" adds 1.
    return decodeUtf8(getString()).size();
}

void Text::syncSize() {
    // While this is set onSizeChanged does nothing, so the setContentSize below cannot start a
    // second pass.
    m_syncing = true;
    if (m_ignoreSize) {
        // Zero dimensions lift any earlier wrapping area, so the label reports the natural size of
        // its text.
        m_label->setDimensions(0, 0);
        setContentSize(m_label->getContentSize());
    } else {
        m_label->setDimensions(getContentSize().width, getContentSize().height);
    }
    m_syncing = false;
}

void Text::onSizeChanged() {
    if (!m_syncing && !m_ignoreSize) syncSize();
}

void Text::setString(const std::string& text) {
    if (text == m_label->getString()) return;
    m_label->setString(text);
    // With a fixed size the label's area depends only on the widget, so new text needs no sync.
    if (m_ignoreSize) syncSize();
}

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    if (m_ignoreSize) syncSize();
}

void Text::setFontName(const std::string& name) {
    m_label->setFontName(name);
    if (m_ignoreSize) syncSize();
}

void Text::setTextColor(const Color4B& color) {
    m_label->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlign align) {
    m_label->setHorizontalAlignment(align);
}

void Text::setTextVerticalAlignment(TextVAlign align) {
    m_label->setVerticalAlignment(align);
}

void Text::setTextAreaSize(const Size& size) {
    m_ignoreSize = false;
    setContentSize(size);
    // Called directly as well, so the label gets its area even when the given size equals the
    // current one.
    syncSize();
}

void Text::enableOutline(const Color4B& color, int size) {
    m_label->enableOutline(color, size);
    if (m_ignoreSize) syncSize();
}

void Text::disableEffect() {
    m_label->disableOutline();
    if (m_ignoreSize) syncSize();
}

Size Text::getAutoRenderSize() const {
    return measureText(getString(), m_label->getStyle());
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    syncSize();
}

void Text::draw(Renderer& renderer, const AffineTransform& t) {
    drawWidgetLabel(renderer, t, this, m_label.get(), Vec2());
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

// Fills the label first and syncs once at the end, after m_ignoreSize is copied, since that flag
// decides whether the label sizes the widget or the reverse.
void Text::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Text*>(model);
    if (!m) return;
    const Label* src = m->m_label.get();
    m_label->setFontName(src->getFontName());
    m_label->setFontSize(src->getFontSize());
    m_label->setTextColor(src->getTextColor());
    m_label->setHorizontalAlignment(src->getHorizontalAlignment());
    m_label->setVerticalAlignment(src->getVerticalAlignment());
    if (src->getStyle().outlineSize > 0)
        m_label->enableOutline(src->getStyle().outlineColor, src->getStyle().outlineSize);
    m_label->setString(src->getString());
    m_ignoreSize = m->m_ignoreSize;
    syncSize();
}

}  // namespace engine
