#pragma once
// Small helpers shared by the skeleton tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_testing {

inline std::string fixtureDir() {
    return std::string(WOOF_SOURCE_DIR) + "/tests/engine/skeleton_fixtures/";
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
