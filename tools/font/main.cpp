// woof_font: a font description (JSON) to a bitmap font (BMFont text .fnt + .png)
// or to a char-map atlas (fixed cells in one row, .png + .plist). See tools/README.md.
#include <fontconfig/fontconfig.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/Args.h"
#include "font/GlyphRenderer.h"
#include "pack/Packer.h"

using namespace tools;

namespace {

// Prefix passed to fail() and printed in the warning and the charmap summary, so the output names
// the tool that wrote it.
const char* kTool = "woof_font";

std::string lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of a non-ASCII family name would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Asks fontconfig for a pattern such as "Quicksand:bold". Fills the file and the
// family it matched; true when that family is the one asked for.
bool matchFont(const std::string& pattern, std::string& file, std::string& family) {
    // The parsed pattern belongs to this function, so each path after the null check has to reach
    // the FcPatternDestroy below.
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return false;
    // Both substitutions must run before the match: they add the configured rules and the default
    // values that FcFontMatch expects in a pattern. A null configuration means the current one,
    // which main sets up with FcInit.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // FcFontMatch returns the closest font it can find, not just an exact one, so a result alone
    // doesn't show that the wanted family is installed. The family comparison below decides that.
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    bool exact = false;
    if (match) {
        FcChar8* f = nullptr;
        FcChar8* fam = nullptr;
        // The returned strings point into the match pattern, so they are copied into file and
        // family before that pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) file = (const char*)f;
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
            family = (const char*)fam;
        // Only the text before the first colon is compared: "Quicksand:bold" gives "quicksand".
        // Without a colon, find returns npos and substr takes the whole pattern.
        std::string wanted = lower(pattern.substr(0, pattern.find(':')));
        // On false, file and family still hold the nearest match. The caller relies on this to go
        // on with a substitute font.
        exact = !file.empty() && lower(family) == wanted;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return exact;
}

// Decodes UTF-8 into code points; false on a malformed sequence.
bool decodeUtf8(const std::string& s, std::vector<int>& out) {
    // The index moves on by whole sequences at the end of the body, so it stands on a lead byte at
    // the start of each round.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte (0x80 to 0xBF) in this place matches none of the cases and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text is refused here, before the inner loop could
        // read past it. Code points decoded earlier stay in out.
        if (len == 0 || i + size_t(len) > s.size()) return false;
        // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
        // the times sign, C3 97, this gives 3, and the loop then makes (3 << 6) | 0x17 = 0xD7.
        int cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + size_t(k)];
            if ((cc >> 6) != 2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return true;
}

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// Checks the whole description, finds and loads the font and confirms that the glyphs exist before
// it renders anything. Only then does it split into the charmap branch, which returns on its own,
// and the bitmap font branch.
int main(int argc, char** argv) {
    Args args(argc, argv, {"output", "font-file"}, {"help"});
    if (!args.ok()) return fail(kTool, args.error());
    if (args.has("help") || args.positional().size() != 1 || !args.has("output")) {
        std::fprintf(stderr,
                     "usage: woof_font --output OUT/NAME [--font-file FILE.ttf] NAME.json\n"
                     "writes OUT/NAME.fnt + OUT/NAME.png (kind \"bmfont\") or\n"
                     "OUT/NAME.png + OUT/NAME.plist (kind \"charmap\")\n");
        return 2;
    }
    const std::string& descPath = args.positional()[0];
    const std::string output = args.get("output");
    const std::string name = baseName(output);

    std::string text, error;
    if (!readTextFile(descPath, text, error)) return fail(kTool, error);
    Json::Value desc;
    Json::CharReaderBuilder builder;
    std::istringstream textStream(text);
    std::string parseErrors;
    // The isObject test matters beyond the message: the lookups by key below need an object, and
    // jsoncpp refuses a string key on an array or a number.
    if (!Json::parseFromStream(builder, textStream, &desc, &parseErrors) || !desc.isObject())
        return fail(kTool, descPath + ": not a JSON object: " + parseErrors);

    // A missing key and a value of another type both give the fallback, without an error.
    auto str = [&](const char* key, const std::string& fallback) {
        const Json::Value& v = desc[key];
        return v.isString() ? v.asString() : fallback;
    };
    // Clears ok on a bad value but never sets it, so several calls can share one flag that is
    // tested once after them. If more than one fails, error holds the last message. A missing or
    // null value returns the fallback without a range test.
    auto num = [&](const char* key, double fallback, double lo, double hi, bool& ok) {
        const Json::Value& v = desc[key];
        if (v.isNull()) return fallback;
        if (!v.isNumeric() || v.asDouble() < lo || v.asDouble() > hi) {
            ok = false;
            error = std::string("\"") + key + "\" must be a number in [" + std::to_string(lo) +
                    ", " + std::to_string(hi) + "]";
            return fallback;
        }
        return v.asDouble();
    };

    const std::string kind = str("kind", "bmfont");
    if (kind != "bmfont" && kind != "charmap")
        return fail(kTool, descPath + ": \"kind\" must be \"bmfont\" or \"charmap\"");

    GlyphStyle style;
    bool ok = true;
    style.pixelHeight = float(num("size", 30, 4, 512, ok));
    style.outline = float(num("outline", 0, 0, 32, ok));
    // The conversion to int drops the fraction, so 2.7 becomes 2. Size and outline keep theirs.
    style.shadow = int(num("shadow", 0, 0, 32, ok));
    // Used in both kinds: as extra width in a charmap cell without "cellWidth", and as the
    // packer's padding in a bitmap font.
    int spacing = int(num("spacing", 2, 0, 32, ok));
    if (!ok) return fail(kTool, descPath + ": " + error);
    // fillBottom falls back to fill, so a description with one colour gets the same value at both
    // ends and no visible gradient.
    if (!parseColour(str("fill", "#FFFFFF"), style.fillTop) ||
        !parseColour(str("fillBottom", str("fill", "#FFFFFF")), style.fillBottom) ||
        !parseColour(str("outlineColour", "#5B3A29"), style.outlineColour))
        return fail(kTool, descPath + ": colours are written #RRGGBB");

    std::vector<int> chars;
    // Rejecting an empty list here is what allows chars.front() to be used later.
    if (!decodeUtf8(str("chars", ""), chars) || chars.empty())
        return fail(kTool, descPath + ": \"chars\" must be a non-empty UTF-8 text");

    std::string fontFile = args.get("font-file");
    std::string family = "";
    // An explicit font file skips fontconfig altogether, so neither "font" nor "fallback" is read.
    if (fontFile.empty()) {
        if (!FcInit()) return fail(kTool, "fontconfig cannot start");
        std::string pattern = str("font", "Quicksand:bold");
        std::string fallback = str("fallback", "DejaVu Sans:bold");
        // A failed exact match may still have filled fontFile with a near match, and the second
        // call overwrites it with the result for the fallback. An exact fallback is used without a
        // warning. If neither is exact, the nearest font is used with a warning, and the run stops
        // only when both searches left no file at all.
        if (!matchFont(pattern, fontFile, family)) {
            std::string wantedFile = fontFile;
            if (!matchFont(fallback, fontFile, family)) {
                if (wantedFile.empty() && fontFile.empty())
                    return fail(kTool, "no font found for " + pattern + " or " + fallback);
                std::fprintf(stderr, "%s: warning: neither %s nor %s is installed; using %s\n",
                             kTool, pattern.c_str(), fallback.c_str(), family.c_str());
            }
        }
    } else {
        // With no fontconfig result to ask, the file's own name without its extension serves as
        // the family in messages and in the "face" field.
        family = stripExtension(baseName(fontFile));
    }
    // "draw": {"/": "\u00d7"} fills a character's cell with another glyph, so a
    // char map can keep its consecutive cells and still show a times sign.
    std::map<int, int> drawn;
    const Json::Value& draw = desc["draw"];
    if (!draw.isNull()) {
        if (!draw.isObject()) return fail(kTool, descPath + ": \"draw\" must be an object");
        for (const std::string& key : draw.getMemberNames()) {
            std::vector<int> from, to;
            const Json::Value& v = draw[key];
            // Both sides are decoded first and then counted, so one character may be several bytes
            // long but must be exactly one code point.
            if (!decodeUtf8(key, from) || from.size() != 1 || !v.isString() ||
                !decodeUtf8(v.asString(), to) || to.size() != 1)
                return fail(kTool, descPath + ": \"draw\" maps one character to one character");
            drawn[from[0]] = to[0];
        }
    }
    // Gives the code point to draw for a character, or the character itself when it has no entry.
    // The lookup is a single step: a replacement is not looked up again.
    auto glyphFor = [&](int cp) {
        auto it = drawn.find(cp);
        return it == drawn.end() ? cp : it->second;
    };
    GlyphRenderer renderer;
    if (!renderer.load(fontFile, style, error)) return fail(kTool, error);
    // The test is made on the glyph that will be drawn, so a character the font lacks is accepted
    // if "draw" maps it to one the font has. A space needs no glyph.
    for (int cp : chars)
        if (cp != ' ' && !renderer.hasGlyph(glyphFor(cp)))
            return fail(kTool, descPath + ": the font " + family + " has no glyph for U+" +
                                   std::to_string(glyphFor(cp)));

    // The plist stores only the first character's code, so a reader finds a cell as code minus
    // firstChar. A gap or a repeat would shift the cells after it. "0123456789:" passes because
    // its codes run from 48 to 58.
    if (kind == "charmap") {
        // One row of equal cells for consecutive characters, as atlas labels expect.
        for (size_t i = 1; i < chars.size(); ++i)
            if (chars[i] != chars[i - 1] + 1)
                return fail(
                    kTool,
                    descPath + ": a charmap needs consecutive characters (e.g. \"0123456789:\")");
        std::vector<Glyph> glyphs;
        int cellW = 0;
        for (int cp : chars) {
            glyphs.push_back(renderer.render(glyphFor(cp)));
            cellW = std::max(cellW, glyphs.back().picture.width);
        }
        // Spacing widens only the automatic cell; the test of "cellWidth" takes it off again. With
        // a widest glyph of 18 and spacing 2 the cell is 20, while a "cellWidth" of 18 is accepted
        // and 17 refused.
        cellW += spacing;
        int cellH = renderer.lineHeight();
        bool okCell = true;
        // Zero, the default, means that the size is worked out from the glyphs.
        int fixedW = int(num("cellWidth", 0, 0, 512, okCell));
        int fixedH = int(num("cellHeight", 0, 0, 512, okCell));
        if (!okCell) return fail(kTool, descPath + ": " + error);
        if (fixedW > 0) {
            if (fixedW < cellW - spacing)
                return fail(kTool, descPath + ": glyphs need cells " +
                                       std::to_string(cellW - spacing) +
                                       " wide, more than \"cellWidth\"");
            cellW = fixedW;
        }
        if (fixedH > 0) {
            if (fixedH < cellH)
                return fail(kTool, descPath + ": glyphs need cells " + std::to_string(cellH) +
                                       " high, more than \"cellHeight\"");
            cellH = fixedH;
        }
        Bitmap page(cellW * int(glyphs.size()), cellH);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            // A blank glyph is not drawn but keeps its cell, so the characters after it stay at
            // their index.
            if (g.blank) continue;
            // Centres the picture in its cell, with an odd pixel left over on the right. For cell
            // 3 of width 20 and a picture 15 wide, x is 60 + 2 = 62.
            int x = int(i) * cellW + (cellW - g.picture.width) / 2;
            // A cell higher than the line moves the glyphs down by half the extra: with a line of
            // 36 in a cell of 40, by 2. All glyphs move equally, so they keep a common baseline; a
            // negative result is raised to 0 when drawn.
            int y = g.yoffset + (cellH - renderer.lineHeight()) / 2;
            blitExtruded(page, g.picture, x, std::max(0, y), 0);
        }
        std::ostringstream plist;
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n<dict>\n"
              << "  <key>version</key>\n  <integer>1</integer>\n"
              << "  <key>textureFilename</key>\n  <string>" << name << ".png</string>\n"
              << "  <key>itemWidth</key>\n  <integer>" << cellW << "</integer>\n"
              << "  <key>itemHeight</key>\n  <integer>" << cellH << "</integer>\n"
              << "  <key>firstChar</key>\n  <integer>" << chars.front() << "</integer>\n"
              << "</dict>\n</plist>\n";
        if (!savePng(page, output + ".png", error)) return fail(kTool, error);
        if (!writeTextFile(output + ".plist", plist.str(), error)) return fail(kTool, error);
        // A first character outside ASCII does not fit the %c format and is shown as a question
        // mark.
        std::printf("%s: %s cells %d x %d, first char '%c'\n", kTool, name.c_str(), cellW, cellH,
                    chars.front() < 128 ? char(chars.front()) : '?');
        return 0;
    }

    // Bitmap font: glyphs packed on one page, described in BMFont text format.
    std::vector<PackInput> inputs;
    // glyphs, inputs and packed.frames share one index. The output loop depends on this, as the
    // packer returns its frames in input order.
    std::vector<Glyph> glyphs;
    for (int cp : chars) {
        glyphs.push_back(renderer.render(glyphFor(cp)));
        // The name comes from the character, not from the glyph drawn for it, so two characters
        // drawn alike remain distinct. packPictures refuses equal names, so a character repeated
        // in "chars" ends the run with an error.
        inputs.push_back({std::to_string(cp), glyphs.back().picture});
    }
    PackOptions pack;
    pack.padding = spacing;
    pack.extrude = 0;
    // Trimming has to stay off: xoffset and yoffset are measured to the edges of the whole
    // picture, and cutting its border would shift the glyph on screen.
    pack.trim = false;
    // The font is written with a single page, so a set of glyphs that does not fit this size fails
    // instead of going on to a second one.
    pack.maxSize = 2048;
    PackResult packed;
    if (!packPictures(inputs, pack, packed, error)) return fail(kTool, descPath + ": " + error);

    std::ostringstream fnt;
    // Rounds to the nearest whole pixel, as in 1.5 to 2, for the header field only; the renderer
    // got the exact width.
    int outline = int(style.outline + 0.5f);
    fnt << "info face=" << quote(family) << " size=" << int(style.pixelHeight)
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        << " spacing=" << spacing << "," << spacing << " outline=" << outline << "\n";
    fnt << "common lineHeight=" << renderer.lineHeight() << " base=" << renderer.base()
        << " scaleW=" << packed.page.width << " scaleH=" << packed.page.height
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=" << quote(name + ".png") << "\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const PackedFrame& f = packed.frames[i];
        // A blank glyph went through the packer as a small picture, because empty ones are refused
        // there. Here it is written with size 0 x 0, so nothing is drawn while xadvance still
        // moves the pen.
        bool blank = g.blank;
        fnt << "char id=" << g.codepoint << " x=" << f.x << " y=" << f.y
            << " width=" << (blank ? 0 : f.width) << " height=" << (blank ? 0 : f.height)
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
            << " page=0 chnl=15\n";
    }
    // The lines are collected first because their count has to be written before them.
    std::vector<std::string> kernLines;
    for (int a : chars)
        for (int b : chars) {
            // Each ordered pair is asked for, since the amount for "AV" may differ from that for
            // "VA". The work grows with the square of the set: 100 characters mean 10,000 calls.
            // Pairs with no adjustment are left out.
            int k = renderer.kerning(a, b);
            if (k != 0)
                kernLines.push_back("kerning first=" + std::to_string(a) + " second=" +
                                    std::to_string(b) + " amount=" + std::to_string(k));
        }
    if (!kernLines.empty()) {
        fnt << "kernings count=" << kernLines.size() << "\n";
        for (const std::string& line : kernLines) fnt << line << "\n";
    }
    // The picture is written before the description, so a failure in the second step leaves the
    // .png behind without a new .fnt.
    if (!savePng(packed.page, output + ".png", error)) return fail(kTool, error);
    if (!writeTextFile(output + ".fnt", fnt.str(), error)) return fail(kTool, error);
    return 0;
}
