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

Rect ClippingNode::stencilWorldBox(const AffineTransform& nodeToWorld) const {
    if (auto* sprite = dynamic_cast<Sprite*>(m_stencil.get())) {
        Vertex quad[4];
        sprite->fillQuad(nodeToWorld * sprite->getNodeToParentTransform(), quad);
        float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
        for (const Vertex& v : quad) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return nodeToWorld.applyRect(m_stencil->getBoundingBox());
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
    Texture* mask = ensureTexture(m_maskTarget, w, h);
    Texture* result = ensureTexture(m_result, w, h);
    if (!content || !mask || !result ||
        !renderer.beginRenderTarget(content, toTarget, Color4B(0, 0, 0, 0))) {
        // No offscreen drawing: the best we can do is the stencil's bounding box.
        renderer.pushScissor(stencilWorldBox(nodeToWorld));
        visitContent(renderer, nodeToWorld);
        renderer.popScissor();
        return;
    }
    visitContent(renderer, nodeToWorld);
    renderer.endRenderTarget(true);
    if (renderer.beginRenderTarget(mask, toTarget, Color4B(0, 0, 0, 0))) {
        drawStencilMask(renderer, nodeToWorld);
        renderer.endRenderTarget(true);
    }

    // Offscreen drawing over transparent black leaves colours multiplied by their
    // alpha; they are divided back out so the quad blends like any straight picture.
    const uint8_t* src = content->pixels();
    const uint8_t* stencil = mask->pixels();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    int threshold =
        m_alphaThreshold >= 1 ? 0 : int(std::floor(std::max(0.0f, m_alphaThreshold) * 255));
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        bool inside = stencil[i * 4 + 3] > threshold;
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
