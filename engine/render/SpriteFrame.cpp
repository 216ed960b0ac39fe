/*
 * Describes a rectangular piece of a texture and turns it into texture coordinates for a quad. The
 * factories all funnel through create() into init(), which stores the values that cornerUVs()
 * later divides by the texture's pixel size.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Size size = texture->contentSize();
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

// A null texture from the cache comes back as a null frame through the check in
// createWithTexture().
SpriteFrame* SpriteFrame::createWithFile(const std::string& path) {
    return createWithTexture(TextureCache::instance().addImage(path));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    // If either side is zero or negative, the whole size falls back to the rect's.
    m_originalSize = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

void SpriteFrame::cornerUVs(Vec2 out[4]) const {
    // Without a texture the divisor is 1, so the rect's raw numbers come out.
    float tw = m_texture ? float(m_texture->pixelsWide()) : 1.0f;
    float th = m_texture ? float(m_texture->pixelsHigh()) : 1.0f;
    float x0 = m_rect.origin.x / tw, y0 = m_rect.origin.y / th;
    if (!m_rotated) {
        float x1 = (m_rect.origin.x + m_rect.size.width) / tw;
        float y1 = (m_rect.origin.y + m_rect.size.height) / th;
        out[0] = {x0, y1};  // bottom-left of the picture = lower-left in the texture
        out[1] = {x1, y1};
        out[2] = {x0, y0};
        out[3] = {x1, y0};
        return;
    }
    // Turned clockwise: the picture's left column runs along the region's top row,
    // its top row down the region's right column.
    float x1 = (m_rect.origin.x + m_rect.size.height) / tw;
    float y1 = (m_rect.origin.y + m_rect.size.width) / th;
    out[0] = {x0, y0};  // bottom-left
    out[1] = {x0, y1};  // bottom-right
    out[2] = {x1, y0};  // top-left
    out[3] = {x1, y1};  // top-right
}

SpriteFrame* SpriteFrame::clone() const {
    return create(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace engine
