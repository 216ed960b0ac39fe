#pragma once
// One picture inside a texture: where it sits, whether the packer turned it, and
// how the trimmed rectangle sits inside the picture's original size.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels (origin top-left, y down) with the picture's upright
    // size; a rotated frame occupies rect.size turned (height x width) in the texture,
    // stored turned 90 degrees clockwise. `offset` moves the trimmed rectangle's centre
    // from the original's centre (y up); `originalSize` is the untrimmed size.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);
    // The whole image file (through the texture cache); nullptr when it cannot load.
    static SpriteFrame* createWithFile(const std::string& path);

    bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return m_texture.get(); }
    void setTexture(Texture* texture) { m_texture = texture; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }

    // The frame's texture coordinates (0..1) for the four corners of the upright
    // picture in bl, br, tl, tr order.
    void cornerUVs(Vec2 out[4]) const;

    SpriteFrame* clone() const;

  private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
