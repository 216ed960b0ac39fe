// woof_image: one SVG picture to a PNG (kept transparent) or a JPEG (flattened
// over a background colour). See tools/README.md.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/Args.h"
#include "common/Svg.h"

using namespace tools;

namespace {

const char* kTool = "woof_image";

// The size test comes first because the subtraction would wrap round for a text shorter than the
// suffix. The comparison is case-sensitive, so ".PNG" does not match ".png".
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads three pairs of hex digits: "#BFE6FF" gives 191, 230, 255. On false, rgb may already be
// partly overwritten, so the caller must not go on with it.
bool parseHexColour(const std::string& text, uint8_t rgb[3]) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        std::string part = text.substr(1 + size_t(i) * 2, 2);
        char* end = nullptr;
        long v = std::strtol(part.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so anything but the terminator here
        // means that the pair was not all digits.
        if (*end != '\0') return false;
        rgb[i] = uint8_t(v);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args(argc, argv, {"width", "height", "scale", "quality", "background", "converter"},
              {"help"});
    if (!args.ok()) return fail(kTool, args.error());
    if (args.has("help") || args.positional().size() != 2) {
        std::fprintf(stderr,
                     "usage: woof_image [--width W --height H | --scale S] [--quality 1..100]\n"
                     "                  [--background #RRGGBB] [--converter rsvg-convert]\n"
                     "                  INPUT.svg OUTPUT.png|OUTPUT.jpg\n");
        return 2;
    }
    const std::string& input = args.positional()[0];
    const std::string& output = args.positional()[1];
    SvgOptions svg;
    svg.converter = args.get("converter", "rsvg-convert");
    svg.width = int(args.number("width", 0));
    svg.height = int(args.number("height", 0));
    svg.scale = args.number("scale", 1.0);
    int quality = int(args.number("quality", 90));
    // Asked a second time, after the number() calls, so that a value they reject is reported
    // before the range tests use it.
    if (!args.ok()) return fail(kTool, args.error());
    // Zero stands for "not given", so the two sizes must be both set or both left out. A negative
    // one beside a missing one passes here and is caught by the next test.
    if ((svg.width > 0) != (svg.height > 0)) return fail(kTool, "give both --width and --height");
    if (svg.width < 0 || svg.height < 0 || svg.width > 8192 || svg.height > 8192)
        return fail(kTool, "--width and --height must lie in [1, 8192]");
    if (svg.scale <= 0 || svg.scale > 16) return fail(kTool, "--scale must lie in (0, 16]");
    // White unless --background is given, and used only for JPEG output.
    uint8_t background[3] = {255, 255, 255};
    if (args.has("background") && !parseHexColour(args.get("background"), background))
        return fail(kTool, "--background needs a colour like #BFE6FF");

    std::string error;
    Bitmap picture = rasterise(input, svg, error);
    // An empty picture is how a failed rasterise shows itself.
    if (picture.empty()) return fail(kTool, error);
    // Stays false for an unknown ending, so that case leaves through the same final return as a
    // failed save.
    bool ok = false;
    if (endsWith(output, ".jpg") || endsWith(output, ".jpeg"))
        ok = saveJpeg(picture, output, quality, background, error);
    else if (endsWith(output, ".png"))
        ok = savePng(picture, output, error);
    else
        error = "the output must end in .png or .jpg: " + output;
    return ok ? 0 : fail(kTool, error);
}
