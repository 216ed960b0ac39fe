// Skeleton JSON from arbitrary bytes: reading must never crash, and whatever is read
// must pose and play safely.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    // An atlas (without pictures) holding the corpus's part names, so regions get placed.
    static const std::shared_ptr<engine::Atlas> atlas = engine::Atlas::parse(
        "p.png\nsize: 64,64\nbody\n xy: 0,0\n size: 32,32\nhead\n rotate: true\n xy: 32,0\n"
        " size: 32,16\neyes-open\n xy: 0,32\n size: 16,8\n orig: 20,12\n offset: 2,2\n"
        "p\n xy: 1,1\n size: 0,0\n",
        "");
    // The input's length picks the variant: 101 bytes are read with the atlas, 100 bytes without
    // one, so a corpus with both parities covers both.
    auto skeletonData = engine::SkeletonJson::parse(text, size % 2 ? atlas : nullptr, 1, "fuzz");
    if (!skeletonData) return 0;
    engine::Skeleton skeleton(skeletonData);
    engine::AnimationState state(skeletonData);
    state.setDefaultMix(0.1f);
    for (const engine::SkeletonClip& clip : skeletonData->animations) {
        // Samples the start, the middle, the exact end and one second past it; for a clip of zero
        // length the first three are all 0.
        for (float t : {0.f, clip.duration * 0.5f, clip.duration, clip.duration + 1}) {
            clip.apply(skeleton, t, 1);
            clip.apply(skeleton, t, 0.5f, &clip);
        }
        // Track 0 is set anew for each clip, while track 1 is only added to, so its entries carry
        // over between clips until clearTracks below.
        state.setAnimation(0, clip.name, true);
        state.addAnimation(1, clip.name, false, 0);
        for (int i = 0; i < 3; ++i) {
            state.update(0.13f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    // Runs even when there are no animations; the skeleton is then still as its constructor left
    // it.
    engine::Vec2 quad[4];
    for (size_t i = 0; i < skeleton.slots().size(); ++i) skeleton.slotQuad(int(i), quad);
    state.clearTracks();
    return 0;
}
