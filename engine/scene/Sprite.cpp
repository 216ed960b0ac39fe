/*
 * Turns a picture from a file, texture, rectangle or cached name into one textured quad for the
 * renderer. These sources all end in setSpriteFrame(SpriteFrame*), which stores the frame, takes
 * its original size as content size and calls refreshGeometry(). That step caches node-space
 * corners and texture coordinates, so draw() only has to transform the corners and add the colour.
 * Flip changes rebuild the same cache.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

namespace {
// Runs the initialiser on a new sprite and calls autorelease() only once that has succeeded. A
// sprite that fails is deleted directly, as it has not been handed to anyone yet.
template <class F>
Sprite* makeSprite(F&& initialise) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (!sprite) return nullptr;
    if (!initialise(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create(const std::string& file) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture* texture) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

// The anchor is set after Node::init(), so the centre is the value that stands.
bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// A file that does not load fails before init() runs.
bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture, rect, false);
}

// The null test is needed here because contentSize() is read before the other overload can check
// the pointer.
bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->contentSize()), false);
}

// init() is virtual, so a subclass's override runs before the frame is set and must not expect a
// picture yet.
bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    setSpriteFrame(SpriteFrame::create(texture, rect, rotated));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// Null drops the frame, and draw() then returns early. The content size is left as it was.
void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        m_frame.reset();
        refreshGeometry();
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTexture(const std::string& file) {
    if (Texture* texture = TextureCache::instance().addImage(file)) setTexture(texture);
}

// The texture is borrowed from the current frame, which stays held until setSpriteFrame() swaps in
// the new one.
void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    Texture* texture = getTexture();
    if (!texture) return;
    setSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2(), untrimmedSize));
}

// The static empty rect lets a reference be returned when there is no frame.
const Rect& Sprite::getTextureRect() const {
    static const Rect kNone;
    return m_frame ? m_frame->getRect() : kNone;
}

// Using the original size rather than the trimmed one keeps the anchor steady when frames of one
// animation are trimmed by different amounts. Null keeps the current picture.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_frame = frame;
    setContentSize(frame->getOriginalSize());
    refreshGeometry();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Two separate frame objects count as the same picture when texture and rect match; rotation,
// offset and original size are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || !m_frame) return false;
    if (frame == m_frame.get()) return true;
    return frame->getTexture() == m_frame->getTexture() && frame->getRect() == m_frame->getRect();
}

void Sprite::setFlippedX(bool flipped) {
    if (m_flipX == flipped) return;
    m_flipX = flipped;
    refreshGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    if (m_flipY == flipped) return;
    m_flipY = flipped;
    refreshGeometry();
}

// With an original of 100x80, a rect of 60x40 and an offset of (10, 5), x0 is 20 + 10 = 30 and y0
// is 20 + 5 = 25. Flipped in x, x0 becomes 100 - 30 - 60 = 10, so the empty margins change sides
// too.
void Sprite::refreshGeometry() {
    if (!m_frame) return;
    const Size original = m_frame->getOriginalSize();
    const Size size = m_frame->getRect().size;
    const Vec2 offset = m_frame->getOffset();
    // The trimmed picture sits centred in the original, moved by the offset.
    float x0 = (original.width - size.width) / 2 + offset.x;
    float y0 = (original.height - size.height) / 2 + offset.y;
    // Flipping mirrors the picture about the centre of the original.
    if (m_flipX) x0 = original.width - x0 - size.width;
    if (m_flipY) y0 = original.height - y0 - size.height;
    float x1 = x0 + size.width, y1 = y0 + size.height;
    m_corners[0] = {x0, y0};
    m_corners[1] = {x1, y0};
    m_corners[2] = {x0, y1};
    m_corners[3] = {x1, y1};
    m_frame->cornerUVs(m_uvs);
    // Moving the corners only mirrors the position; swapping the coordinates mirrors the image
    // itself. With both flips on, the two steps exchange 0 with 3 and 1 with 2, which is a half
    // turn.
    if (m_flipX) {
        std::swap(m_uvs[0], m_uvs[1]);
        std::swap(m_uvs[2], m_uvs[3]);
    }
    if (m_flipY) {
        std::swap(m_uvs[0], m_uvs[2]);
        std::swap(m_uvs[1], m_uvs[3]);
    }
}

// Colour and opacity are read at call time, so changing them needs no refreshGeometry().
void Sprite::fillQuad(const AffineTransform& nodeToWorld, Vertex quad[4]) const {
    Color3B c = getDisplayedColor();
    Color4B colour(c, getDisplayedOpacity());
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{nodeToWorld.apply(m_corners[i]), m_uvs[i], colour};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_frame || !m_frame->getTexture()) return;
    if (getDisplayedOpacity() == 0) return;
    Vertex quad[4];
    fillQuad(nodeToWorld, quad);
    renderer.drawQuad(m_frame->getTexture(), m_blend, quad);
}

}  // namespace engine
