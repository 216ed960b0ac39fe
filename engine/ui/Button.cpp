/*
 * Draws one of three pictures according to the button's state, with a title over it. The title
 * label is made only when a title setter first needs it; until then the getters answer with
 * defaults. Flip, opacity, colour and title position are passed on at each draw, so the setters of
 * those properties need not reach the parts themselves.
 */
#include "engine/ui/Button.h"

namespace engine {

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, ImageSource source) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, source);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    // Lets the normal picture set the button's size when it loads.
    m_ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, ImageSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, ImageSource source) {
    if (name.empty()) {
        // Clearing drops the picture but leaves the content size as it was.
        m_normal.clear();
        return;
    }
    m_normal.load(ImageRef{name, source});
    // Only the normal picture sizes the button, so a change of state does not change its box. With
    // m_ignoreSize off, it still does so while the box is 0 x 0.
    if ((m_ignoreSize || getContentSize() == Size()) && m_normal.hasImage())
        setContentSize(m_normal.originalSize());
}

void Button::loadTexturePressed(const std::string& name, ImageSource source) {
    if (name.empty()) {
        m_pressed.clear();
        return;
    }
    m_pressed.load(ImageRef{name, source});
}

void Button::loadTextureDisabled(const std::string& name, ImageSource source) {
    if (name.empty()) {
        m_disabled.clear();
        return;
    }
    m_disabled.load(ImageRef{name, source});
}

void Button::setScale9Enabled(bool on) {
    for (ImageRenderer* r : {&m_normal, &m_pressed, &m_disabled}) r->setScale9Enabled(on);
    // A nine-slice is meant to fill a box of its own size, so later loads must not reset that box.
    // Turning it off does not bring m_ignoreSize back.
    if (on) m_ignoreSize = false;
}

// The rectangle carries four band widths, not a region: origin is left and top, size is right and
// bottom.
void Button::setCapInsets(const Rect& insets) {
    for (ImageRenderer* r : {&m_normal, &m_pressed, &m_disabled})
        r->setCapInsets(insets.origin.x, insets.origin.y, insets.size.width, insets.size.height);
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore && m_normal.hasImage()) setContentSize(m_normal.originalSize());
}

// Does nothing once a title exists. Creation can fail, so callers test m_title again afterwards.
void Button::ensureTitle() {
    if (m_title) return;
    m_title = Label::createWithTTF("", "", 26, Size(), TextHAlign::Center, TextVAlign::Center);
    if (m_title) m_title->setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Button::setTitleText(const std::string& text) {
    // Clearing the text of a button without a title need not create a label.
    if (text.empty() && !m_title) return;
    ensureTitle();
    if (m_title) m_title->setString(text);
}

const std::string& Button::getTitleText() const {
    // The getter returns a reference, so the fallback string has to outlive the call.
    static const std::string empty;
    return m_title ? m_title->getString() : empty;
}

void Button::setTitleFontName(const std::string& fontName) {
    ensureTitle();
    if (m_title) m_title->setFontName(fontName);
}

const std::string& Button::getTitleFontName() const {
    static const std::string empty;
    return m_title ? m_title->getFontName() : empty;
}

void Button::setTitleFontSize(float size) {
    ensureTitle();
    if (m_title) m_title->setFontSize(size);
}

float Button::getTitleFontSize() const {
    // Must match the size in ensureTitle, so that the answer does not change when the label is
    // created.
    return m_title ? m_title->getFontSize() : 26;
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle();
    // Alpha is fixed at 255 here; fading comes from the opacity passed on in draw.
    if (m_title) m_title->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    if (!m_title) return Color3B::white();
    const Color4B& c = m_title->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::draw(Renderer& renderer, const AffineTransform& t) {
    const Size& s = getContentSize();
    for (ImageRenderer* r : {&m_normal, &m_pressed, &m_disabled}) r->setFlipped(m_flipX, m_flipY);
    // Disabled wins over highlighted, both for the picture and for the zoom below.
    bool disabled = !m_enabled || !m_bright;
    const ImageRenderer* image = &m_normal;
    Color3B shade = Color3B::white();
    if (disabled) {
        if (m_disabled.hasImage()) {
            image = &m_disabled;
        } else {
            // Without a picture for the state, the normal one is darkened instead.
            shade = Color3B(170, 170, 170);
        }
    } else if (m_highlighted) {
        if (m_pressed.hasImage()) {
            image = &m_pressed;
        } else {
            shade = Color3B(210, 210, 210);
        }
    }
    AffineTransform tt = t;
    // On a box 100 wide, x = 0 goes to -5 and x = 100 to 105, while the centre stays at 50. The
    // title is drawn with the same transform and grows along.
    if (m_highlighted && m_zoomOnPress && !disabled) {
        // Grow about the centre.
        tt = t * AffineTransform::translation(s.width / 2, s.height / 2) *
             AffineTransform::scaling(1.1f, 1.1f) *
             AffineTransform::translation(-s.width / 2, -s.height / 2);
    }
    image->draw(renderer, tt, s, widgetDrawColor(this, shade));
    if (m_title && !m_title->getString().empty()) {
        m_title->setOpacity(getDisplayedOpacity());
        m_title->setColor(getDisplayedColor());
        m_title->setPosition(Vec2(s.width / 2, s.height / 2));
        m_title->visit(renderer, tt);
    }
}

// Returns a bare button; copySpecialProperties supplies the pictures and title.
Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Button*>(model);
    if (!m) return;
    m_normal = m->m_normal;
    m_pressed = m->m_pressed;
    m_disabled = m->m_disabled;
    m_zoomOnPress = m->m_zoomOnPress;
    if (m->m_title) {
        const Label* src = m->m_title.get();
        // The copy needs a label of its own. Sharing the model's would let a text change on one
        // button show on both.
        m_title = Label::createWithTTF(src->getString(), src->getFontName(), src->getFontSize(),
                                       Size(), TextHAlign::Center, TextVAlign::Center);
        if (m_title) {
            m_title->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_title->setTextColor(src->getTextColor());
            if (src->getStyle().outlineSize > 0)
                m_title->enableOutline(src->getStyle().outlineColor, src->getStyle().outlineSize);
        }
    }
}

}  // namespace engine
