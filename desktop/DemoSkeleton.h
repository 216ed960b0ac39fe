#pragma once
// The sample skeleton in the desktop demo: Pip idles and hops now and then.
#include "engine/base/Math.h"

namespace engine {
class Node;
}

namespace desktop {

// Adds "Spine/Sample/sample.json" at `position` in `parent`; nothing when it is missing.
void addSampleSkeleton(engine::Node* parent, engine::Vec2 position, float scale = 1.0f);

}  // namespace desktop
