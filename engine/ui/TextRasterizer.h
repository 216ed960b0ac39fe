#pragma once
// TrueType text drawn into RGBA pixels: the game font found through fontconfig
// (or a font file from the resources), sizes, colours, an outline, alignment and
// wrapping to a width.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    // A font file (".ttf"/".otf", looked up in the resources) or a fontconfig
    // pattern such as "Quicksand:bold"; empty = the game font.
    std::string fontName;
    float fontSize = 24;
    Color4B color{255, 255, 255, 255};
    int outlineSize = 0;  // in design units
    Color4B outlineColor{91, 58, 41, 255};
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    // 0 = one line per "\n"; otherwise lines wrap at this width.
    float wrapWidth = 0;
    // 0 x 0 = the box fits the text; otherwise the text is aligned inside this box.
    Size boxSize;
};

struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, straight alpha
};

// Draws `utf8` at `pixelScale` pixels per design unit. False (and a log line the
// first time for a font) when the font cannot be opened; empty text gives an
// empty bitmap and true.
bool rasterizeText(const std::string& utf8, const TextStyle& style, float pixelScale,
                   TextBitmap& out);

// Width and height in design units that rasterizeText would cover.
Size measureText(const std::string& utf8, const TextStyle& style);

// The font file fontconfig picks for a pattern ("" when none).
std::string findFontFile(const std::string& pattern);

// The font used when a style names none: Quicksand Bold, else DejaVu Sans Bold.
const std::string& defaultFontFile();

// Pixels per design unit that labels render at, so text stays crisp on big
// screens. By default (or after setting 0) it follows the window's scale, never
// below 1; labels made before a change keep their pixels until their next change.
void setTextPixelScale(float scale);
float textPixelScale();

}  // namespace engine
