/*
 * Prepares keyed animations for playback and poses a skeleton from them. finish() has to run once
 * the timelines are filled: it sorts the keys, settles the duration and marks what the clip
 * touches. apply() relies on that order, because keyAt() searches by halving, and on the marks,
 * which tell a clip that is fading out what the incoming one takes over. Values that can be
 * blended are found at the current key, eased towards the next one and mixed into the pose by
 * weight; names, modes and orders are switched instead. The playing time is not stored here but
 * passed in by the caller.
 */
#include "engine/skeleton/SkeletonClip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <class Key>
int keyAt(const std::vector<Key>& keys, float time) {
    // With -1, bone timelines fall back to the setup pose, while the other kinds leave the
    // skeleton as it is.
    if (keys.empty() || time < keys.front().time) return -1;
    // Returning the last key here also sets up the search below, which needs time to lie strictly
    // before keys[hi].
    if (time >= keys.back().time) return int(keys.size()) - 1;
    size_t lo = 0, hi = keys.size() - 1;  // keys[lo].time <= time < keys[hi].time
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        // The <= makes the last of several keys with equal times win: for times 0, 1, 1, 2 and
        // time 1 the result is index 2.
        if (keys[mid].time <= time)
            lo = mid;
        else
            hi = mid;
    }
    return int(lo);
}

// Brings an angle into -180..180 by whole turns, so a difference becomes the short way round: 350
// gives -10 and -190 gives 170. Both 180 and -180 stay as they are.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Share of the way from key i to key i + 1 at `time`.
template <class Key>
float spanShare(const std::vector<Key>& keys, int i, float time) {
    // Key i + 1 must exist, which callers check first. A span of zero length counts as finished,
    // which avoids dividing by zero.
    float span = keys[size_t(i) + 1].time - keys[size_t(i)].time;
    return span > 0 ? std::clamp((time - keys[size_t(i)].time) / span, 0.f, 1.f) : 1.f;
}

// Orders one timeline and raises `end` to its last key time, so that calling it for every timeline
// leaves the latest key of the clip in `end`. The sort is stable, so keys with the same time stay
// in the order they were added and keyAt() picks the one added last.
template <class Key>
void sortKeys(std::vector<Key>& keys, float& end) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    if (!keys.empty()) end = std::max(end, keys.back().time);
}

// The picture a flip-book key shows `elapsed` seconds after it.
int sequenceIndex(const SequenceKey& k, int count, float elapsed) {
    // No pictures, no index; this also keeps the % count below from dividing by zero.
    if (count <= 0) return -1;
    int index = k.index;
    // The small addition keeps a quotient that rounding left just under a whole number, such as
    // 2.99999, from showing the previous picture. A delay of zero or less never advances.
    int steps = k.delay > 0 ? int(std::floor(elapsed / k.delay + 1e-4f)) : 0;
    switch (k.mode) {
        case SequenceMode::Hold:
            break;
        case SequenceMode::Once:
            index = std::min(count - 1, index + steps);
            break;
        case SequenceMode::Loop:
            index = (index + steps) % count;
            break;
        // One round trip shows the two end pictures once each, hence count * 2 - 2 steps. With 4
        // pictures n is 6 and positions 0 to 5 show 0, 1, 2, 3, 2, 1. A single picture makes n
        // zero and is handled apart.
        case SequenceMode::PingPong: {
            int n = count * 2 - 2;
            index = n > 0 ? (index + steps) % n : 0;
            if (index >= count) index = n - index;
            break;
        }
        // Counts down from the far end and stays at 0: 4 pictures from index 0 show 3, 2, 1, 0, 0.
        case SequenceMode::OnceReverse:
            index = std::max(count - 1 - index - steps, 0);
            break;
        case SequenceMode::LoopReverse:
            index = count - 1 - (index + steps) % count;
            break;
        // The same round trip started count - 1 steps later, at the last picture: 4 pictures from
        // index 0 show 3, 2, 1, 0, 1, 2.
        case SequenceMode::PingPongReverse: {
            int n = count * 2 - 2;
            index = n > 0 ? (index + count - 1 + steps) % n : 0;
            if (index >= count) index = n - index;
            break;
        }
    }
    // Catches a key whose own index lies outside the pictures, which Hold passes through
    // unchanged.
    return std::clamp(index, 0, count - 1);
}

// The attachment whose deform keys apply to `a`, or null for kinds without one. apply() compares
// this with the timeline's attachment, so linked meshes can share keys. The cast is valid only for
// the types listed.
const VertexAttachment* deformTarget(const Attachment* a) {
    if (!a) return nullptr;
    switch (a->type) {
        case AttachmentType::Mesh:
        case AttachmentType::BoundingBox:
        case AttachmentType::Path:
        case AttachmentType::Clipping:
            return static_cast<const VertexAttachment*>(a)->timelineAttachment;
        default:
            return nullptr;
    }
}

}  // namespace

// Must be called after the timelines are filled and again whenever they change, with the sizes of
// the skeleton data's lists. Timelines that point outside those sizes are left out of the keyed
// sets.
void SkeletonClip::finish(size_t boneCount, size_t slotCount, size_t ikCount, size_t transformCount,
                          size_t pathCount) {
    float end = 0;
    for (BoneTimeline& t : bones) sortKeys(t.keys, end);
    for (InheritTimeline& t : inherits) sortKeys(t.keys, end);
    for (AttachmentTimeline& t : attachments) sortKeys(t.keys, end);
    for (ColorTimeline& t : colors) sortKeys(t.keys, end);
    for (DeformTimeline& t : deforms) sortKeys(t.keys, end);
    for (SequenceTimeline& t : sequences) sortKeys(t.keys, end);
    for (ConstraintTimeline& t : constraints) sortKeys(t.keys, end);
    sortKeys(drawOrder, end);
    sortKeys(events, end);
    // A duration set beforehand is only ever raised: 5 with a last key at 3 stays 5, while 2
    // becomes 3.
    duration = std::max(duration, end);

    // Assigning rather than resizing clears old marks, so a second call starts afresh.
    keyedBones.assign(boneCount, 0);
    keyedSlots.assign(slotCount, 0);
    keyedIk.assign(ikCount, 0);
    keyedTransforms.assign(transformCount, 0);
    keyedPaths.assign(pathCount, 0);
    // The bits are 1 rotate, 2 translate, 4 scale and 8 shear. A negative bone turns into a huge
    // size_t and fails the bounds check, as do negative indices in the checks below.
    for (const BoneTimeline& t : bones)
        if (size_t(t.bone) < boneCount) keyedBones[size_t(t.bone)] |= uint8_t(1 << int(t.property));
    for (const InheritTimeline& t : inherits)
        if (size_t(t.bone) < boneCount) keyedBones[size_t(t.bone)] |= 16;
    auto markSlot = [&](int slot, uint8_t bit) {
        if (size_t(slot) < slotCount) keyedSlots[size_t(slot)] |= bit;
    };
    for (const AttachmentTimeline& t : attachments) markSlot(t.slot, kAttachment);
    for (const ColorTimeline& t : colors) markSlot(t.slot, kColor);
    for (const DeformTimeline& t : deforms) markSlot(t.slot, kDeform);
    for (const SequenceTimeline& t : sequences) markSlot(t.slot, kSequence);
    // IK and transform constraints have one timeline kind each and need one bit; a path constraint
    // has three, marked apart so that a fade can treat position, spacing and mix separately.
    for (const ConstraintTimeline& t : constraints) {
        size_t i = size_t(t.constraint);
        switch (t.property) {
            case ConstraintProperty::Ik:
                if (i < ikCount) keyedIk[i] |= 1;
                break;
            case ConstraintProperty::Transform:
                if (i < transformCount) keyedTransforms[i] |= 1;
                break;
            case ConstraintProperty::PathPosition:
                if (i < pathCount) keyedPaths[i] |= 1;
                break;
            case ConstraintProperty::PathSpacing:
                if (i < pathCount) keyedPaths[i] |= 2;
                break;
            case ConstraintProperty::PathMix:
                if (i < pathCount) keyedPaths[i] |= 4;
                break;
        }
    }
}

// Reads the bits set by finish(). An index out of range, or a clip not yet finished, answers
// false.
bool SkeletonClip::keysConstraint(ConstraintProperty p, int index) const {
    size_t i = size_t(index);
    switch (p) {
        case ConstraintProperty::Ik:
            return i < keyedIk.size() && keyedIk[i];
        case ConstraintProperty::Transform:
            return i < keyedTransforms.size() && keyedTransforms[i];
        case ConstraintProperty::PathPosition:
            return i < keyedPaths.size() && (keyedPaths[i] & 1);
        case ConstraintProperty::PathSpacing:
            return i < keyedPaths.size() && (keyedPaths[i] & 2);
        case ConstraintProperty::PathMix:
            return i < keyedPaths.size() && (keyedPaths[i] & 4);
    }
    return false;
}

// Timelines are applied kind by kind, and the order matters for slots: attachments are set before
// deforms and sequences, which check what the slot shows. Events are not fired here. Indices are
// checked against the skeleton given, so a timeline without a matching bone, slot or constraint is
// skipped.
void SkeletonClip::apply(Skeleton& skeleton, float time, float alpha,
                         const SkeletonClip* incoming) const {
    std::vector<Bone>& boneList = skeleton.bones();
    for (const BoneTimeline& t : bones) {
        if (size_t(t.bone) >= boneList.size()) continue;
        // Fading a property that `incoming` also keys would make it dip towards the setup pose.
        // With setup 0, this clip at 40 and the incoming at 80 mixed by 0.5, full weight gives 60;
        // halving this clip to 20 first would give 50.
        float weight = (incoming && incoming->keysBone(t.bone, t.property)) ? 1.f : alpha;
        if (weight <= 0) continue;
        // The keyed value: an offset from the setup pose (a factor for scale).
        float neutral = t.property == BoneProperty::Scale ? 1.f : 0.f;
        float vx = neutral, vy = neutral;
        // Before the first key the neutral value stands, which means the setup pose; after the
        // last key its value is held.
        int i = keyAt(t.keys, time);
        if (i >= 0) {
            const BoneKey& k = t.keys[size_t(i)];
            vx = k.x;
            vy = k.y;
            if (size_t(i) + 1 < t.keys.size()) {
                const BoneKey& n = t.keys[size_t(i) + 1];
                float share = spanShare(t.keys, i, time);
                float dx = n.x - k.x;
                // From 170 to -170 the plain difference is -340, a long turn back; wrapped it is
                // 20 and the bone passes through 180.
                if (t.property == BoneProperty::Rotate && shortestRotation) dx = wrapDegrees(dx);
                vx = k.x + dx * k.curveX.apply(share);
                vy = k.y + (n.y - k.y) * k.curveY.apply(share);
            }
        }
        Bone& bone = boneList[size_t(t.bone)];
        const BoneData& setup = *bone.data;
        // Full weight assigns the target outright, so nothing of the earlier pose remains through
        // rounding.
        auto blend = [weight](float& value, float target) {
            value = weight >= 1 ? target : value + (target - value) * weight;
        };
        switch (t.property) {
            case BoneProperty::Rotate: {
                float target = setup.rotation + vx;
                // A partial blend goes the short way: a bone at 350 with target 10 and weight 0.5
                // turns by 10 to 360, not back through 180.
                bone.rotation = weight >= 1
                                    ? target
                                    : bone.rotation + wrapDegrees(target - bone.rotation) * weight;
                break;
            }
            case BoneProperty::Translate:
                if (t.affectsX) blend(bone.x, setup.x + vx);
                if (t.affectsY) blend(bone.y, setup.y + vy);
                break;
            // Scale keys are factors on the setup scale: setup 2 with key 1.5 gives 3, which is
            // why the neutral value is 1.
            case BoneProperty::Scale:
                if (t.affectsX) blend(bone.scaleX, setup.scaleX * vx);
                if (t.affectsY) blend(bone.scaleY, setup.scaleY * vy);
                break;
            case BoneProperty::Shear:
                if (t.affectsX) blend(bone.shearX, setup.shearX + vx);
                if (t.affectsY) blend(bone.shearY, setup.shearY + vy);
                break;
        }
    }
    for (const InheritTimeline& t : inherits) {
        if (size_t(t.bone) >= boneList.size()) continue;
        // BoneProperty(4) has no name in the enum; shifting by it reads the bit 16 that finish()
        // sets for inherit keys.
        float weight = (incoming && incoming->keysBone(t.bone, BoneProperty(4))) ? 1.f : alpha;
        int i = keyAt(t.keys, time);
        // A mode cannot be mixed, so it changes over once the weight reaches one half.
        if (i >= 0 && weight >= 0.5f) boneList[size_t(t.bone)].inherit = t.keys[size_t(i)].inherit;
    }

    std::vector<Slot>& slotList = skeleton.slots();
    for (const ColorTimeline& t : colors) {
        if (size_t(t.slot) >= slotList.size()) continue;
        float weight = (incoming && incoming->keysSlot(t.slot, kColor)) ? 1.f : alpha;
        int i = keyAt(t.keys, time);
        // Unlike bones, a slot keeps its current colour until the first key is reached.
        if (weight <= 0 || i < 0) continue;
        const ColorKey& k = t.keys[size_t(i)];
        float v[7] = {k.color.r, k.color.g, k.color.b, k.color.a, k.dark.r, k.dark.g, k.dark.b};
        if (size_t(i) + 1 < t.keys.size()) {
            const ColorKey& n = t.keys[size_t(i) + 1];
            float share = spanShare(t.keys, i, time);
            float to[7] = {n.color.r, n.color.g, n.color.b, n.color.a,
                           n.dark.r,  n.dark.g,  n.dark.b};
            // Each channel follows its own curve, so red may ease while alpha moves straight.
            for (int c = 0; c < 7; ++c) v[c] += (to[c] - v[c]) * k.curves[c].apply(share);
        }
        Slot& s = slotList[size_t(t.slot)];
        auto mix = [weight](float from, float to) { return from + (to - from) * weight; };
        // The present alpha is kept here, so timelines for colour and for alpha can drive one slot
        // without overwriting each other.
        if (t.affectsRgb)
            s.color = Color4F(mix(s.color.r, v[0]), mix(s.color.g, v[1]), mix(s.color.b, v[2]),
                              s.color.a);
        if (t.affectsAlpha) s.color.a = mix(s.color.a, v[3]);
        if (t.affectsDark)
            s.dark = Color4F(mix(s.dark.r, v[4]), mix(s.dark.g, v[5]), mix(s.dark.b, v[6]), 1);
    }

    for (const AttachmentTimeline& t : attachments) {
        // Names cannot be blended, so the incoming clip decides where it keys this slot. Otherwise
        // the name is set whatever `alpha` is.
        if (incoming && incoming->keysSlot(t.slot, kAttachment)) continue;
        int i = keyAt(t.keys, time);
        if (i < 0 || size_t(t.slot) >= slotList.size()) continue;
        const std::string& name = t.keys[size_t(i)].name;
        if (slotList[size_t(t.slot)].attachmentName != name) skeleton.setAttachment(t.slot, name);
    }

    for (const DeformTimeline& t : deforms) {
        if (size_t(t.slot) >= slotList.size() || !t.attachment) continue;
        Slot& s = slotList[size_t(t.slot)];
        // Keys of a mesh move it and the linked meshes that follow it.
        if (deformTarget(s.attachment) != t.attachment) continue;
        float weight = (incoming && incoming->keysSlot(t.slot, kDeform)) ? 1.f : alpha;
        int i = keyAt(t.keys, time);
        if (weight <= 0 || i < 0) continue;
        size_t len = t.attachment->deformLength();
        // A buffer of another length belongs to a different shape; it restarts from zeros, the
        // setup shape, so the blend below has a valid base.
        if (s.deform.size() != len) s.deform.assign(len, 0.f);
        const DeformKey& k = t.keys[size_t(i)];
        const DeformKey* n = size_t(i) + 1 < t.keys.size() ? &t.keys[size_t(i) + 1] : nullptr;
        float share = n ? k.curve.apply(spanShare(t.keys, i, time)) : 0;
        // Missing offsets, or a list of the wrong length, count as zeros, so a key without offsets
        // eases to or from the setup shape.
        bool hasFrom = k.offsets.size() == len, hasTo = n && n->offsets.size() == len;
        for (size_t j = 0; j < len; ++j) {
            float from = hasFrom ? k.offsets[j] : 0;
            float value = n ? from + ((hasTo ? n->offsets[j] : 0) - from) * share : from;
            s.deform[j] = weight >= 1 ? value : s.deform[j] + (value - s.deform[j]) * weight;
        }
    }

    for (const SequenceTimeline& t : sequences) {
        if (size_t(t.slot) >= slotList.size() || !t.attachment || !t.attachment->sequence) continue;
        if (incoming && incoming->keysSlot(t.slot, kSequence)) continue;
        Slot& s = slotList[size_t(t.slot)];
        // Pictures need the very attachment the timeline names; linked ones do not follow as they
        // do for deforms.
        if (s.attachment != t.attachment) continue;
        int i = keyAt(t.keys, time);
        if (i < 0) continue;
        const SequenceKey& k = t.keys[size_t(i)];
        s.sequenceIndex =
            sequenceIndex(k, int(t.attachment->sequence->regions.size()), time - k.time);
    }

    for (const ConstraintTimeline& t : constraints) {
        float weight =
            (incoming && incoming->keysConstraint(t.property, t.constraint)) ? 1.f : alpha;
        int i = keyAt(t.keys, time);
        if (weight <= 0 || i < 0) continue;
        const ConstraintKey& k = t.keys[size_t(i)];
        float v[6];
        std::copy(std::begin(k.values), std::end(k.values), v);
        if (size_t(i) + 1 < t.keys.size()) {
            const ConstraintKey& n = t.keys[size_t(i) + 1];
            float share = spanShare(t.keys, i, time);
            // Only the values in use are eased, and never more than the six that the arrays hold.
            for (int c = 0; c < t.count && c < 6; ++c)
                v[c] += (n.values[c] - v[c]) * k.curves[c].apply(share);
        }
        auto mix = [weight](float& value, float target) { value += (target - value) * weight; };
        size_t index = size_t(t.constraint);
        switch (t.property) {
            case ConstraintProperty::Ik: {
                if (index >= skeleton.ikConstraints().size()) break;
                IkConstraint& c = skeleton.ikConstraints()[index];
                mix(c.mix, v[0]);
                mix(c.softness, v[1]);
                // The switches change over halfway through a crossfade.
                if (weight >= 0.5f) {
                    c.bendDirection = k.bendDirection;
                    c.compress = k.compress;
                    c.stretch = k.stretch;
                }
                break;
            }
            case ConstraintProperty::Transform: {
                if (index >= skeleton.transformConstraints().size()) break;
                TransformConstraint& c = skeleton.transformConstraints()[index];
                mix(c.mixRotate, v[0]);
                mix(c.mixX, v[1]);
                mix(c.mixY, v[2]);
                mix(c.mixScaleX, v[3]);
                mix(c.mixScaleY, v[4]);
                mix(c.mixShearY, v[5]);
                break;
            }
            case ConstraintProperty::PathPosition:
                if (index < skeleton.pathConstraints().size())
                    mix(skeleton.pathConstraints()[index].position, v[0]);
                break;
            case ConstraintProperty::PathSpacing:
                if (index < skeleton.pathConstraints().size())
                    mix(skeleton.pathConstraints()[index].spacing, v[0]);
                break;
            case ConstraintProperty::PathMix: {
                if (index >= skeleton.pathConstraints().size()) break;
                PathConstraint& c = skeleton.pathConstraints()[index];
                mix(c.mixRotate, v[0]);
                mix(c.mixX, v[1]);
                mix(c.mixY, v[2]);
                break;
            }
        }
    }

    // A clip that is fading out leaves the order alone. Before the first key the current order
    // also stays.
    if (!incoming && !drawOrder.empty()) {
        int i = keyAt(drawOrder, time);
        if (i >= 0) {
            const std::vector<int>& order = drawOrder[size_t(i)].order;
            std::vector<int>& target = skeleton.drawOrder();
            // A list that does not cover every slot, including the empty one, means the setup
            // order 0, 1, 2 and so on.
            if (order.size() == target.size()) {
                target = order;
            } else {
                for (size_t s = 0; s < target.size(); ++s) target[s] = int(s);
            }
        }
    }
}

}  // namespace engine
