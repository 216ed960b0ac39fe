// Rasterises SVG pictures by running rsvg-convert (from librsvg2-bin).
#pragma once

#include <string>

#include "common/Bitmap.h"

namespace tools {

struct SvgOptions {
    std::string converter = "rsvg-convert";  // program name or path
    double scale = 1.0;                      // zoom applied to the picture's own size
    int width = 0;                           // when both are set, the exact output size
    int height = 0;
};

// Picture files ending in .png are read as they are (scaled pictures are not
// supported for them); everything else goes through the converter.
Bitmap rasterise(const std::string& path, const SvgOptions& options, std::string& error);

}  // namespace tools
