#pragma once
// An animation: keyed changes to bones (rotate, translate, scale, shear, inherit), to
// slots (attachment, colour, two-colour tint, mesh deform, flip-book frame), to the
// constraints' mixes and settings, to the draw order, and events at given times.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/skeleton/KeyCurve.h"

namespace engine {

class Skeleton;
class Attachment;
class VertexAttachment;
enum class BoneInherit;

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

struct InheritKey {
    float time = 0;
    BoneInherit inherit;
};

struct InheritTimeline {
    int bone = 0;
    std::vector<InheritKey> keys;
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
    Color4F dark{0, 0, 0, 1};  // two-colour keys only
    KeyCurve curves[7];        // per channel: r, g, b, a, dark r, g, b
};

struct ColorTimeline {
    int slot = 0;
    bool affectsRgb = true, affectsAlpha = true, affectsDark = false;
    std::vector<ColorKey> keys;
};

// Mesh deform: offsets from the setup vertices (per influence for weighted meshes).
struct DeformKey {
    float time = 0;
    std::vector<float> offsets;  // deformLength() values; empty = the setup shape
    KeyCurve curve;
};

struct DeformTimeline {
    int slot = 0;
    const VertexAttachment* attachment = nullptr;
    std::vector<DeformKey> keys;
};

enum class SequenceMode : uint8_t {
    Hold,
    Once,
    Loop,
    PingPong,
    OnceReverse,
    LoopReverse,
    PingPongReverse
};

struct SequenceKey {
    float time = 0;
    SequenceMode mode = SequenceMode::Hold;
    int index = 0;
    float delay = 0;  // seconds per picture
};

struct SequenceTimeline {
    int slot = 0;
    const Attachment* attachment = nullptr;
    std::vector<SequenceKey> keys;
};

// Keys of a constraint's settings. Values per kind:
//   IK: mix, softness (plus the switches below); transform: mixRotate, mixX, mixY,
//   mixScaleX, mixScaleY, mixShearY; path position: position; path spacing: spacing;
//   path mix: mixRotate, mixX, mixY.
enum class ConstraintProperty : uint8_t { Ik, Transform, PathPosition, PathSpacing, PathMix };

struct ConstraintKey {
    float time = 0;
    float values[6] = {0, 0, 0, 0, 0, 0};
    KeyCurve curves[6];
    int bendDirection = 1;
    bool compress = false, stretch = false;
};

struct ConstraintTimeline {
    ConstraintProperty property = ConstraintProperty::Ik;
    int constraint = 0;  // index into the data's list of that kind
    int count = 1;       // values used
    std::vector<ConstraintKey> keys;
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
    std::vector<InheritTimeline> inherits;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    std::vector<DeformTimeline> deforms;
    std::vector<SequenceTimeline> sequences;
    std::vector<ConstraintTimeline> constraints;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;
    // Older exports turn the short way round between two rotation keys.
    bool shortestRotation = false;

    // Slot bits of keyedSlots.
    enum : uint8_t { kAttachment = 1, kColor = 2, kDeform = 4, kSequence = 8 };

    // Filled by finish(): which bone properties, slots and constraints the animation touches.
    std::vector<uint8_t> keyedBones;  // per bone: bit (1 << property), 16 for inherit
    std::vector<uint8_t> keyedSlots;  // per slot: the bits above
    std::vector<uint8_t> keyedIk, keyedTransforms, keyedPaths;  // per constraint: property bits

    // Sorts keys, works out the duration (when none was given) and the keyed sets.
    void finish(size_t boneCount, size_t slotCount, size_t ikCount = 0, size_t transformCount = 0,
                size_t pathCount = 0);

    bool keysBone(int bone, BoneProperty p) const {
        return size_t(bone) < keyedBones.size() && (keyedBones[size_t(bone)] >> int(p)) & 1;
    }
    bool keysSlot(int slot, int what) const {
        return size_t(slot) < keyedSlots.size() && (keyedSlots[size_t(slot)] & what);
    }
    bool keysConstraint(ConstraintProperty p, int index) const;

    // Poses `skeleton` at `time` (seconds inside the animation), blended over the current
    // pose by `alpha` (1 = replace). When `incoming` is given this animation is fading out
    // under it: properties `incoming` also keys are held at full weight (it blends over
    // them), the others fade towards the setup pose by `alpha`, and attachments and draw
    // order are left to `incoming`.
    void apply(Skeleton& skeleton, float time, float alpha,
               const SkeletonClip* incoming = nullptr) const;
};

}  // namespace engine
