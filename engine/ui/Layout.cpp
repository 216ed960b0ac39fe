/*
 * Draws a panel's background and optionally clips everything drawn inside it. visit wraps the
 * inherited traversal in a scissor rectangle when clipping is on, and draw paints the colour first
 * and the picture over it. Both background parts are multiplied by the node's displayed colour and
 * opacity, so fading or tinting the panel affects them alike.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

void drawColorRect(Renderer& renderer, const AffineTransform& t, const Rect& r, Color4B bottom,
                   Color4B top) {
    // An empty box or two fully transparent ends produce no draw call.
    if (r.size.width <= 0 || r.size.height <= 0 || (bottom.a == 0 && top.a == 0)) return;
    Vertex quad[4] = {{t.apply({r.minX(), r.minY()}), {0, 0}, bottom},
                      {t.apply({r.maxX(), r.minY()}), {0, 0}, bottom},
                      {t.apply({r.minX(), r.maxY()}), {0, 0}, top},
                      {t.apply({r.maxX(), r.maxY()}), {0, 0}, top}};
    // Without a texture the corner colours alone decide the result, which is why the texture
    // coordinates are all zero. A gradient comes from blending the lower pair into the upper pair.
    renderer.drawQuad(nullptr, BlendMode::Normal, quad);
}

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

void Layout::setBackGroundImage(const std::string& name, ImageSource source) {
    if (name.empty()) {
        m_bgImage.clear();
        return;
    }
    m_bgImage.load(ImageRef{name, source});
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    m_bgImage.setCapInsets(insets.origin.x, insets.origin.y, insets.size.width, insets.size.height);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    // The scissor needs the panel's own world transform, but Widget::visit below is given the
    // parent's.
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Size& s = getContentSize();
    renderer.pushScissor(toWorld.applyRect(Rect(0, 0, s.width, s.height)));
    Widget::visit(renderer, parentToWorld);
    // The pop must match the push above; the early returns all come before the push.
    renderer.popScissor();
}

void Layout::draw(Renderer& renderer, const AffineTransform& t) {
    uint8_t opacity = getDisplayedOpacity();
    Color3B tint = getDisplayedColor();
    // Multiplies two 0 to 255 values as fractions: 200 tinted by 128 gives 200 * 128 / 255 = 100.
    // A factor of 255 leaves a value unchanged.
    auto mul = [&](Color3B c, uint8_t a) {
        return Color4B(uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255),
                       uint8_t(c.b * tint.b / 255), uint8_t(a * opacity / 255));
    };
    const Size& s = getContentSize();
    if (m_colorType == BackGroundColorType::Solid) {
        Color4B c = mul(m_bgColor, m_bgColorOpacity);
        drawColorRect(renderer, t, Rect(0, 0, s.width, s.height), c, c);
    } else if (m_colorType == BackGroundColorType::Gradient) {
        drawColorRect(renderer, t, Rect(0, 0, s.width, s.height), mul(m_bgColor, m_bgColorOpacity),
                      mul(m_bgColorEnd, m_bgColorOpacity));
    }
    // White keeps the picture's own colours, so only the panel's tint and the two opacities act on
    // it.
    if (m_bgImage.hasImage())
        m_bgImage.draw(renderer, t, s, mul(Color3B::white(), m_bgImageOpacity));
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Layout*>(model);
    if (!m) return;
    m_colorType = m->m_colorType;
    m_bgColor = m->m_bgColor;
    m_bgColorEnd = m->m_bgColorEnd;
    m_bgColorOpacity = m->m_bgColorOpacity;
    m_bgImage = m->m_bgImage;
    m_bgImageOpacity = m->m_bgImageOpacity;
    m_clipping = m->m_clipping;
}

}  // namespace engine
