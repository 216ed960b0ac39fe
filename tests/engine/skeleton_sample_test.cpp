// The sample skeleton as the content build makes it with the rig tool: complete
// pictures, loops that close, the events where the rig puts them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

namespace {

const std::string kJson = std::string(WOOF_TEST_RESOURCES) + "/Spine/Sample/sample.json";
const std::string kAtlas = std::string(WOOF_TEST_RESOURCES) + "/Spine/Sample/sample.atlas";

// Every bone's local values, for comparing two poses.
std::vector<float> poseOf(const Skeleton& s) {
    // The order is fixed, seven numbers per bone and then red and alpha per slot, so equal indices
    // mean the same value for two skeletons built from the same data. Green, blue, attachments and
    // draw order are not compared.
    std::vector<float> v;
    for (const Bone& b : s.bones())
        v.insert(v.end(), {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY});
    for (const Slot& slot : s.slots()) v.insert(v.end(), {slot.color.r, slot.color.a});
    return v;
}

}  // namespace

TEST(SkeletonSample, EveryPictureIsInTheAtlas) {
    // Must exist before the load. A missing atlas still yields a skeleton and shows up only in the
    // log and in absent textures, so a non-null result alone proves little.
    LogCapture logs;
    auto data = SkeletonJson::loadFile(kJson, kAtlas);
    ASSERT_TRUE(data);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    for (const Skin& skin : data->skins)
        for (const auto& slot : skin.attachments)
            for (const auto& [name, attachment] : slot) {
                EXPECT_TRUE(attachment->region.texture) << name;
                // A fatal assertion, because the next line reads width through this pointer.
                ASSERT_TRUE(asRegion(attachment.get())) << name;
                EXPECT_GT(asRegion(attachment.get())->width, 0) << name;
            }
    ASSERT_TRUE(data->findAnimation("idle"));
    ASSERT_TRUE(data->findAnimation("jump"));
    // findEvent gives an index, so 0 is a valid find and a plain truth test would reject the first
    // event.
    EXPECT_GE(data->findEvent("hop"), 0);
    forgetPictures(*data);
    AutoreleasePool::current().drain();
}

TEST(SkeletonSample, IdleLoopEndsWhereItStarts) {
    auto data = SkeletonJson::loadFile(kJson, kAtlas);
    ASSERT_TRUE(data);
    // Only poses are read from here on, so the pictures can go at once.
    forgetPictures(*data);
    AutoreleasePool::current().drain();
    const SkeletonClip* idle = data->findAnimation("idle");
    ASSERT_TRUE(idle);
    EXPECT_NEAR(idle->duration, 2.4f, 1e-4);
    Skeleton a(data), b(data);
    idle->apply(a, 0, 1);
    // Samples at 2.3999 s, just short of the end, so the pose still comes from the last stretch of
    // the loop. The 0.01 tolerance below absorbs the movement left in that last 0.0001 s.
    idle->apply(b, idle->duration - 1e-4f, 1);
    std::vector<float> start = poseOf(a), end = poseOf(b);
    ASSERT_EQ(start.size(), end.size());
    for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(start[i], end[i], 1e-2) << i;
    // And in between it does move.
    idle->apply(b, idle->duration / 2, 1);
    // Guards against a clip that does not move at all, which would pass the comparison above. One
    // differing value is enough.
    EXPECT_NE(poseOf(b), start);
}

TEST(SkeletonSample, JumpHopsLandsAndGoesBackToIdle) {
    RefPtr<SkeletonAnimation> pip = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
    ASSERT_TRUE(pip);
    std::vector<std::string> calls;
    pip->setEventListener([&](TrackEntry*, const SkeletonEvent& e) { calls.push_back(e.name()); });
    pip->setCompleteListener(
        [&](TrackEntry* e, int) { calls.push_back("complete " + e->animationName()); });
    pip->setStartListener([&](TrackEntry* e) { calls.push_back("start " + e->animationName()); });
    pip->setAnimation(0, "jump", false);
    pip->addAnimation(0, "idle", true, 0);
    float lowest = 0, highest = 0;
    // Seventy frames of 1/60 s are about 1.17 s: long enough for the jump to finish and idle to
    // start, but short of idle's 2.4 s, so no completion of idle appears in the list.
    for (int frame = 0; frame < 70; ++frame) {
        pip->update(1 / 60.f);
        float y = pip->getBonePosition("head").y;
        // The first frame seeds both extremes. Starting from 0 would count the head's resting
        // height as part of the hop.
        if (frame == 0) lowest = highest = y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"start jump", "hop", "land", "complete jump",
                                               "start idle"}));
    EXPECT_GT(highest - lowest, 60);  // a real hop
    forgetPictures(pip->skeleton().data());
    SkeletonAnimation::purgeCache();
    AutoreleasePool::current().drain();
}
