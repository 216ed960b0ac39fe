#pragma once
// The picture inside a widget: a sprite frame (from a sheet or a whole file) drawn
// into the widget's box, stretched or as a nine-slice, optionally cropped.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Renderer;

enum class ImageSource { Frame, File };

// A sheet frame name (Frame) or an image file path (File).
struct ImageRef {
    std::string name;
    ImageSource source = ImageSource::Frame;
    bool empty() const { return name.empty(); }
    bool operator==(const ImageRef&) const = default;
};

// The frame for a reference; a Frame name that no sheet holds is tried as a file.
// nullptr (with the caches' log line) when neither exists.
SpriteFrame* resolveImage(const ImageRef& ref);

class ImageRenderer {
  public:
    // False when the image cannot be found; the renderer then draws nothing.
    bool load(const ImageRef& ref);
    void setFrame(SpriteFrame* frame);
    void clear();
    SpriteFrame* frame() const { return m_frame.get(); }
    const ImageRef& ref() const { return m_ref; }
    bool hasImage() const { return m_frame != nullptr; }
    // The picture's own size (its untrimmed size), 0 x 0 without a picture.
    Size originalSize() const;

    void setScale9Enabled(bool on) { m_scale9 = on; }
    bool isScale9Enabled() const { return m_scale9; }
    // Cap insets in picture units: the left, top, right, bottom bands that do not stretch.
    void setCapInsets(float left, float top, float right, float bottom);
    const Rect& capInsets() const {
        return m_insets;
    }  // origin = (left, top), size = (right, bottom)
    void setFlipped(bool x, bool y) {
        m_flipX = x;
        m_flipY = y;
    }

    // Draws into the box (0, 0, box) of the node whose transform is `nodeToWorld`.
    // `visible` is the part of the box to keep, as fractions (0..1) of its width and
    // height from the bottom-left (loading bars crop with it).
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Size& box,
              Color4B color, const Rect& visible = Rect(0, 0, 1, 1)) const;

  private:
    void drawPiece(Renderer& renderer, const AffineTransform& t, const Rect& dst, const Rect& src01,
                   Color4B color) const;

    RefPtr<SpriteFrame> m_frame;
    ImageRef m_ref;
    bool m_scale9 = false;
    Rect m_insets;
    bool m_flipX = false, m_flipY = false;
};

}  // namespace engine
