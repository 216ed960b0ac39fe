// BMFont text from arbitrary bytes: parsing must never crash, and an accepted
// font must lay out any text with sane numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<uint32_t> codes = engine::decodeUtf8(text);
    if (codes.size() > text.size()) std::abort();
    auto font = engine::parseBMFont(text);
    if (!font) return 0;
    if (font->lineHeight <= 0 || font->pages.empty() || font->glyphs.empty()) std::abort();
    // Lay the first bytes out as a line, the way labels do.
    long long x = 0;
    for (size_t i = 0; i < codes.size() && i < 64; ++i) {
        if (const engine::BMFontGlyph* g = font->glyph(codes[i])) {
            if (g->width < 0 || g->height < 0) std::abort();
            x += g->xadvance;
        }
        if (i + 1 < codes.size()) x += font->kerning(codes[i], codes[i + 1]);
    }
    return x == 0x7fffffffffffLL ? 1 : 0;
}
