/*
 * Reads a text atlas and turns its named regions into texture coordinates. parse() goes through
 * the lines once, filling pages and regions, then settles missing sizes, indexes the names and, if
 * given a loader, fetches the page textures. loadFile() wraps it with file reading and a loader
 * that uses the texture cache. Regions refer to their page by index, and textureRegion() divides
 * their pixel boxes by the page size that parse() settled.
 */
#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

namespace {

// Also strips a trailing carriage return, so text with Windows line ends reads the same. A string
// of blanks becomes empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// An empty string gives an empty list rather than one empty item, which is why callers test
// values.empty() before using values[0].
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

// Whole numbers only, clamped to a sane range so later arithmetic cannot overflow.
int toInt(const std::string& s, int fallback = 0) {
    // Reading stops at the first character that does not fit, so "12.7" gives 12. The fallback is
    // used only when no number could be read.
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) return fallback;
    if (v > 1 << 20) v = 1 << 20;
    if (v < -(1 << 20)) v = -(1 << 20);
    return int(v);
}

// With too few values it leaves `out` untouched and returns false; surplus values are ignored.
bool readInts(const std::vector<std::string>& values, int* out, size_t count) {
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i) out[i] = toInt(values[i]);
    return true;
}

std::string lower(std::string s) {
    // The cast is needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

float toFloat(const std::string& s, float fallback) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // Infinity and NaN parse successfully in strtof, so they are turned away separately.
    if (end == s.c_str() || !std::isfinite(v)) return fallback;
    return v;
}

// "true" is the old quarter turn; numbers are degrees, counter-clockwise.
int toDegrees(const std::string& value) {
    std::string r = lower(value);
    if (r == "true") return 90;
    if (r == "false") return 0;
    // Angles are brought into 0 to 359 and rounded to the nearest quarter turn: -90 gives 270, 100
    // gives 90, and 350 rounds up to 360, which the last modulo turns into 0. Text that is not a
    // number gives 0.
    int d = toInt(r, 0) % 360;
    if (d < 0) d += 360;
    return (d + 45) / 90 * 90 % 360;
}

}  // namespace

// Works on four-byte pixels with alpha last. Null means there were no pixels to read, and parse()
// then keeps the texture it has.
Texture* unpremultipliedCopy(const Texture& source) {
    const int w = source.pixelsWide(), h = source.pixelsHigh();
    if (w <= 0 || h <= 0 || !source.pixels()) return nullptr;
    std::vector<uint8_t> px(source.pixels(), source.pixels() + source.pixelBytes());
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        // Adding a / 2 rounds to nearest: a channel of 64 at alpha 128 becomes (16320 + 64) / 128
        // = 128. Zero alpha is handled apart to avoid dividing by it, and the cap covers channels
        // larger than their alpha.
        for (int c = 0; c < 3; ++c)
            px[i + size_t(c)] =
                a == 0 ? 0
                       : uint8_t(std::min(255u, (unsigned(px[i + size_t(c)]) * 255 + a / 2) / a));
    }
    Texture* copy = Texture::createWithPixels(w, h, px.data());
    if (copy) copy->setFilter(source.filter());
    return copy;
}

// A line without a colon is a name and a line with one sets a property of the page or region named
// last. After a blank line the next name opens a page; other names open regions on the latest
// page. Null is returned only when no page was found, and an empty loader leaves the textures
// unset.
std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& directory,
                                    const TextureLoader& loader) {
    auto atlas = std::make_unique<Atlas>();
    std::istringstream in(text);
    std::string raw;
    bool expectPage = true;
    enum class Target { None, Page, Region } target = Target::None;
    bool warned = false;
    int lineNumber = 0;

    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            target = Target::None;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            // A stray property line clears expectPage, so the second test is what still makes the
            // first name a page. It also keeps region.page from becoming -1.
            if (expectPage || atlas->m_pages.empty()) {
                AtlasPage page;
                page.name = line;
                atlas->m_pages.push_back(std::move(page));
                target = Target::Page;
            } else {
                AtlasRegion region;
                region.name = line;
                region.page = int(atlas->m_pages.size()) - 1;
                atlas->m_regions.push_back(std::move(region));
                target = Target::Region;
            }
            expectPage = false;
            continue;
        }
        expectPage = false;
        std::string key = lower(trim(line.substr(0, colon)));
        std::vector<std::string> values = splitValues(line.substr(colon + 1));
        int n[4] = {0, 0, 0, 0};
        if (target == Target::Page) {
            AtlasPage& page = atlas->m_pages.back();
            // A key with too few numbers fails its test and falls through the chain; on a page it
            // is then ignored.
            if (key == "size" && readInts(values, n, 2)) {
                page.width = n[0];
                page.height = n[1];
            } else if (key == "format" && !values.empty()) {
                page.format = values[0];
            } else if (key == "filter" && !values.empty()) {
                page.filter =
                    lower(values[0]) == "nearest" ? TextureFilter::Nearest : TextureFilter::Linear;
            } else if (key == "repeat" && !values.empty()) {
                std::string r = lower(values[0]);
                page.repeatX = r == "x" || r == "xy";
                page.repeatY = r == "y" || r == "xy";
            } else if (key == "pma" && !values.empty()) {
                page.pma = lower(values[0]) == "true";
            } else if (key == "scale" && !values.empty()) {
                float scale = toFloat(values[0], 1);
                // Zero, negative, tiny and huge scales fall back to 1.
                page.scale = scale > 1e-4f && scale < 1e4f ? scale : 1;
            }
        } else if (target == Target::Region) {
            AtlasRegion& region = atlas->m_regions.back();
            if (key == "rotate" && !values.empty()) {
                region.degrees = toDegrees(values[0]);
            } else if (key == "xy" && readInts(values, n, 2)) {
                region.x = n[0];
                region.y = n[1];
            } else if (key == "size" && readInts(values, n, 2)) {
                region.width = n[0];
                region.height = n[1];
            } else if (key == "bounds" && readInts(values, n, 4)) {
                // Carries what "xy" and "size" give on two lines. If both forms appear, the later
                // line wins.
                region.x = n[0];
                region.y = n[1];
                region.width = n[2];
                region.height = n[3];
            } else if (key == "orig" && readInts(values, n, 2)) {
                region.originalWidth = n[0];
                region.originalHeight = n[1];
            } else if (key == "offset" && readInts(values, n, 2)) {
                region.offsetX = n[0];
                region.offsetY = n[1];
            } else if (key == "offsets" && readInts(values, n, 4)) {
                // The offset comes first and the original size second.
                region.offsetX = n[0];
                region.offsetY = n[1];
                region.originalWidth = n[2];
                region.originalHeight = n[3];
            } else if (key == "index" && !values.empty()) {
                // Text that is not a number gives -1, which findRegion() does not match when asked
                // for an index of 0 or more.
                region.index = toInt(values[0], -1);
            } else if (key == "split" && readInts(values, n, 4)) {
                std::copy(n, n + 4, region.split);
                region.hasSplit = true;
            } else if (key == "pad" && readInts(values, n, 4)) {
                std::copy(n, n + 4, region.pad);
                region.hasPad = true;
            } else if (region.values.size() < 16) {
                // Other keys are kept as numbers, up to 16 per region, with unreadable values
                // stored as 0. Known keys that had too few numbers end up here as well.
                std::vector<int> numbers;
                for (const std::string& v : values) numbers.push_back(toInt(v));
                region.values.emplace_back(key, std::move(numbers));
            }
        } else if (!warned) {
            // Only the first such line is logged, so a badly formed text does not flood the log.
            log("atlas: line %d \"%s\" belongs to no page or region, skipped", lineNumber,
                line.c_str());
            warned = true;
        }
    }

    // Parts without "orig" were not trimmed.
    for (AtlasRegion& region : atlas->m_regions) {
        // Negative sizes are zeroed first, because the original size may be copied from them just
        // below.
        if (region.width < 0) region.width = 0;
        if (region.height < 0) region.height = 0;
        if (region.originalWidth <= 0) region.originalWidth = region.width;
        if (region.originalHeight <= 0) region.originalHeight = region.height;
    }
    if (atlas->m_pages.empty()) {
        log("atlas: no pages found");
        return nullptr;
    }
    // emplace does not replace an existing key, so each name leads to its first region.
    // findRegion() relies on that when it searches forward from there.
    for (size_t i = 0; i < atlas->m_regions.size(); ++i)
        atlas->m_byName.emplace(atlas->m_regions[i].name, i);
    if (loader) {
        for (AtlasPage& page : atlas->m_pages) {
            // The two strings are joined as they are, so a directory that is not empty must end
            // with its separator.
            page.texture = loader(directory + page.name);
            if (!page.texture) {
                log("atlas: page picture \"%s\" could not be loaded", page.name.c_str());
                // A page without its picture does not fail the atlas; its regions stay and simply
                // have a null texture.
                continue;
            }
            // Everything the renderer draws is straight alpha, so soft edges of a
            // premultiplied page are divided back out once here.
            if (page.pma) {
                // If no copy can be made, the page keeps the texture it loaded.
                RefPtr<Texture> straight(unpremultipliedCopy(*page.texture));
                if (straight) page.texture = straight;
            }
            page.texture->setFilter(page.filter);
            // A declared size is kept even if the picture has other dimensions, because region
            // boxes are measured against it. The real size only fills in when none was given.
            if (page.width <= 0 || page.height <= 0) {
                page.width = page.texture->pixelsWide();
                page.height = page.texture->pixelsHigh();
            }
        }
    }
    return atlas;
}

std::unique_ptr<Atlas> Atlas::loadFile(const std::string& path) {
    auto text = FileUtils::instance().readText(path);
    if (!text) {
        log("atlas: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    auto loader = [](const std::string& picturePath) -> Texture* {
        return TextureCache::instance().addImage(picturePath);
    };
    // The same directory and page name must be joined again below, since that string is the key
    // under which the loader requested the picture.
    std::string directory = FileUtils::directoryOf(path);
    auto atlas = parse(*text, directory, loader);
    // The premultiplied originals are not needed once their straight copies exist.
    if (atlas)
        for (const AtlasPage& page : atlas->m_pages)
            if (page.pma) TextureCache::instance().removeTextureForKey(directory + page.name);
    return atlas;
}

// A negative index takes the first region of that name. Otherwise the search goes on to the end of
// the list, since regions sharing a name need not be neighbours. The result points into m_regions
// and belongs to the atlas.
const AtlasRegion* Atlas::findRegion(const std::string& name, int index) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return nullptr;
    if (index < 0) return &m_regions[it->second];
    for (size_t i = it->second; i < m_regions.size(); ++i)
        if (m_regions[i].name == name && m_regions[i].index == index) return &m_regions[i];
    return nullptr;
}

// Returns false only for a bad page index; the texture may still be null when it returns true.
bool Atlas::textureRegion(const AtlasRegion& region, TextureRegion& r) const {
    if (region.page < 0 || size_t(region.page) >= m_pages.size()) return false;
    const AtlasPage& page = m_pages[size_t(region.page)];
    r.texture = page.texture;
    // A page whose size is still unknown counts as 1 to avoid dividing by zero.
    float pw = float(page.width > 0 ? page.width : 1),
          ph = float(page.height > 0 ? page.height : 1);
    // Width and height describe the upright part, so a quarter turn swaps them on the page. A
    // 32x64 part at (64, 32), turned by 90 on a 256x128 page, covers 64x32 there: u runs from 0.25
    // to 0.5 and v from 0.25 to 0.5.
    bool turned = region.degrees == 90 || region.degrees == 270;
    float onPageW = float(turned ? region.height : region.width);
    float onPageH = float(turned ? region.width : region.height);
    r.u = float(region.x) / pw;
    r.v = float(region.y) / ph;
    r.u2 = (float(region.x) + onPageW) / pw;
    r.v2 = (float(region.y) + onPageH) / ph;
    r.degrees = region.degrees;
    r.offsetX = float(region.offsetX);
    r.offsetY = float(region.offsetY);
    r.width = float(region.width);
    r.height = float(region.height);
    r.originalWidth = float(region.originalWidth);
    r.originalHeight = float(region.originalHeight);
    return true;
}

// The pointer is borrowed from the page, which holds the reference. It is null for a bad page
// index or a page without a loaded picture.
Texture* Atlas::textureOf(const AtlasRegion& region) const {
    if (region.page < 0 || size_t(region.page) >= m_pages.size()) return nullptr;
    return m_pages[size_t(region.page)].texture.get();
}

}  // namespace engine
