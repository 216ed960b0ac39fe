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
// quarter turn clockwise, so it covers size.height x size.width pixels there.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasPage {
    std::string name;  // picture file name, relative to the atlas file
    int width = 0;
    int height = 0;
    std::string format;
    TextureFilter filter = TextureFilter::Linear;
    bool repeatX = false;
    bool repeatY = false;
    RefPtr<Texture> texture;  // null until loaded (or when the picture is missing)
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::pages()
    int x = 0, y = 0;
    int width = 0, height = 0;  // packed size, unturned
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int degrees = 0;  // 0 or 90
    int index = -1;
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
    static std::unique_ptr<Atlas> loadFile(const std::string& path);

    const std::vector<AtlasPage>& pages() const { return m_pages; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    // The first region of the name (and index, when index >= 0), or null.
    const AtlasRegion* findRegion(const std::string& name, int index = -1) const;
    Texture* textureOf(const AtlasRegion& region) const;

  private:
    std::vector<AtlasPage> m_pages;
    std::vector<AtlasRegion> m_regions;
    // Positions in m_regions by name, in file order: one lookup per attachment.
    std::unordered_map<std::string, std::vector<size_t>> m_byName;
};

}  // namespace engine
