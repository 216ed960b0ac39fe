// Renders glyphs of a TrueType font with a fill, an optional vertical fill
// gradient, an outline and a drop shadow, using stb_truetype's distance fields.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/Bitmap.h"

namespace tools {

using Rgb = std::array<uint8_t, 3>;

struct GlyphStyle {
    float pixelHeight = 30;  // ascent to descent, in pixels
    Rgb fillTop{255, 255, 255};
    Rgb fillBottom{255, 255, 255};
    float outline = 0;  // outline width in pixels
    Rgb outlineColour{0x5B, 0x3A, 0x29};
    int shadow = 0;  // the outline repeated this many pixels lower
    float shadowAlpha = 0.45f;
};

struct Glyph {
    int codepoint = 0;
    Bitmap picture;  // 1 x 1 and transparent for a blank glyph (a space)
    bool blank = false;
    int xoffset = 0;  // from the pen to the picture's left edge
    int yoffset = 0;  // from the top of the line to the picture's top edge
    int xadvance = 0;
};

class GlyphRenderer {
  public:
    bool load(const std::string& fontPath, const GlyphStyle& style, std::string& error);

    bool hasGlyph(int codepoint) const;
    Glyph render(int codepoint) const;
    int lineHeight() const;  // including outline and shadow
    int base() const;        // from the top of the line to the baseline
    int kerning(int first, int second) const;

  private:
    std::vector<unsigned char> m_data;
    std::vector<unsigned char> m_info;  // stbtt_fontinfo storage
    GlyphStyle m_style;
    float m_scale = 1;
    int m_ascent = 0, m_descent = 0, m_lineGap = 0;
};

bool parseColour(const std::string& text, Rgb& out);

}  // namespace tools
