// Skeleton JSON from arbitrary bytes: reading must never crash, and whatever is read
// must pose and play safely.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    auto skeletonData = engine::SkeletonJson::parse(text, nullptr, 1, "fuzz");
    if (!skeletonData) return 0;
    engine::Skeleton skeleton(skeletonData);
    engine::AnimationState state(skeletonData);
    state.setDefaultMix(0.1f);
    for (const engine::SkeletonClip& clip : skeletonData->animations) {
        for (float t : {0.f, clip.duration * 0.5f, clip.duration, clip.duration + 1}) {
            clip.apply(skeleton, t, 1);
            clip.apply(skeleton, t, 0.5f, &clip);
        }
        state.setAnimation(0, clip.name, true);
        state.addAnimation(1, clip.name, false, 0);
        for (int i = 0; i < 3; ++i) {
            state.update(0.13f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    engine::Vec2 quad[4];
    for (size_t i = 0; i < skeleton.slots().size(); ++i) skeleton.slotQuad(int(i), quad);
    state.clearTracks();
    return 0;
}
