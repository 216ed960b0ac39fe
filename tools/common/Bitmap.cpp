/*
 * Loads, saves and reshapes RGBA8 pictures and reads and writes text files for the content tools.
 * Loaders end in decodeImage, which turns whatever the file holds into four channels, so the other
 * functions can count on 4 bytes a pixel. Failures come back as an empty bitmap or false with a
 * message, and an empty bitmap is refused again when saving. findOpaqueRect and crop work as a
 * pair to trim a picture, and blitExtruded places one inside a larger one.
 */
#include "common/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

Bitmap decodeImage(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return {};
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, so a picture without alpha
    // comes out opaque.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("cannot decode image: ") + stbi_failure_reason();
        return {};
    }
    Bitmap out(w, h);
    // Copied out before stb's own buffer is freed below; the bitmap owns its pixels.
    std::copy(data, data + size_t(w) * size_t(h) * 4, out.pixels.begin());
    stbi_image_free(data);
    return out;
}

Bitmap loadImageFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    Bitmap out = decodeImage(bytes, error);
    if (out.empty()) error = path + ": " + error;
    return out;
}

bool savePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
    if (bitmap.empty()) {
        error = "refusing to write an empty picture to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(),
                        bitmap.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool saveJpeg(const Bitmap& bitmap, const std::string& path, int quality,
              const uint8_t background[3], std::string& error) {
    if (bitmap.empty()) {
        error = "refusing to write an empty picture to " + path;
        return false;
    }
    std::vector<uint8_t> rgb(size_t(bitmap.width) * size_t(bitmap.height) * 3);
    // JPEG has no alpha, so each channel is mixed with the background by alpha, and the 127 rounds
    // to nearest. For colour 200, alpha 128 and background 255: (25600 + 32385 + 127) / 255 = 227.
    for (size_t i = 0, n = size_t(bitmap.width) * size_t(bitmap.height); i < n; ++i) {
        const uint8_t* p = &bitmap.pixels[i * 4];
        int a = p[3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = uint8_t((p[c] * a + background[c] * (255 - a) + 127) / 255);
    }
    if (!stbi_write_jpg(path.c_str(), bitmap.width, bitmap.height, 3, rgb.data(),
                        std::clamp(quality, 1, 100))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

TrimRect findOpaqueRect(const Bitmap& bitmap) {
    // The bounds start inside out, so the first visible pixel sets all four, and maxX stays -1
    // when there is none.
    int minX = bitmap.width, minY = bitmap.height, maxX = -1, maxY = -1;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y)[3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {0, 0, 1, 1};
    // Both ends are inclusive, hence the + 1: columns 2 to 5 are 4 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Bitmap crop(const Bitmap& bitmap, const TrimRect& rect) {
    Bitmap out(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        int sy = rect.y + y;
        // Parts of the rectangle outside the picture are skipped and stay transparent, as the new
        // bitmap starts zeroed.
        if (sy < 0 || sy >= bitmap.height) continue;
        for (int x = 0; x < rect.width; ++x) {
            int sx = rect.x + x;
            if (sx < 0 || sx >= bitmap.width) continue;
            std::copy_n(bitmap.at(sx, sy), 4, out.at(x, y));
        }
    }
    return out;
}

void blitExtruded(Bitmap& target, const Bitmap& source, int x, int y, int extrude) {
    // The loop runs over the source plus its border, and clamping repeats the edge pixels. A
    // source 3 wide at x = 10 with extrude 1 fills columns 9 to 13 from source columns 0, 0, 1, 2,
    // 2. The source must not be empty, or the clamp would have no valid range. Pixels are
    // replaced, not blended, and those outside the target are dropped.
    for (int ty = -extrude; ty < source.height + extrude; ++ty) {
        int dy = y + ty;
        if (dy < 0 || dy >= target.height) continue;
        int sy = std::clamp(ty, 0, source.height - 1);
        for (int tx = -extrude; tx < source.width + extrude; ++tx) {
            int dx = x + tx;
            if (dx < 0 || dx >= target.width) continue;
            int sx = std::clamp(tx, 0, source.width - 1);
            std::copy_n(source.at(sx, sy), 4, target.at(dx, dy));
        }
    }
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << text;
    // Closing flushes the buffer, so a full disk may only show up in the check after it.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace tools
