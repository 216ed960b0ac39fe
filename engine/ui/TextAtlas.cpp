/*
 * Shows a string with a char-map label and sizes the widget to it. setProperty stores all the
 * settings and builds a new label from them, and setString later changes only the text. The
 * settings are kept beside the label so that a clone can be rebuilt through setProperty. Until a
 * label exists the text is still remembered, but nothing is drawn.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/Text.h"

namespace engine {

TextAtlas* TextAtlas::create() {
    return createAutoreleased<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    m_text = text;
    m_file = charMapFile;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    // The cast keeps bytes above 127 positive. A startChar of "0" gives 48, and an empty one gives
    // 0.
    int start = startChar.empty() ? 0 : static_cast<unsigned char>(startChar[0]);
    m_label = Label::createWithCharMap(charMapFile, itemWidth, itemHeight, start);
    if (m_label) {
        m_label->setAnchorPoint(Vec2(0, 0));
        m_label->setString(text);
    }
    syncSize();
}

void TextAtlas::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    if (m_label) m_label->setString(text);
    syncSize();
}

const std::string& TextAtlas::getString() const {
    return m_text;
}

void TextAtlas::syncSize() {
    // A fixed size is left alone; draw then places the label inside it.
    if (m_ignoreSize && m_label) setContentSize(m_label->getContentSize());
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_label) return;
    // A fixed size centres the text in it.
    const Size& s = getContentSize();
    const Size& ls = m_label->getContentSize();
    // In a fixed 100 x 40 widget a 60 x 20 label goes to (20, 10). A label larger than the widget
    // gets a negative offset and sticks out evenly on both sides.
    Vec2 at = m_ignoreSize ? Vec2() : Vec2((s.width - ls.width) / 2, (s.height - ls.height) / 2);
    drawWidgetLabel(renderer, t, this, m_label.get(), at);
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextAtlas*>(model);
    if (!m) return;
    // Must come before setProperty, whose syncSize reads the flag to decide whether to replace the
    // clone's size.
    m_ignoreSize = m->m_ignoreSize;
    setProperty(m->m_text, m->m_file, m->m_itemWidth, m->m_itemHeight, m->m_startChar);
}

}  // namespace engine
