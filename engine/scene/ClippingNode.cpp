#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

constexpr int kMaxSide = 4096;

// A texture of exactly w x h pixels kept in `slot` (remade when the size changes).
Texture* ensureTexture(RefPtr<Texture>& slot, int w, int h) {
    if (!slot || slot->pixelsWide() != w || slot->pixelsHigh() != h) {
        std::vector<uint8_t> clear(size_t(w) * size_t(h) * 4, 0);
        slot = Texture::createWithPixels(w, h, clear.data());
        if (slot) slot->setFilter(TextureFilter::Nearest);
    }
    return slot.get();
}

// The stencil's alpha at each pixel of the w x h box at (x0, y0), read straight from
// a plain sprite's picture (no drawing, no read-back). False when the stencil is
// not such a sprite.
bool sampleSpriteStencil(Node* stencil, const AffineTransform& nodeToWorld,
                         const AffineTransform& view, int x0, int y0, int w, int h,
                         std::vector<uint8_t>& alpha) {
    auto* sprite = dynamic_cast<Sprite*>(stencil);
    if (!sprite || !sprite->getChildren().empty() || !sprite->getTexture()) return false;
    alpha.assign(size_t(w) * size_t(h), 0);
    if (!sprite->isVisible()) return true;
    Vertex quad[4];
    sprite->fillQuad(nodeToWorld * sprite->getNodeToParentTransform(), quad);
    // Sprites are parallelograms: pixel -> (s, t) along bl->br and bl->tl.
    Vec2 p0 = view.apply(quad[0].position);
    Vec2 e1 = view.apply(quad[1].position) - p0, e2 = view.apply(quad[2].position) - p0;
    float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return true;
    Vec2 u0 = quad[0].uv, du1 = quad[1].uv - quad[0].uv, du2 = quad[2].uv - quad[0].uv;
    Texture* texture = sprite->getTexture();
    const int tw = texture->pixelsWide(), th = texture->pixelsHigh();
    const int opacity = quad[0].color.a;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec2 d = Vec2(float(x0 + x) + 0.5f, float(y0 + y) + 0.5f) - p0;
            float s = (d.x * e2.y - d.y * e2.x) / det;
            float t = (e1.x * d.y - e1.y * d.x) / det;
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            Vec2 uv = u0 + du1 * s + du2 * t;
            int tx = std::clamp(int(uv.x * float(tw)), 0, tw - 1);
            int ty = std::clamp(int(uv.y * float(th)), 0, th - 1);
            alpha[size_t(y) * size_t(w) + size_t(x)] =
                uint8_t(texture->pixelAt(tx, ty).a * opacity / 255);
        }
    return true;
}

}  // namespace

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return Node::init();
}

bool ClippingNode::init(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) return;
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil) m_stencil->cleanup();
    Node::cleanup();
}

namespace {
// Grows [lo, hi] by the world box of `node`'s content and of all its descendants.
void addWorldBox(const Node* node, const AffineTransform& parentToWorld, Vec2& lo, Vec2& hi,
                 bool& any) {
    if (!node->isVisible()) return;
    AffineTransform toWorld = parentToWorld * node->getNodeToParentTransform();
    const Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        Rect r = toWorld.applyRect(Rect(0, 0, size.width, size.height));
        if (!any) {
            lo = Vec2(r.minX(), r.minY());
            hi = Vec2(r.maxX(), r.maxY());
            any = true;
        } else {
            lo = Vec2(std::min(lo.x, r.minX()), std::min(lo.y, r.minY()));
            hi = Vec2(std::max(hi.x, r.maxX()), std::max(hi.y, r.maxY()));
        }
    }
    for (const Node* child : node->getChildren()) addWorldBox(child, toWorld, lo, hi, any);
}
}  // namespace

Rect ClippingNode::stencilWorldBox(const AffineTransform& nodeToWorld) const {
    Vec2 lo, hi;
    bool any = false;
    addWorldBox(m_stencil.get(), nodeToWorld, lo, hi, any);
    return any ? Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y) : Rect();
}

void ClippingNode::visitContent(Renderer& renderer, const AffineTransform& nodeToWorld) {
    sortAllChildren();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->getLocalZOrder() < 0; ++i)
        m_children[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, nodeToWorld);
}

void ClippingNode::drawStencilMask(Renderer& renderer, const AffineTransform& nodeToWorld) {
    auto* sprite = dynamic_cast<Sprite*>(m_stencil.get());
    if (m_alphaThreshold >= 1 && sprite) {
        // The whole quad counts: draw it as plain colour.
        if (!sprite->isVisible()) return;
        Vertex quad[4];
        sprite->fillQuad(nodeToWorld * sprite->getNodeToParentTransform(), quad);
        for (Vertex& v : quad) v.color = Color4B(255, 255, 255, 255);
        renderer.drawQuad(nullptr, BlendMode::Normal, quad);
        return;
    }
    m_stencil->visit(renderer, nodeToWorld);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    if (!m_stencil) {
        // Nothing to cut with: an inverted clip shows everything, a normal one nothing.
        if (m_inverted) visitContent(renderer, nodeToWorld);
        return;
    }

    // The stencil's box in the current canvas' pixels (an inverted clip needs the
    // whole canvas).
    const AffineTransform& view = renderer.viewTransform();
    Size canvas = renderer.pixelSize();
    Rect box = m_inverted ? Rect(0, 0, canvas.width, canvas.height)
                          : view.applyRect(stencilWorldBox(nodeToWorld));
    int x0 = std::max(0, int(std::floor(box.minX())));
    int y0 = std::max(0, int(std::floor(box.minY())));
    int x1 = std::min(int(std::ceil(box.maxX())), x0 + kMaxSide);
    int y1 = std::min(int(std::ceil(box.maxY())), y0 + kMaxSide);
    if (canvas.width > 0 && canvas.height > 0) {
        x1 = std::min(x1, int(canvas.width));
        y1 = std::min(y1, int(canvas.height));
    }
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;

    AffineTransform toTarget = AffineTransform::translation(-float(x0), -float(y0)) * view;
    Texture* content = ensureTexture(m_contentTarget, w, h);
    Texture* result = ensureTexture(m_result, w, h);
    if (!content || !result ||
        !renderer.beginRenderTarget(content, toTarget, Color4B(0, 0, 0, 0))) {
        // No offscreen drawing: the best we can do is the stencil's bounding box.
        renderer.pushScissor(stencilWorldBox(nodeToWorld));
        visitContent(renderer, nodeToWorld);
        renderer.popScissor();
        return;
    }
    visitContent(renderer, nodeToWorld);
    renderer.endRenderTarget(true);

    // The stencil's alpha: sampled from a plain sprite's picture, else drawn and read back.
    std::vector<uint8_t> stencilAlpha;
    if (m_alphaThreshold >= 1 ||
        !sampleSpriteStencil(m_stencil.get(), nodeToWorld, view, x0, y0, w, h, stencilAlpha)) {
        stencilAlpha.assign(size_t(w) * size_t(h), 0);
        Texture* mask = ensureTexture(m_maskTarget, w, h);
        if (mask && renderer.beginRenderTarget(mask, toTarget, Color4B(0, 0, 0, 0))) {
            drawStencilMask(renderer, nodeToWorld);
            renderer.endRenderTarget(true);
            for (size_t i = 0; i < stencilAlpha.size(); ++i)
                stencilAlpha[i] = mask->pixels()[i * 4 + 3];
        }
    }

    // Offscreen drawing over transparent black leaves colours multiplied by their
    // alpha; they are divided back out so the quad blends like any straight picture.
    const uint8_t* src = content->pixels();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    int threshold =
        m_alphaThreshold >= 1 ? 0 : int(std::floor(std::max(0.0f, m_alphaThreshold) * 255));
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        bool inside = stencilAlpha[i] > threshold;
        if (inside == m_inverted) continue;
        uint8_t a = src[i * 4 + 3];
        if (a == 0) continue;
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = uint8_t(std::min(255, (src[i * 4 + k] * 255 + a / 2) / a));
        out[i * 4 + 3] = a;
    }
    result->updatePixels(w, h, out.data());

    AffineTransform toWorld = view.inverted();
    auto corner = [&](float px, float py, float u, float v) {
        return Vertex{toWorld.apply(Vec2(px, py)), Vec2(u, v), Color4B(255, 255, 255, 255)};
    };
    // Pixel rows run down, so the bottom-left corner is the last row.
    Vertex quad[4] = {corner(float(x0), float(y1), 0, 1), corner(float(x1), float(y1), 1, 1),
                      corner(float(x0), float(y0), 0, 0), corner(float(x1), float(y0), 1, 0)};
    renderer.drawQuad(result, BlendMode::Normal, quad);
}

}  // namespace engine
