// A plain RGBA8 picture for the content tools, with loading, saving and trimming.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top to bottom

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

// The smallest rectangle holding every pixel whose alpha is above zero.
struct TrimRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Decodes PNG or JPEG bytes; an empty bitmap and a message in `error` on failure.
Bitmap decodeImage(const std::vector<uint8_t>& bytes, std::string& error);
Bitmap loadImageFile(const std::string& path, std::string& error);

bool savePng(const Bitmap& bitmap, const std::string& path, std::string& error);
// Flattens the picture over `background` (RGB) and writes a baseline JPEG.
bool saveJpeg(const Bitmap& bitmap, const std::string& path, int quality,
              const uint8_t background[3], std::string& error);

// A fully transparent picture trims to a 1 x 1 rectangle at its top-left corner,
// so every frame keeps a real size.
TrimRect findOpaqueRect(const Bitmap& bitmap);
Bitmap crop(const Bitmap& bitmap, const TrimRect& rect);

// Copies `source` into `target` at (x, y) and repeats its outermost rows and
// columns `extrude` pixels outwards, so linear filtering never samples a
// neighbour's pixels.
void blitExtruded(Bitmap& target, const Bitmap& source, int x, int y, int extrude);

// Writes text to a file, replacing it; false with a message when it cannot.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);
bool readTextFile(const std::string& path, std::string& text, std::string& error);

}  // namespace tools
