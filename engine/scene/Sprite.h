#pragma once
// A picture on screen: one quad from a texture or a sprite frame, tinted by the
// node's displayed colour and opacity. Anchored at its centre by default.
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite (draws nothing until it gets a texture or frame).
    static Sprite* create();
    // From an image file (through the texture cache); nullptr when it cannot load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; nullptr (and a log line) when the name is unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows the whole texture (or nothing for null).
    void setTexture(Texture* texture);
    // Loads through the texture cache; keeps the current picture when it cannot.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    // A part of the current texture, in its pixels (origin top-left).
    void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmedSize = {});
    const Rect& getTextureRect() const;

    // Changes the picture; the content size becomes the frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    // By name from the sprite-frame cache; unknown names log a line and change nothing.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return m_flipX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return m_flipY; }

    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The four corners (bl, br, tl, tr) as draw() would send them.
    void fillQuad(const AffineTransform& nodeToWorld, Vertex quad[4]) const;

  private:
    void refreshGeometry();

    RefPtr<SpriteFrame> m_frame;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Normal;
    // Node-space corners and texture coordinates, bl, br, tl, tr.
    Vec2 m_corners[4];
    Vec2 m_uvs[4];
};

}  // namespace engine
