/*
 * Keeps an on/off state that a completed tap flips, and draws the background with the cross over
 * it while on. Loading goes through one helper, where an empty name clears a picture. The optional
 * pressed and disabled pictures fall back to the ordinary ones at draw time, so a box works with
 * just a background and a cross.
 */
#include "engine/ui/CheckBox.h"

namespace engine {
namespace {

void loadOrClear(ImageRenderer& r, const std::string& name, ImageSource source) {
    if (name.empty()) {
        r.clear();
    } else {
        r.load(ImageRef{name, source});
    }
}

}  // namespace

CheckBox* CheckBox::create() {
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           ImageSource source) {
    CheckBox* box = create();
    if (box) box->loadTextures(background, "", cross, "", "", source);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, ImageSource source) {
    // The background loads before the cross, because the cross sizes the box only when there is no
    // background.
    loadTextureBackGround(background, source);
    loadOrClear(m_backPressed, backgroundSelected, source);
    loadTextureFrontCross(cross, source);
    loadOrClear(m_backDisabled, backgroundDisabled, source);
    loadOrClear(m_crossDisabled, crossDisabled, source);
}

void CheckBox::loadTextureBackGround(const std::string& name, ImageSource source) {
    loadOrClear(m_back, name, source);
    if (m_ignoreSize && m_back.hasImage()) setContentSize(m_back.originalSize());
}

void CheckBox::loadTextureFrontCross(const std::string& name, ImageSource source) {
    loadOrClear(m_cross, name, source);
    if (m_ignoreSize && !m_back.hasImage() && m_cross.hasImage())
        setContentSize(m_cross.originalSize());
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // A release counts as a tap only if the box is still highlighted.
    bool inside = m_highlighted;
    // The callback may release the last other reference to this box, and the base handler still
    // runs on it afterwards.
    RefPtr<Widget> self(this);
    if (inside) {
        // Flipped before the callback, so isSelected() there already gives the new state.
        m_selected = !m_selected;
        if (m_eventCallback)
            m_eventCallback(this, m_selected ? EventType::Selected : EventType::Unselected);
    }
    Widget::onTouchEnded(touch, event);
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& t) {
    const Size& s = getContentSize();
    bool disabled = !m_enabled || !m_bright;
    Color4B color = widgetDrawColor(this);
    const ImageRenderer* back = &m_back;
    // A disabled box without its own picture is still drawn, with the pressed background if
    // highlighted, otherwise the normal one.
    if (disabled && m_backDisabled.hasImage())
        back = &m_backDisabled;
    else if (m_highlighted && m_backPressed.hasImage())
        back = &m_backPressed;
    back->draw(renderer, t, s, color);
    if (m_selected) {
        const ImageRenderer* cross =
            disabled && m_crossDisabled.hasImage() ? &m_crossDisabled : &m_cross;
        cross->draw(renderer, t, s, color);
    }
}

Widget* CheckBox::createCloneInstance() const {
    return CheckBox::create();
}

void CheckBox::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const CheckBox*>(model);
    if (!m) return;
    m_back = m->m_back;
    m_backPressed = m->m_backPressed;
    m_cross = m->m_cross;
    m_backDisabled = m->m_backDisabled;
    m_crossDisabled = m->m_crossDisabled;
    m_selected = m->m_selected;
    // The copy calls the same function, with itself as sender.
    m_eventCallback = m->m_eventCallback;
}

}  // namespace engine
