#pragma once
// An animation: keyed changes to bones (rotate, translate, scale, shear), to slots
// (attachment, colour), to the draw order, and events at given times.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/skeleton/KeyCurve.h"

namespace engine {

class Skeleton;

enum class BoneProperty : uint8_t { Rotate, Translate, Scale, Shear };

struct BoneKey {
    float time = 0;
    float x = 0, y = 0;       // rotate uses x only
    KeyCurve curveX, curveY;  // easing towards the next key
};

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    bool affectsX = true, affectsY = true;  // the split forms key one axis only
    std::vector<BoneKey> keys;              // ascending time
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // "" hides the slot's attachment
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct ColorKey {
    float time = 0;
    Color4F color;
    KeyCurve curve;
};

struct ColorTimeline {
    int slot = 0;
    bool affectsRgb = true, affectsAlpha = true;
    std::vector<ColorKey> keys;
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order;  // slot indices back to front; empty = setup order
};

struct EventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonClip {
  public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;
    // Older exports turn the short way round between two rotation keys.
    bool shortestRotation = false;

    // Filled by finish(): which bone properties and slots the animation touches.
    std::vector<uint8_t> keyedBones;  // per bone: bit (1 << property)
    std::vector<uint8_t> keyedSlots;  // per slot: 1 attachment, 2 colour

    // Sorts keys, works out the duration (when none was given) and the keyed sets.
    void finish(size_t boneCount, size_t slotCount);

    bool keysBone(int bone, BoneProperty p) const {
        return size_t(bone) < keyedBones.size() && (keyedBones[size_t(bone)] >> int(p)) & 1;
    }
    bool keysSlot(int slot, int what) const {
        return size_t(slot) < keyedSlots.size() && (keyedSlots[size_t(slot)] & what);
    }

    // Poses `skeleton` at `time` (seconds inside the animation), blended over the current
    // pose by `alpha` (1 = replace). When `incoming` is given this animation is fading out
    // under it: properties `incoming` also keys are held at full weight (it blends over
    // them), the others fade towards the setup pose by `alpha`, and attachments and draw
    // order are left to `incoming`.
    void apply(Skeleton& skeleton, float time, float alpha,
               const SkeletonClip* incoming = nullptr) const;
};

}  // namespace engine
