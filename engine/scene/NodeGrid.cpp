/*
 * Draws a node's children into an offscreen texture, then draws that texture as a triangle mesh
 * stretched between four movable corners. A visit settles the rectangle to capture, renders into
 * m_target, converts the pixels into m_picture and places the mesh vertices through warp(). Both
 * textures are kept between frames and replaced when the needed pixel size changes. The corners
 * follow the captured rectangle until one is set; after that the stored four apply until they are
 * reset.
 */
#include "engine/scene/NodeGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kMaxSide = 2048;

Texture* ensureTexture(RefPtr<Texture>& slot, int w, int h) {
    if (!slot || slot->pixelsWide() != w || slot->pixelsHigh() != h) {
        std::vector<uint8_t> clear(size_t(w) * size_t(h) * 4, 0);
        slot = Texture::createWithPixels(w, h, clear.data());
    }
    return slot.get();
}

}  // namespace

NodeGrid* NodeGrid::create() {
    return createAutoreleased<NodeGrid>();
}

NodeGrid* NodeGrid::create(const Rect& gridRect) {
    return createAutoreleased<NodeGrid>(gridRect);
}

bool NodeGrid::init() {
    return Node::init();
}

bool NodeGrid::init(const Rect& gridRect) {
    if (!init()) return false;
    m_gridRect = gridRect;
    return true;
}

// The first non-empty choice wins: the set rectangle, the content size, then the union of the
// direct children's boxes. With none of them the result has zero size and visit() draws nothing.
Rect NodeGrid::effectiveGridRect() const {
    if (m_gridRect.size.width > 0 && m_gridRect.size.height > 0) return m_gridRect;
    const Size& size = getContentSize();
    if (size.width > 0 && size.height > 0) return Rect(0, 0, size.width, size.height);
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Node* child : getChildren()) {
        Rect b = child->getBoundingBox();
        if (b.size.width <= 0 || b.size.height <= 0) continue;
        // The first box seeds the bounds; growing from the initial zeros would pull the origin in.
        // Boxes spanning x 10..20 and 30..50 give 10..50, not 0..50.
        if (!any) {
            x0 = b.minX(), y0 = b.minY(), x1 = b.maxX(), y1 = b.maxY();
            any = true;
        } else {
            x0 = std::min(x0, b.minX()), y0 = std::min(y0, b.minY());
            x1 = std::max(x1, b.maxX()), y1 = std::max(y1, b.maxY());
        }
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void NodeGrid::setCorner(Corner corner, const Vec2& point) {
    // Until the flag is set getCorner() answers from the rectangle, so all four are copied first.
    // From then on the untouched corners stay put even if the rectangle changes.
    if (!m_cornersSet) {
        for (int k = 0; k < 4; ++k) m_corners[k] = getCorner(Corner(k));
        m_cornersSet = true;
    }
    m_corners[corner] = point;
}

void NodeGrid::setCorners(const Vec2& bottomLeft, const Vec2& topLeft, const Vec2& bottomRight,
                          const Vec2& topRight) {
    m_corners[BottomLeft] = bottomLeft;
    m_corners[TopLeft] = topLeft;
    m_corners[BottomRight] = bottomRight;
    m_corners[TopRight] = topRight;
    m_cornersSet = true;
}

Vec2 NodeGrid::getCorner(Corner corner) const {
    if (m_cornersSet) return m_corners[corner];
    Rect r = effectiveGridRect();
    switch (corner) {
        case BottomLeft:
            return Vec2(r.minX(), r.minY());
        case TopLeft:
            return Vec2(r.minX(), r.maxY());
        case BottomRight:
            return Vec2(r.maxX(), r.minY());
        case TopRight:
            return Vec2(r.maxX(), r.maxY());
    }
    return Vec2();
}

// At the upper limit the mesh has 33 x 33 = 1089 vertices, which fits the 16-bit indices of
// visit(); the lower limit keeps its divisions by n valid.
void NodeGrid::setSubdivisions(int n) {
    m_subdivisions = std::clamp(n, 1, 32);
}

// Interpolates along the bottom and top edges by s, then between those two points by t. With
// corners (0,0), (0,10), (10,0), (20,10) in enum order, warp(0.5, 0.5) mixes (5,0) and (10,10)
// into (7.5,5).
Vec2 NodeGrid::warp(float s, float t) const {
    Vec2 bl = getCorner(BottomLeft), tl = getCorner(TopLeft);
    Vec2 br = getCorner(BottomRight), tr = getCorner(TopRight);
    Vec2 bottom = bl + (br - bl) * s;
    Vec2 top = tl + (tr - tl) * s;
    return bottom + (top - bottom) * t;
}

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    Rect rect = effectiveGridRect();
    if (rect.size.width <= 0 || rect.size.height <= 0) return;

    // The picture gets about as many pixels as the cell covers on screen unwarped.
    AffineTransform toPixels = renderer.viewTransform() * nodeToWorld;
    // Vectors ignore translation and keep their length under rotation: 100 units at scale 2 need
    // 200 pixels at any angle.
    Vec2 across = toPixels.applyVector(Vec2(rect.size.width, 0));
    Vec2 up = toPixels.applyVector(Vec2(0, rect.size.height));
    int w = std::clamp(int(std::ceil(across.length())), 1, kMaxSide);
    int h = std::clamp(int(std::ceil(up.length())), 1, kMaxSide);

    // Node space -> picture pixels: the rectangle fills the picture, rows run down.
    float sx = float(w) / rect.size.width, sy = float(h) / rect.size.height;
    // y is flipped: maxY lands on row 0 and minY on row h, which is why the mesh below uses 1 - t
    // as its vertical texture coordinate.
    AffineTransform toTarget{sx, 0, 0, -sy, -rect.minX() * sx, rect.maxY() * sy};
    Texture* target = ensureTexture(m_target, w, h);
    Texture* picture = ensureTexture(m_picture, w, h);
    if (!target || !picture || !renderer.beginRenderTarget(target, toTarget, Color4B(0, 0, 0, 0))) {
        // No offscreen drawing: show the children unwarped.
        Node::visit(renderer, parentToWorld);
        return;
    }
    sortAllChildren();
    size_t i = 0;
    // toTarget already maps node space to pixels, so children get an identity parent. Passing
    // nodeToWorld would apply this node's transform here and again on the mesh vertices.
    const AffineTransform nodeSpace = AffineTransform::identity();
    for (; i < m_children.size() && m_children[i]->getLocalZOrder() < 0; ++i)
        m_children[i]->visit(renderer, nodeSpace);
    draw(renderer, nodeSpace);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, nodeSpace);
    renderer.endRenderTarget(true);

    // Colours drawn over transparent black come out multiplied by alpha; divide it
    // back out so the picture blends as a straight one.
    const uint8_t* src = target->pixels();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    for (size_t p = 0, n = size_t(w) * size_t(h); p < n; ++p) {
        uint8_t a = src[p * 4 + 3];
        // Skipping these also avoids a division by zero. Otherwise the division rounds: colour 64
        // at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
        if (a == 0) continue;
        for (int k = 0; k < 3; ++k)
            out[p * 4 + k] = uint8_t(std::min(255, (src[p * 4 + k] * 255 + a / 2) / a));
        out[p * 4 + 3] = a;
    }
    picture->updatePixels(w, h, out.data());

    const int n = m_subdivisions;
    Color4B colour(getDisplayedColor(), getDisplayedOpacity());
    std::vector<Vertex> vertices;
    vertices.reserve(size_t(n + 1) * size_t(n + 1));
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k) {
            float s = float(k) / float(n), t = float(j) / float(n);
            vertices.push_back(Vertex{nodeToWorld.apply(warp(s, t)), Vec2(s, 1 - t), colour});
        }
    std::vector<uint16_t> indices;
    indices.reserve(size_t(n) * size_t(n) * 6);
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
            auto at = [n](int row, int col) { return uint16_t(row * (n + 1) + col); };
            // With n = 2, cell (0, 1) uses vertices 1, 2, 4 and 5; its two triangles share the
            // br-tl edge.
            uint16_t bl = at(j, k), br = at(j, k + 1), tl = at(j + 1, k), tr = at(j + 1, k + 1);
            indices.insert(indices.end(), {bl, br, tl, tl, br, tr});
        }
    renderer.drawTriangles(picture, BlendMode::Normal, vertices.data(), vertices.size(),
                           indices.data(), indices.size());
}

}  // namespace engine
