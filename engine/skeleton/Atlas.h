#pragma once
// The text atlas that goes with a skeleton: one or more page pictures, each followed
// by the rectangles of the named parts packed on it.
//
//   dog.png
//   size: 512,512
//   format: RGBA8888
//   filter: Linear,Linear
//   repeat: none
//   head
//     rotate: false
//     xy: 2, 2
//     size: 180, 160
//     orig: 184, 164
//     offset: 2, 2
//     index: -1
//
// "xy" is the top-left corner on the page (pixels, y down). "size" is the part as
// packed, before any turning; "orig" is the part before transparent edges were
// trimmed and "offset" is where the packed part sits inside it, counted from the
// bottom-left. A part with "rotate: true" (or 90) is stored on the page turned a
// quarter turn counter-clockwise, so it covers size.height x size.width pixels there;
// newer files may give any of 0, 90, 180 or 270 degrees. The newer layout writes
// "bounds: x, y, w, h" and "offsets: left, bottom, origW, origH" instead, and pages may
// say "pma: true" (colours stored multiplied by alpha) and "scale: s" (the pictures were
// packed at s times their size). "split" and "pad" are nine-patch edges; any other
// "name: numbers" line is kept with the region.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextureRegion;

// A straight-alpha copy of a picture whose colours were multiplied by alpha.
Texture* unpremultipliedCopy(const Texture& premultiplied);

struct AtlasPage {
    std::string name;  // picture file name, relative to the atlas file
    int width = 0;
    int height = 0;
    std::string format;
    TextureFilter filter = TextureFilter::Linear;
    bool repeatX = false;
    bool repeatY = false;
    bool pma = false;         // the file's colours are premultiplied; the texture is made straight
    float scale = 1;          // pixels per original picture unit
    RefPtr<Texture> texture;  // null until loaded (or when the picture is missing)
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::pages()
    int x = 0, y = 0;
    int width = 0, height = 0;  // packed size, unturned
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int degrees = 0;  // counter-clockwise turn on the page: 0, 90, 180 or 270
    int index = -1;
    bool hasSplit = false, hasPad = false;
    int split[4] = {0, 0, 0, 0};  // left, right, top, bottom
    int pad[4] = {0, 0, 0, 0};
    // Other "name: numbers" lines of the region.
    std::vector<std::pair<std::string, std::vector<int>>> values;
};

class Atlas {
  public:
    // Opens a page picture by its path (atlas folder + page name); may return null.
    using TextureLoader = std::function<Texture*(const std::string& path)>;

    // Parses atlas text. Malformed lines are skipped; returns null (with a log line) only
    // when nothing usable is found. `directory` is prefixed to page names for the loader.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& directory,
                                        const TextureLoader& loader = nullptr);
    // Reads the file through FileUtils and loads its pages through the texture cache.
    // Premultiplied pages are turned into straight-alpha copies owned by the atlas.
    static std::unique_ptr<Atlas> loadFile(const std::string& path);

    const std::vector<AtlasPage>& pages() const { return m_pages; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    // The first region of the name (and index, when index >= 0), or null.
    const AtlasRegion* findRegion(const std::string& name, int index = -1) const;
    // The texture region of an atlas region, ready for attachments.
    bool textureRegion(const AtlasRegion& region, TextureRegion& out) const;
    Texture* textureOf(const AtlasRegion& region) const;

  private:
    std::vector<AtlasPage> m_pages;
    std::vector<AtlasRegion> m_regions;
    std::unordered_map<std::string, size_t> m_byName;  // first region of each name
};

}  // namespace engine
