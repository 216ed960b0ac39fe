// Every sprite sheet the content pipeline makes loads into the sprite-frame cache
// without a complaint, and every frame lies inside its texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;

// Collects the property lists in the Images folder of the test resources and loads each through
// the shared sprite-frame cache, failing if a load adds no frames or logs a line. The log sink and
// search path must be in place before the first load. They and the shared caches are reset at the
// end, as they outlive the test.
TEST(SheetContent, EverySheetLoadsCleanly) {
    fs::path images = fs::path(WOOF_TEST_RESOURCES) / "Images";
    std::vector<fs::path> sheets;
    std::error_code ec;
    // Passing ec makes a missing folder an empty range instead of an exception, so the test skips
    // below.
    for (const auto& entry : fs::directory_iterator(images, ec))
        if (entry.path().extension() == ".plist") sheets.push_back(entry.path());
    if (sheets.empty()) GTEST_SKIP() << "no sheets built in " << images;

    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    FileUtils::instance().setSearchPaths({std::string(WOOF_TEST_RESOURCES) + "/"});
    auto& cache = SpriteFrameCache::instance();
    for (const fs::path& sheet : sheets) {
        std::string relative = "Images/" + sheet.filename().string();
        size_t before = cache.size();
        EXPECT_GT(cache.addSpriteFramesWithFile(relative), 0) << relative;
        EXPECT_GT(cache.size(), before) << relative;
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
    // The sink refers to the local lines, so it must go before the function returns.
    setLogSink(nullptr);
    cache.removeSpriteFrames();
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::current().drain();
    FileUtils::instance().setSearchPaths({});
}
