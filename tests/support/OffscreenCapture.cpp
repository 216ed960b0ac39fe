/*
 * Makes an offscreen SDL renderer the Director's screen and draws through drawScene, without
 * running a frame. The two capture calls draw first, while the pixel readers look at what the last
 * draw left, so a test must draw before asking for a pixel.
 */
#include "OffscreenCapture.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/scene/Director.h"

using engine::Director;

OffscreenCapture::OffscreenCapture(int width, int height)
    : m_width(width), m_height(height), m_renderer(width, height) {}

OffscreenCapture::~OffscreenCapture() {
    detach();
}

void OffscreenCapture::attach() {
    Director* director = Director::getInstance();
    director->setFrameSize(float(m_width), float(m_height));
    director->setRenderer(&m_renderer);
    m_attached = true;
}

void OffscreenCapture::detach() {
    if (!m_attached) return;
    Director* director = Director::getInstance();
    // Clears the Director's renderer only if it is still this one, so a capture attached later
    // keeps its place.
    if (director->getRenderer() == &m_renderer) director->setRenderer(nullptr);
    m_attached = false;
}

bool OffscreenCapture::capture(const std::string& path) {
    Director::getInstance()->drawScene();
    return m_renderer.savePNG(path);
}

std::vector<uint8_t> OffscreenCapture::capturePixels() {
    Director::getInstance()->drawScene();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A failed read returns an empty vector, never partial pixels.
    if (!m_renderer.readPixels(rgba, w, h)) rgba.clear();
    return rgba;
}

engine::Color4B OffscreenCapture::pixelAt(int x, int y) {
    return m_renderer.pixelAt(x, y);
}

engine::Color4B OffscreenCapture::pixelAtWorld(engine::Vec2 world) {
    engine::Vec2 p = m_renderer.viewTransform().apply(world);
    // Rounds down, not toward zero: -0.4 becomes -1, outside the picture, where a plain cast would
    // read column or row 0.
    return pixelAt(int(std::floor(p.x)), int(std::floor(p.y)));
}

bool colorNear(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

bool writeTestImage(const std::string& path, int width, int height, const uint8_t* rgba) {
    // The surface borrows the caller's pixels without copying them, four bytes each in tightly
    // packed rows, so freeing it leaves `rgba` untouched.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    int rc = jpeg ? IMG_SaveJPG(surface, path.c_str(), 95) : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return rc == 0;
}
