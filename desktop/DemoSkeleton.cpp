/*
 * Places a looping idle skeleton in a parent node and gives it a repeating timer that plays a hop
 * and queues the idle after it.
 */
#include "desktop/DemoSkeleton.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace desktop {

using namespace engine;

void addSampleSkeleton(Node* parent, Vec2 position, float scale) {
    SkeletonAnimation* pip = SkeletonAnimation::createWithJsonFile(
        "Spine/Sample/sample.json", "Spine/Sample/sample.atlas", scale);
    if (!pip || !parent) return;
    pip->setPosition(position);
    // Blend times are set per direction: 0.1 s into the hop, 0.15 s back.
    pip->setMix("idle", "jump", 0.1f);
    pip->setMix("jump", "idle", 0.15f);
    pip->setAnimation(0, "idle", true);
    parent->addChild(pip, 3);
    // Every few breaths a hop, then back to idling.
    pip->schedule(
        [pip](float) {
            pip->setAnimation(0, "jump", false);
            pip->addAnimation(0, "idle", true, 0);
        },
        4.8f, "sample_hop");
}

}  // namespace desktop
