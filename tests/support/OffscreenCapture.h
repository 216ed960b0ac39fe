#pragma once
// Lets a test look at a frame: an offscreen renderer attached to the Director,
// which draws the running scene on demand and reads it back or writes it as PNG.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/sdl/OffscreenRenderer.h"

class OffscreenCapture {
  public:
    // A surface of width x height pixels; attach() makes it the Director's screen.
    OffscreenCapture(int width = 320, int height = 480);
    ~OffscreenCapture();
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    // Gives the Director this renderer and its pixel size as the frame size (which
    // re-applies the design resolution). detach() takes it away again.
    void attach();
    void detach();

    engine::OffscreenRenderer& renderer() { return m_renderer; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Draws the running scene now (no time passes) and writes it as PNG.
    bool capture(const std::string& path);
    // Draws the running scene now and returns its RGBA pixels, rows top to bottom.
    std::vector<uint8_t> capturePixels();

    // A pixel of the last frame drawn, y from the top.
    engine::Color4B pixelAt(int x, int y);
    // The pixel under a world (design) point of the last frame drawn.
    engine::Color4B pixelAtWorld(engine::Vec2 world);

  private:
    int m_width, m_height;
    engine::OffscreenRenderer m_renderer;
    bool m_attached = false;
};

// Whether two colours agree within `tolerance` on every channel.
bool colorNear(engine::Color4B a, engine::Color4B b, int tolerance = 3);

// Writes RGBA pixels (rows top to bottom) as a PNG, or a JPEG when the path ends in
// ".jpg", for tests that need image files on disk.
bool writeTestImage(const std::string& path, int width, int height, const uint8_t* rgba);
