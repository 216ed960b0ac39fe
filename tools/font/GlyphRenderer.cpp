/*
 * Draws single characters of a TrueType font as small pictures with an outline, a drop shadow and
 * a vertical colour gradient, along with the metrics for placing them. load() has to succeed
 * first, as it sets the font data, style and scale that the other methods read. render() takes a
 * signed distance field from stb_truetype and cuts shadow, outline and fill out of it at different
 * distances, then trims the result. The metrics allow for the outline, so drawn text lines up with
 * the pictures.
 */
#include "font/GlyphRenderer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace tools {
namespace {

const stbtt_fontinfo* info(const std::vector<unsigned char>& storage) {
    return reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

// Porter-Duff "over" of a straight-alpha colour onto a straight-alpha pixel.
void blendOver(uint8_t* dst, const Rgb& c, float a) {
    // Also keeps outA above zero for the division below. Half-covering 200 over 100 at alpha 0.5
    // gives outA 0.75 and (100 + 25) / 0.75, about 167.
    if (a <= 0) return;
    float da = dst[3] / 255.0f;
    float outA = a + da * (1 - a);
    for (int i = 0; i < 3; ++i) {
        float v = (c[size_t(i)] * a + dst[i] * da * (1 - a)) / outA;
        dst[i] = uint8_t(std::clamp(std::lround(v), 0L, 255L));
    }
    dst[3] = uint8_t(std::clamp(std::lround(outA * 255), 0L, 255L));
}

}  // namespace

bool parseColour(const std::string& text, Rgb& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (size_t i = 0; i < 3; ++i) {
        std::string part = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        long v = std::strtol(part.c_str(), &end, 16);
        if (*end != '\0' || part.size() != 2) return false;
        out[i] = uint8_t(v);
    }
    return true;
}

bool GlyphRenderer::load(const std::string& fontPath, const GlyphStyle& style, std::string& error) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        error = "cannot open font " + fontPath;
        return false;
    }
    // stb_truetype keeps a pointer into these bytes, so they must stay unchanged for as long as
    // m_info is used.
    m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_info.assign(sizeof(stbtt_fontinfo), 0);
    auto* fi = reinterpret_cast<stbtt_fontinfo*>(m_info.data());
    int offset = m_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(m_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(fi, m_data.data(), offset)) {
        error = "not a TrueType font: " + fontPath;
        return false;
    }
    m_style = style;
    m_scale = stbtt_ScaleForPixelHeight(fi, style.pixelHeight);
    stbtt_GetFontVMetrics(fi, &m_ascent, &m_descent, &m_lineGap);
    return true;
}

bool GlyphRenderer::hasGlyph(int codepoint) const {
    // Index 0 is the font's "missing character" glyph.
    return stbtt_FindGlyphIndex(info(m_info), codepoint) != 0;
}

int GlyphRenderer::base() const {
    return int(std::lround(m_ascent * m_scale + m_style.outline));
}

int GlyphRenderer::lineHeight() const {
    // The descent is negative below the baseline, so subtracting it adds height. The outline
    // counts at top and bottom, the shadow only below.
    return int(std::lround((m_ascent - m_descent) * m_scale + 2 * m_style.outline)) +
           m_style.shadow;
}

int GlyphRenderer::kerning(int first, int second) const {
    return int(std::lround(stbtt_GetCodepointKernAdvance(info(m_info), first, second) * m_scale));
}

Glyph GlyphRenderer::render(int codepoint) const {
    const stbtt_fontinfo* fi = info(m_info);
    Glyph g;
    g.codepoint = codepoint;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(fi, codepoint, &advance, &lsb);
    g.xadvance = int(std::lround(advance * m_scale + m_style.outline));

    // Distance field: 128 on the edge, rising inwards by `distScale` per pixel.
    const int pad = int(std::ceil(m_style.outline)) + 2;
    // Scaled so that the field does not reach 0 within the padding. An outline of 2.5 gives pad 5
    // and 20 steps a pixel, so 5 pixels outside the edge still reads 28.
    const float distScale = 120.0f / float(pad + 1);
    int w = 0, h = 0, x0 = 0, y0 = 0;
    unsigned char* sdf =
        stbtt_GetCodepointSDF(fi, m_scale, codepoint, pad, 128, distScale, &w, &h, &x0, &y0);
    if (!sdf) {  // nothing to draw: a space
        g.picture = Bitmap(1, 1);
        g.blank = true;
        return g;
    }
    const int shadow = m_style.shadow;
    Bitmap pic(w, h + shadow);
    // Points outside the field count as far away, so the extra shadow rows get no outline or fill.
    auto distanceAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return -1e6f;
        return (float(sdf[y * w + x]) - 128.0f) / distScale;  // pixels, positive inside
    };
    for (int y = 0; y < h + shadow; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = pic.at(x, y);
            // Painted from back to front: shadow, outline, fill. The shadow is the outlined shape
            // moved down by `shadow` rows.
            if (shadow > 0) {
                float d = distanceAt(x, y - shadow);
                float a = std::clamp(d + m_style.outline + 0.5f, 0.0f, 1.0f);
                blendOver(p, m_style.outlineColour, a * m_style.shadowAlpha);
            }
            float d = distanceAt(x, y);
            if (m_style.outline > 0)
                blendOver(p, m_style.outlineColour,
                          std::clamp(d + m_style.outline + 0.5f, 0.0f, 1.0f));
            float t = h > 1 ? float(y) / float(h - 1) : 0;
            Rgb fill;
            for (size_t i = 0; i < 3; ++i)
                fill[i] =
                    uint8_t(std::lround(m_style.fillTop[i] * (1 - t) + m_style.fillBottom[i] * t));
            // The half pixel softens the edge: coverage is 0.5 on the outline of the letter, 1
            // from half a pixel inside and 0 from half a pixel outside.
            blendOver(p, fill, std::clamp(d + 0.5f, 0.0f, 1.0f));
        }
    }
    stbtt_FreeSDF(sdf, nullptr);
    // The distance field is padded generously; keep only what is drawn.
    TrimRect r = findOpaqueRect(pic);
    g.picture = crop(pic, r);
    // Trimming moved the picture's corner by r, so the offsets move along. yoffset counts from the
    // top of the line: base 20, y0 -17 and r.y 3 give 6.
    g.xoffset = x0 + r.x + int(std::lround(m_style.outline));
    g.yoffset = base() + y0 + r.y;
    return g;
}

}  // namespace tools
