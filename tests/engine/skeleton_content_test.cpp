// Every skeleton the content build writes (Spine/DIR/NAME.json or SmallGame/.../NAME.json beside
// NAME.atlas) loads without a log line, has every picture its skin names, and poses each animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

TEST(SkeletonContent, EverySkeletonLoadsCleanlyAndPoses) {
    namespace fs = std::filesystem;
    // The screens' skeletons live under Spine/, the minigames' under SmallGame/.
    std::vector<fs::path> files;
    // Passing an error code makes is_directory() report a missing folder as false instead of
    // throwing, so either folder may be absent.
    std::error_code ec;
    for (const char* folder : {"Spine", "SmallGame"}) {
        fs::path root = fs::path(WOOF_TEST_RESOURCES) / folder;
        if (!fs::is_directory(root, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            files.push_back(entry.path());
    }
    if (files.empty()) GTEST_SKIP() << "no skeletons in the built resources";
    int checked = 0;
    for (const fs::path& file : files) {
        const fs::directory_entry entry(file);
        if (entry.path().extension() != ".json") continue;
        fs::path atlasPath = entry.path();
        atlasPath.replace_extension(".atlas");
        if (!fs::exists(atlasPath)) continue;  // not a skeleton
        SCOPED_TRACE(entry.path().string());
        // A fresh capture for each skeleton, set up before loading, ties every captured line to
        // the file named in the trace.
        LogCapture logs;
        auto data = SkeletonJson::loadFile(entry.path().string(), atlasPath.string());
        // This has to be a fatal check, because the code below dereferences data.
        ASSERT_TRUE(data);
        for (const std::string& line : logs.lines) ADD_FAILURE() << line;
        for (const Skin& skin : data->skins)
            for (const auto& slot : skin.attachments)
                for (const auto& [name, attachment] : slot)
                    EXPECT_TRUE(attachment->region.texture) << "attachment " << name;
        Skeleton skeleton(data);
        AnimationState state(data);
        for (const SkeletonClip& clip : data->animations) {
            state.setAnimation(0, clip.name, false);
            for (int i = 0; i < 4; ++i) {
                // Four steps of a third of the clip plus 0.001 s add up to 4/3 of its length plus
                // 0.004 s. That passes the end despite rounding, and even a clip of zero length
                // gets a positive step.
                state.update(clip.duration / 3 + 0.001f);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
            }
            EXPECT_TRUE(state.getCurrent(0)->isComplete()) << clip.name;
        }
        forgetPictures(*data);
        ++checked;
    }
    // No frame loop runs in this test, so the pool has to be drained by hand.
    AutoreleasePool::current().drain();
    // Files were found, so a count of 0 means that none was a .json with an .atlas beside it.
    // Without this check the test would pass having loaded nothing.
    EXPECT_GT(checked, 0);
}
