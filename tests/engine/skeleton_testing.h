#pragma once
// Small helpers shared by the skeleton tests.
#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/OffscreenCapture.h"
#include "support/ScratchFolder.h"

namespace skeleton_testing {

// The atlas page of the fixture, drawn here so the repository stays text: each
// region a flat colour (body red, the turned head green, open eyes blue, closed
// eyes cyan, glow yellow) on a transparent 64 x 64 page, rows top to bottom.
inline std::vector<uint8_t> pupPagePixels() {
    struct Box {
        int x, y, w, h;
        uint8_t r, g, b;
    };
    const Box boxes[] = {{0, 0, 32, 32, 255, 0, 0},
                         {32, 0, 16, 32, 0, 255, 0},
                         {0, 32, 16, 8, 0, 0, 255},
                         {16, 32, 16, 4, 0, 255, 255},
                         {32, 32, 32, 32, 255, 255, 0}};
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (const Box& box : boxes)
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                uint8_t* p = &rgba[size_t(y * 64 + x) * 4];
                p[0] = box.r;
                p[1] = box.g;
                p[2] = box.b;
                p[3] = 255;
            }
    return rgba;
}

// A folder holding the fixture skeleton (its JSON and atlas from the source tree,
// its page picture made on first use), alive for the whole test program.
inline std::string fixtureDir() {
    static ScratchFolder folder("skeleton_fixture");
    static const bool made = [] {
        const std::filesystem::path source =
            std::filesystem::path(WOOF_SOURCE_DIR) / "tests/engine/skeleton_fixtures";
        std::error_code ec;
        for (const char* name : {"pup.json", "pup.atlas"})
            std::filesystem::copy_file(source / name, folder / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        std::vector<uint8_t> page = pupPagePixels();
        return writeTestImage((folder / "pup.png").string(), 64, 64, page.data());
    }();
    (void)made;
    return folder.slashed();
}

inline std::string readFixture(const std::string& name) {
    return engine::FileUtils::instance().readTextOrEmpty(fixtureDir() + name);
}

// The fixture skeleton, read with its atlas (page pictures are not loaded).
inline std::shared_ptr<engine::SkeletonData> loadPup(float scale = 1) {
    std::shared_ptr<engine::Atlas> atlas = engine::Atlas::parse(readFixture("pup.atlas"), "");
    return engine::SkeletonJson::parse(readFixture("pup.json"), atlas, scale, "pup");
}

inline std::shared_ptr<engine::SkeletonData> parse(const std::string& json) {
    return engine::SkeletonJson::parse(json, nullptr, 1, "test");
}

// Takes the skeleton's page pictures out of the texture cache, so tests after this one
// find the cache as they expect it.
inline void forgetPictures(const engine::SkeletonData& data) {
    if (!data.atlas) return;
    for (const engine::AtlasPage& page : data.atlas->pages())
        if (page.texture) engine::TextureCache::instance().removeTexture(page.texture.get());
}

// The attachment as a region, or null when it is another kind.
inline const engine::RegionAttachment* asRegion(const engine::Attachment* a) {
    return a && a->type == engine::AttachmentType::Region
               ? static_cast<const engine::RegionAttachment*>(a)
               : nullptr;
}

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogQuiet(true);
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
    }
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace skeleton_testing
