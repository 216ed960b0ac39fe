/*
 * Turns a bitmap font's text description into lookup tables, and UTF-8 text into the code points
 * that index them. The parser goes line by line, picks a branch by the first word, splits the rest
 * into pairs and reads numbers with a fallback. Lines with other tags are skipped. Completeness is
 * judged after the last line, so the order of lines does not matter.
 */
#include "engine/ui/BMFont.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// Splits `key=value key="quoted value"` pairs after the line's tag.
std::map<std::string, std::string> readPairs(const std::string& line, size_t from) {
    std::map<std::string, std::string> pairs;
    size_t i = from, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped. The scan stopped at a blank or the end, so the loop still
        // advances.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // Without a closing quote the value runs to the end of the line, and i becomes n + 1,
            // which ends the loop.
            if (end == std::string::npos) end = n;
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
            value = line.substr(start, i - start);
        }
        // A repeated key keeps its last value.
        if (!key.empty()) pairs[key] = value;
    }
    return pairs;
}

// Gives the fallback when the key is absent, empty or does not start with a number; "12px" reads
// as 12. Values are held within a million either way before narrowing, so a huge number cannot
// wrap in the int.
int toInt(const std::map<std::string, std::string>& pairs, const char* key, int fallback = 0) {
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str()) return fallback;
    if (v > 1000000) v = 1000000;
    if (v < -1000000) v = -1000000;
    return int(v);
}

}  // namespace

// The lead byte tells how many continuation bytes follow, and each adds six bits: E2 82 AC goes 2,
// 0x82, 0x20AC. A bad sequence costs one U+FFFD and one byte, then decoding restarts at the next
// byte, so E2 82 41 gives U+FFFD, U+FFFD, 'A'.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::optional<BMFontData> parseBMFont(const std::string& text) {
    BMFontData font;
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline strips only '\n', so files with CRLF line ends would leave '\r' in the last
        // value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t tagEnd = line.find_first_of(" \t");
        std::string tag = line.substr(0, tagEnd);
        size_t rest = tagEnd == std::string::npos ? line.size() : tagEnd;
        if (tag == "info") {
            auto p = readPairs(line, rest);
            font.face = p["face"];
            font.size = toInt(p, "size");
        } else if (tag == "common") {
            auto p = readPairs(line, rest);
            font.lineHeight = toInt(p, "lineHeight");
            font.base = toInt(p, "base");
            font.scaleW = toInt(p, "scaleW");
            font.scaleH = toInt(p, "scaleH");
            haveCommon = true;
        } else if (tag == "page") {
            auto p = readPairs(line, rest);
            // The -1 fallback makes a missing id fail the check below instead of passing as page
            // 0.
            int id = toInt(p, "id", -1);
            if (id < 0 || id > 255 || p["file"].empty()) continue;
            // Pages may come in any order. Gaps stay as empty names, so page 2 alone gives three
            // entries, two of them empty, and the final loop rejects the font. The limit of 255
            // bounds this growth.
            if (font.pages.size() <= size_t(id)) font.pages.resize(id + 1);
            font.pages[id] = p["file"];
        } else if (tag == "char") {
            auto p = readPairs(line, rest);
            int id = toInt(p, "id", -1);
            if (id < 0) continue;
            BMFontGlyph g;
            g.x = toInt(p, "x");
            g.y = toInt(p, "y");
            // A negative size becomes 0, while offsets and advance may stay negative.
            g.width = std::max(0, toInt(p, "width"));
            g.height = std::max(0, toInt(p, "height"));
            g.xoffset = toInt(p, "xoffset");
            g.yoffset = toInt(p, "yoffset");
            g.xadvance = toInt(p, "xadvance");
            g.page = toInt(p, "page");
            font.glyphs[uint32_t(id)] = g;
        } else if (tag == "kerning") {
            auto p = readPairs(line, rest);
            int first = toInt(p, "first", -1), second = toInt(p, "second", -1);
            if (first < 0 || second < 0) continue;
            font.kernings[{uint32_t(first), uint32_t(second)}] = toInt(p, "amount");
        }
    }
    if (!haveCommon || font.pages.empty() || font.glyphs.empty() || font.lineHeight <= 0)
        return std::nullopt;
    for (const auto& page : font.pages)
        if (page.empty()) return std::nullopt;
    return font;
}

}  // namespace engine
