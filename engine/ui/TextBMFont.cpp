/*
 * Shows a string with a bitmap-font label and sizes the widget to it unless its size is fixed. The
 * widget keeps its own copy of the text, so setString works before a font is set and setFntFile
 * carries the text over to the label it builds. Without a label, draw does nothing.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/ui/Text.h"

namespace engine {

TextBMFont* TextBMFont::create() {
    return createAutoreleased<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (!t) return nullptr;
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    m_file = fntFile;
    // Each call replaces the label, so a pointer taken earlier from getVirtualRenderer no longer
    // refers to the one drawn.
    m_label = Label::createWithBMFont(fntFile, m_text, TextHAlign::Center);
    if (m_label) m_label->setAnchorPoint(Vec2(0, 0));
    syncSize();
}

void TextBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    if (m_label) m_label->setString(text);
    syncSize();
}

void TextBMFont::syncSize() {
    if (m_ignoreSize && m_label) setContentSize(m_label->getContentSize());
}

void TextBMFont::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_label) return;
    const Size& s = getContentSize();
    const Size& ls = m_label->getContentSize();
    // Half the spare room goes on each side: a label 50 wide in a fixed width of 80 starts at x =
    // 15.
    Vec2 at = m_ignoreSize ? Vec2() : Vec2((s.width - ls.width) / 2, (s.height - ls.height) / 2);
    drawWidgetLabel(renderer, t, this, m_label.get(), at);
}

Widget* TextBMFont::createCloneInstance() const {
    return TextBMFont::create();
}

void TextBMFont::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextBMFont*>(model);
    if (!m) return;
    m_ignoreSize = m->m_ignoreSize;
    // The text and the size flag are copied first because setFntFile builds the label from one and
    // sizes the widget by the other.
    m_text = m->m_text;
    setFntFile(m->m_file);
}

}  // namespace engine
