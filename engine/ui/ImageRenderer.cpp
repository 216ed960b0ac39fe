#include "engine/ui/ImageRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrame* resolveImage(const ImageRef& ref) {
    if (ref.name.empty()) return nullptr;
    if (ref.source == ImageSource::Frame) {
        if (SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(ref.name)) return f;
    }
    return SpriteFrame::createWithFile(ref.name);
}

bool ImageRenderer::load(const ImageRef& ref) {
    m_ref = ref;
    m_frame = resolveImage(ref);
    return m_frame != nullptr;
}

void ImageRenderer::setFrame(SpriteFrame* frame) {
    m_frame = frame;
    m_ref = ImageRef();
}

void ImageRenderer::clear() {
    m_frame = nullptr;
    m_ref = ImageRef();
}

Size ImageRenderer::originalSize() const {
    if (!m_frame) return Size();
    Size s = m_frame->getOriginalSize();
    if (s.width <= 0 || s.height <= 0) s = m_frame->getRect().size;
    return s;
}

void ImageRenderer::setCapInsets(float left, float top, float right, float bottom) {
    m_insets = Rect(std::max(0.0f, left), std::max(0.0f, top), std::max(0.0f, right),
                    std::max(0.0f, bottom));
}

// src01 is a rectangle of the trimmed picture in fractions, y up from its bottom.
void ImageRenderer::drawPiece(Renderer& renderer, const AffineTransform& t, const Rect& dst,
                              const Rect& src01, Color4B color) const {
    if (dst.size.width <= 0 || dst.size.height <= 0) return;
    Vec2 c[4];
    m_frame->cornerUVs(c);
    auto uvAt = [&](float fx, float fy) {
        if (m_flipX) fx = 1 - fx;
        if (m_flipY) fy = 1 - fy;
        return c[0] + (c[1] - c[0]) * fx + (c[2] - c[0]) * fy;
    };
    float x0 = src01.minX(), x1 = src01.maxX(), y0 = src01.minY(), y1 = src01.maxY();
    Vertex quad[4];
    quad[0] = {t.apply({dst.minX(), dst.minY()}), uvAt(x0, y0), color};
    quad[1] = {t.apply({dst.maxX(), dst.minY()}), uvAt(x1, y0), color};
    quad[2] = {t.apply({dst.minX(), dst.maxY()}), uvAt(x0, y1), color};
    quad[3] = {t.apply({dst.maxX(), dst.maxY()}), uvAt(x1, y1), color};
    renderer.drawQuad(m_frame->getTexture(), BlendMode::Normal, quad);
}

void ImageRenderer::draw(Renderer& renderer, const AffineTransform& t, const Size& box,
                         Color4B color, const Rect& visible) const {
    if (!m_frame || !m_frame->getTexture() || box.width <= 0 || box.height <= 0) return;
    float vx0 = std::clamp(visible.minX(), 0.0f, 1.0f),
          vx1 = std::clamp(visible.maxX(), 0.0f, 1.0f);
    float vy0 = std::clamp(visible.minY(), 0.0f, 1.0f),
          vy1 = std::clamp(visible.maxY(), 0.0f, 1.0f);
    if (vx1 <= vx0 || vy1 <= vy0) return;
    Rect keep(vx0 * box.width, vy0 * box.height, (vx1 - vx0) * box.width, (vy1 - vy0) * box.height);

    Size rectSize = m_frame->getRect().size;
    if (!m_scale9) {
        // The trimmed rectangle sits inside the original picture by the frame's offset.
        Size orig = originalSize();
        float scx = orig.width > 0 ? box.width / orig.width : 1;
        float scy = orig.height > 0 ? box.height / orig.height : 1;
        Vec2 off = m_frame->getOffset();
        if (m_flipX) off.x = -off.x;
        if (m_flipY) off.y = -off.y;
        float tx0 = ((orig.width - rectSize.width) / 2 + off.x) * scx;
        float ty0 = ((orig.height - rectSize.height) / 2 + off.y) * scy;
        Rect trimmed(tx0, ty0, rectSize.width * scx, rectSize.height * scy);
        // Intersect with the kept part and map back into the picture's fractions.
        float x0 = std::max(trimmed.minX(), keep.minX()),
              x1 = std::min(trimmed.maxX(), keep.maxX());
        float y0 = std::max(trimmed.minY(), keep.minY()),
              y1 = std::min(trimmed.maxY(), keep.maxY());
        if (x1 <= x0 || y1 <= y0) return;
        Rect src((x0 - trimmed.minX()) / trimmed.size.width,
                 (y0 - trimmed.minY()) / trimmed.size.height, (x1 - x0) / trimmed.size.width,
                 (y1 - y0) / trimmed.size.height);
        drawPiece(renderer, t, Rect(x0, y0, x1 - x0, y1 - y0), src, color);
        return;
    }

    // Nine-slice over the trimmed rectangle; bands shrink when the box is smaller than the caps.
    float pw = rectSize.width, ph = rectSize.height;
    if (pw <= 0 || ph <= 0) return;
    float l = std::min(m_insets.origin.x, pw), r = std::min(m_insets.size.width, pw - l);
    float tp = std::min(m_insets.origin.y, ph), b = std::min(m_insets.size.height, ph - tp);
    if (l + r <= 0 && tp + b <= 0) {
        // No insets: a third of the picture on each side.
        l = r = pw / 3;
        tp = b = ph / 3;
    }
    float kx = (l + r) > box.width ? box.width / (l + r) : 1;
    float ky = (tp + b) > box.height ? box.height / (tp + b) : 1;
    float dx[4] = {0, l * kx, box.width - r * kx, box.width};
    float dy[4] = {0, b * ky, box.height - tp * ky, box.height};
    float sx[4] = {0, l / pw, 1 - r / pw, 1};
    float sy[4] = {0, b / ph, 1 - tp / ph, 1};
    // Crop: grid lines outside the kept part move onto its edge, with the picture
    // coordinate interpolated within their cell.
    auto crop = [](float* d, float* src, float lo, float hi) {
        float od[4], os[4];
        std::copy(d, d + 4, od);
        std::copy(src, src + 4, os);
        for (int i = 0; i < 4; ++i) {
            float v = std::clamp(od[i], lo, hi);
            int c = 0;
            while (c < 2 && v > od[c + 1]) ++c;
            float span = od[c + 1] - od[c];
            float f = span > 0 ? (v - od[c]) / span : 0;
            d[i] = v;
            src[i] = os[c] + f * (os[c + 1] - os[c]);
        }
    };
    crop(dx, sx, keep.minX(), keep.maxX());
    crop(dy, sy, keep.minY(), keep.maxY());
    // On an unturned picture, put the slice lines on whole pixels so that neighbouring
    // slices neither overlap nor leave a hairline between them.
    AffineTransform toPixels = renderer.viewTransform() * t;
    if (toPixels.b == 0 && toPixels.c == 0 && toPixels.a != 0 && toPixels.d != 0) {
        for (float& x : dx)
            x = (std::round(toPixels.a * x + toPixels.tx) - toPixels.tx) / toPixels.a;
        for (float& y : dy)
            y = (std::round(toPixels.d * y + toPixels.ty) - toPixels.ty) / toPixels.d;
    }
    // One mesh of 4 x 4 shared corners plus a centre point per slice: four triangles
    // per slice meet at the centre, so no two triangles form a rectangle (backends
    // may draw those as separate blits whose rounding leaves hairlines between slices).
    Vec2 c[4];
    m_frame->cornerUVs(c);
    auto uvAt = [&](float fx, float fy) {
        if (m_flipX) fx = 1 - fx;
        if (m_flipY) fy = 1 - fy;
        return c[0] + (c[1] - c[0]) * fx + (c[2] - c[0]) * fy;
    };
    Vertex v[25];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            v[j * 4 + i] = {t.apply({dx[i], dy[j]}), uvAt(sx[i], sy[j]), color};
    uint16_t idx[108];
    size_t n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
            uint16_t centre = uint16_t(16 + j * 3 + i);
            v[centre] = {t.apply({(dx[i] + dx[i + 1]) / 2, (dy[j] + dy[j + 1]) / 2}),
                         uvAt((sx[i] + sx[i + 1]) / 2, (sy[j] + sy[j + 1]) / 2), color};
            uint16_t bl = uint16_t(j * 4 + i), br = uint16_t(bl + 1), tl = uint16_t(bl + 4),
                     tr = uint16_t(bl + 5);
            uint16_t tris[12] = {bl, br, centre, br, tr, centre, tr, tl, centre, tl, bl, centre};
            for (uint16_t q : tris) idx[n++] = q;
        }
    }
    if (n > 0) renderer.drawTriangles(m_frame->getTexture(), BlendMode::Normal, v, 25, idx, n);
}

}  // namespace engine
