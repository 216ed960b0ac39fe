/*
 * Finds font files and turns UTF-8 text into RGBA pixels. Measuring and drawing share one pass,
 * layoutText, which resolves and opens the fonts, breaks the lines and sizes the canvas.
 * measureText stops there at scale 1, while rasterizeText goes on to render each line through
 * SDL_ttf and blend it into the bitmap. The open fonts, the logged font problems, the default font
 * path and the pixel scale live for the whole program and are shared by all callers.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef WOOF_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

float g_pixelScale = 0;  // 0 = follow the window

bool ensureTtf() {
    // The static initialiser runs once, so a failed start is logged once and remembered: later
    // calls return false without another try.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log("text: SDL_ttf could not start: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

bool endsWithFontExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Log each unusable font once, not once per label.
void logFontProblemOnce(const std::string& name, const char* why) {
    static std::set<std::string> logged;
    if (logged.insert(name).second) log("text: font %s %s", name.c_str(), why);
}

// An empty name takes the default font, a name ending like "A.TTF" is looked up in the resources,
// and the rest, such as "Quicksand:bold", goes to findFontFile. An empty result makes layoutText
// fail.
std::string resolveFontPath(const std::string& fontName) {
    if (fontName.empty()) return defaultFontFile();
    if (endsWithFontExtension(fontName)) {
        std::string full = FileUtils::instance().fullPathFor(fontName);
        if (full.empty()) logFontProblemOnce(fontName, "is missing");
        return full;
    }
    std::string file = findFontFile(fontName);
    if (file.empty()) logFontProblemOnce(fontName, "matches no installed font");
    return file;
}

// Open fonts by file, size and outline; closed (and SDL_ttf and fontconfig shut
// down) when the program ends.
struct FontCache {
    std::map<std::string, TTF_Font*> fonts;
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        // The fonts are closed first, because closing one after TTF_Quit would use a library that
        // has already shut down.
        if (TTF_WasInit()) TTF_Quit();
#ifndef WOOF_NO_FONTCONFIG
        FcFini();
#endif
    }
};

// Returned fonts belong to the cache, so callers must not close them. The outline is part of the
// key because TTF_SetFontOutline changes the font object itself: a file at 24 pixels with an
// outline of 2 is kept as "path|24|2", beside the plain "path|24|0".
TTF_Font* openFont(const std::string& path, int pixelSize, int outline) {
    static FontCache cache;
    auto& fonts = cache.fonts;
    std::string key = path + "|" + std::to_string(pixelSize) + "|" + std::to_string(outline);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        logFontProblemOnce(path, "cannot be opened");
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts[key] = font;  // a failure is remembered too
    return font;
}

// Byte length of the UTF-8 sequence starting with `lead`.
size_t utf8Length(unsigned char lead) {
    // The high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray continuation byte
    // such as 0x80 counts as one, so a loop over malformed text still moves forward.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

int textWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

void trimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Splits at "\n" and, with a width, between words (inside a word that alone is too wide).
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass handles one paragraph and adds at least one line: "" gives one empty line, and
    // "a\n" gives "a" and "".
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                // Next token: a word with its following spaces, or one multi-byte character.
                size_t j = i;
                // A multi-byte character is a token of its own, so text written without spaces can
                // still break between characters.
                if (static_cast<unsigned char>(para[i]) >= 0x80) {
                    j = i + utf8Length(static_cast<unsigned char>(para[i]));
                } else {
                    while (j < para.size() && para[j] != ' ' &&
                           static_cast<unsigned char>(para[j]) < 0x80)
                        ++j;
                    while (j < para.size() && para[j] == ' ') ++j;
                }
                // A sequence cut short at the end of the paragraph would otherwise put j past it.
                j = std::min(j, para.size());
                std::string token = para.substr(i, j - i);
                std::string trial = line + token;
                std::string trimmed = trial;
                trimRight(trimmed);
                // Trailing spaces are not measured, so a word that just fits is not pushed down by
                // the space after it. An empty line takes its token at any width and leaves the
                // cutting to the loop below.
                if (line.empty() || textWidth(font, trimmed) <= maxWidth) {
                    line = trial;
                } else {
                    trimRight(line);
                    lines.push_back(line);
                    line = token;
                }
                // A single token wider than the line is cut character by character.
                std::string t = line;
                trimRight(t);
                // Each round moves the longest prefix that fits, but at least one character, to a
                // finished line. With characters 10 pixels wide and a limit of 35, "abcdefgh"
                // gives "abc" and "def", and "gh" stays in line for the next tokens to join.
                while (textWidth(font, t) > maxWidth && t.size() > 1) {
                    size_t cut = 0, k = 0;
                    while (k < t.size()) {
                        size_t n = utf8Length(static_cast<unsigned char>(t[k]));
                        if (cut > 0 && textWidth(font, t.substr(0, k + n)) > maxWidth) break;
                        k += n;
                        cut = k;
                    }
                    // A single multi-byte character wider than the limit cannot be cut, so it
                    // stays whole and overhangs.
                    if (cut == 0 || cut >= t.size()) break;
                    lines.push_back(t.substr(0, cut));
                    // t is line without its trailing spaces, so the same offset is valid in line,
                    // which keeps those spaces for the next word.
                    line = line.substr(cut);
                    t = line;
                    trimRight(t);
                }
                i = j;
            }
            trimRight(line);
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Filled by layoutText, in pixels. The fonts are borrowed from openFont's cache. Entries in widths
// match those in lines and leave out the outline, while the block sizes include it on both sides.
struct TextLayout {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;
    int outlinePx = 0;
    int lineSkip = 0;
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0, height = 0;  // canvas in pixels
    int blockWidth = 0, blockHeight = 0;
};

bool layoutText(const std::string& utf8, const TextStyle& style, float scale, TextLayout& out) {
    if (!ensureTtf()) return false;
    std::string path = resolveFontPath(style.fontName);
    if (path.empty()) return false;
    // A size of 24 at scale 1.5 opens at 36 pixels. The clamp comes before scaling, so the pixel
    // size itself can pass 512.
    int px = std::max(1, int(std::lround(std::clamp(style.fontSize, 1.0f, 512.0f) * scale)));
    out.outlinePx =
        style.outlineSize > 0 ? std::max(1, int(std::lround(style.outlineSize * scale))) : 0;
    out.fill = openFont(path, px, 0);
    if (!out.fill) return false;
    if (out.outlinePx > 0) {
        out.outline = openFont(path, px, out.outlinePx);
        // Without its outline font the text is still drawn, and no room is kept for the missing
        // edge.
        if (!out.outline) out.outlinePx = 0;
    }
    out.lineSkip = TTF_FontLineSkip(out.fill);
    // The outline needs room on both sides: a wrap width of 200 at scale 2 with a 3 pixel outline
    // leaves 394 pixels for the text.
    int wrap = style.wrapWidth > 0 ? int(style.wrapWidth * scale) - 2 * out.outlinePx : 0;
    // breakLines reads 0 or less as no wrapping, so a very narrow width must stay at 1 or more.
    if (style.wrapWidth > 0) wrap = std::max(wrap, 1);
    out.lines = breakLines(out.fill, utf8, wrap);
    int maxW = 0;
    for (const auto& l : out.lines) {
        out.widths.push_back(textWidth(out.fill, l));
        maxW = std::max(maxW, out.widths.back());
    }
    out.blockWidth = maxW + 2 * out.outlinePx;
    out.blockHeight = int(out.lines.size()) * out.lineSkip + 2 * out.outlinePx;
    // A box with both sides set fixes the canvas, even if the text is larger. A wrap width alone
    // keeps the canvas at least that wide, which leaves alignment some room. Otherwise, also for a
    // box with a width but no height, the canvas fits the text.
    if (style.boxSize.width > 0 && style.boxSize.height > 0) {
        out.width = int(std::ceil(style.boxSize.width * scale));
        out.height = int(std::ceil(style.boxSize.height * scale));
    } else if (style.wrapWidth > 0 && style.boxSize.width <= 0) {
        out.width = std::max(out.blockWidth, int(std::ceil(style.wrapWidth * scale)));
        out.height = out.blockHeight;
    } else {
        out.width = out.blockWidth;
        out.height = out.blockHeight;
    }
    // Empty text still has one line, and perhaps a box, so its canvas is set to zero here.
    if (utf8.empty()) out.width = out.height = 0;
    return true;
}

// Source-over of a straight-alpha RGBA surface into the canvas at (x, y).
void blendSurface(SDL_Surface* surface, int x, int y, TextBitmap& out) {
    // The conversion gives a known R, G, B, A byte order. The converted copy is freed here, while
    // the caller keeps ownership of surface.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int sy = 0; sy < rgba->h; ++sy) {
        int dy = y + sy;
        // Rows and columns outside the canvas are skipped, so text larger than its box is clipped
        // instead of written past the buffer.
        if (dy < 0 || dy >= out.height) continue;
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch;
        for (int sx = 0; sx < rgba->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= out.width) continue;
            const uint8_t* s = src + sx * 4;
            uint8_t* d = &out.rgba[(size_t(dy) * out.width + dx) * 4];
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            float oa = sa + da * (1 - sa);
            // Two fully transparent pixels would make the division by oa below a division by zero.
            // That division keeps the colour straight: white at alpha 128 over opaque black gives
            // 128 grey with alpha 255.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = uint8_t(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

void setTextPixelScale(float scale) {
    g_pixelScale = scale > 0 ? std::clamp(scale, 0.25f, 8.0f) : 0;
}

float textPixelScale() {
    if (g_pixelScale > 0) return g_pixelScale;
    // Unless told otherwise, as many pixels per unit as the window shows (at least one).
    float s = Director::getInstance()->getScaleX();
    // std::clamp passes NaN through, so a scale that is not finite becomes 1 first.
    return std::isfinite(s) ? std::clamp(s, 1.0f, 4.0f) : 1.0f;
}

#ifdef WOOF_NO_FONTCONFIG
// Builds without fontconfig (the browser) have no installed fonts: every pattern
// answers the words font the content build copies into the resources.
std::string findFontFile(const std::string& pattern) {
    (void)pattern;
    return FileUtils::instance().fullPathFor("Fonts/GameFont.ttf");
}

const std::string& defaultFontFile() {
    static const std::string file = [] {
        std::string f = findFontFile("");
        if (f.empty()) log("text: Fonts/GameFont.ttf is missing from the resources");
        return f;
    }();
    return file;
}

#else
std::string findFontFile(const std::string& pattern) {
    std::string result;
    if (!FcInit()) return result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return result;
    // Both substitutions must come before the match: they apply the configured font rules and fill
    // in what the pattern leaves out.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        // file points into match, so the path is copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return result;
}

const std::string& defaultFontFile() {
    static const std::string file = [] {
        // fontconfig always answers with something; prefer the font whose family we asked for.
        for (const char* family : {"Quicksand", "DejaVu Sans"}) {
            std::string f = findFontFile(std::string(family) + ":bold");
            std::string lower = f;
            for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            std::string want = family;
            for (auto& c : want) c = char(std::tolower(static_cast<unsigned char>(c)));
            // File names often drop the spaces of the family: "DejaVu Sans" becomes "dejavusans",
            // which is found in "DejaVuSans-Bold.ttf" once both are lowercase.
            want.erase(std::remove(want.begin(), want.end(), ' '), want.end());
            if (!f.empty() && lower.find(want) != std::string::npos) return f;
        }
        std::string any = findFontFile("sans:bold");
        if (any.empty()) log("text: no font found through fontconfig");
        return any;
    }();
    return file;
}
#endif

Size measureText(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    // At scale 1 a pixel is a design unit. Without a usable font the size is zero.
    if (!layoutText(utf8, style, 1.0f, layout)) return Size();
    return Size(float(layout.width), float(layout.height));
}

bool rasterizeText(const std::string& utf8, const TextStyle& style, float pixelScale,
                   TextBitmap& out) {
    out = TextBitmap();
    TextLayout layout;
    if (!layoutText(utf8, style, pixelScale, layout)) return false;
    if (layout.width <= 0 || layout.height <= 0) return true;
    out.width = layout.width;
    out.height = layout.height;
    // Zero bytes are fully transparent, the empty canvas that blendSurface builds on.
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);

    int top = 0;
    switch (style.vAlign) {
        case TextVAlign::Top:
            top = 0;
            break;
        case TextVAlign::Center:
            // Negative when the text is taller than the box: a block of 140 in a height of 100
            // starts at -20 and loses 20 pixels at each end.
            top = (out.height - layout.blockHeight) / 2;
            break;
        case TextVAlign::Bottom:
            top = out.height - layout.blockHeight;
            break;
    }
    SDL_Color fill{style.color.r, style.color.g, style.color.b, style.color.a};
    SDL_Color edge{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                   style.outlineColor.a};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        // A blank line still takes up its height, since y comes from the index.
        if (line.empty()) continue;
        int lineW = layout.widths[i] + 2 * layout.outlinePx;
        int x = 0;
        switch (style.hAlign) {
            case TextHAlign::Left:
                x = 0;
                break;
            case TextHAlign::Center:
                x = (out.width - lineW) / 2;
                break;
            case TextHAlign::Right:
                x = out.width - lineW;
                break;
        }
        int y = top + int(i) * layout.lineSkip;
        // The edge is drawn first and the fill over it. The outlined surface is larger by
        // outlinePx on each side, so the fill moves in by that much to sit centred.
        if (layout.outline) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(layout.outline, line.c_str(), edge)) {
                blendSurface(s, x, y, out);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(layout.fill, line.c_str(), fill)) {
            blendSurface(s, x + layout.outlinePx, y + layout.outlinePx, out);
            SDL_FreeSurface(s);
        }
    }
    return true;
}

}  // namespace engine
