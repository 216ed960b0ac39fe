// Packs trimmed pictures onto one page and describes where each one went.
#pragma once

#include <string>
#include <vector>

#include "common/Bitmap.h"

namespace tools {

struct PackInput {
    std::string name;  // frame or region name
    Bitmap picture;    // the untrimmed picture
};

struct PackedFrame {
    std::string name;
    int x = 0, y = 0;           // top-left of the trimmed pixels on the page
    int width = 0, height = 0;  // trimmed size
    TrimRect trim;              // trimmed rectangle inside the source picture
    int sourceWidth = 0, sourceHeight = 0;
};

struct PackOptions {
    int padding = 2;         // pixels between neighbouring frames (and half of it at the edges)
    int extrude = 1;         // edge pixels repeated outwards, at most padding / 2
    int maxSize = 2048;      // largest page side
    bool powerOfTwo = true;  // page sides are powers of two; otherwise cropped to the content
    bool trim = true;
};

struct PackResult {
    Bitmap page;
    std::vector<PackedFrame> frames;  // in input order
};

// False with a message when the pictures do not fit on one page of maxSize.
bool packPictures(const std::vector<PackInput>& inputs, const PackOptions& options,
                  PackResult& result, std::string& error);

// Text of a property-list sheet (format 2) for `textureName`.
std::string writePlistSheet(const PackResult& result, const std::string& textureName);
// Text of a skeleton text atlas with one page named `textureName`.
std::string writeSpineAtlas(const PackResult& result, const std::string& textureName);

}  // namespace tools
