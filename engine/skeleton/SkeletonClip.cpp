#include "engine/skeleton/SkeletonClip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <class Key>
int keyAt(const std::vector<Key>& keys, float time) {
    if (keys.empty() || time < keys.front().time) return -1;
    if (time >= keys.back().time) return int(keys.size()) - 1;
    size_t lo = 0, hi = keys.size() - 1;  // keys[lo].time <= time < keys[hi].time
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= time)
            lo = mid;
        else
            hi = mid;
    }
    return int(lo);
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Share of the way from key i to key i + 1 at `time`.
template <class Key>
float spanShare(const std::vector<Key>& keys, int i, float time) {
    float span = keys[size_t(i) + 1].time - keys[size_t(i)].time;
    return span > 0 ? std::clamp((time - keys[size_t(i)].time) / span, 0.f, 1.f) : 1.f;
}

}  // namespace

void SkeletonClip::finish(size_t boneCount, size_t slotCount) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    float end = 0;
    for (BoneTimeline& t : bones) {
        std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    for (AttachmentTimeline& t : attachments) {
        std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    for (ColorTimeline& t : colors) {
        std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    std::stable_sort(drawOrder.begin(), drawOrder.end(), byTime);
    if (!drawOrder.empty()) end = std::max(end, drawOrder.back().time);
    std::stable_sort(events.begin(), events.end(), byTime);
    if (!events.empty()) end = std::max(end, events.back().time);
    duration = std::max(duration, end);

    keyedBones.assign(boneCount, 0);
    keyedSlots.assign(slotCount, 0);
    for (const BoneTimeline& t : bones)
        if (size_t(t.bone) < boneCount) keyedBones[size_t(t.bone)] |= uint8_t(1 << int(t.property));
    for (const AttachmentTimeline& t : attachments)
        if (size_t(t.slot) < slotCount) keyedSlots[size_t(t.slot)] |= 1;
    for (const ColorTimeline& t : colors)
        if (size_t(t.slot) < slotCount) keyedSlots[size_t(t.slot)] |= 2;
}

void SkeletonClip::apply(Skeleton& skeleton, float time, float alpha,
                         const SkeletonClip* incoming) const {
    std::vector<Bone>& boneList = skeleton.bones();
    for (const BoneTimeline& t : bones) {
        if (size_t(t.bone) >= boneList.size()) continue;
        float weight = (incoming && incoming->keysBone(t.bone, t.property)) ? 1.f : alpha;
        if (weight <= 0) continue;
        // The keyed value: an offset from the setup pose (a factor for scale).
        float neutral = t.property == BoneProperty::Scale ? 1.f : 0.f;
        float vx = neutral, vy = neutral;
        int i = keyAt(t.keys, time);
        if (i >= 0) {
            const BoneKey& k = t.keys[size_t(i)];
            vx = k.x;
            vy = k.y;
            if (size_t(i) + 1 < t.keys.size()) {
                const BoneKey& n = t.keys[size_t(i) + 1];
                float share = spanShare(t.keys, i, time);
                float dx = n.x - k.x;
                if (t.property == BoneProperty::Rotate && shortestRotation) dx = wrapDegrees(dx);
                vx = k.x + dx * k.curveX.apply(share);
                vy = k.y + (n.y - k.y) * k.curveY.apply(share);
            }
        }
        Bone& bone = boneList[size_t(t.bone)];
        const BoneData& setup = *bone.data;
        auto blend = [weight](float& value, float target) {
            value = weight >= 1 ? target : value + (target - value) * weight;
        };
        switch (t.property) {
            case BoneProperty::Rotate: {
                float target = setup.rotation + vx;
                bone.rotation = weight >= 1
                                    ? target
                                    : bone.rotation + wrapDegrees(target - bone.rotation) * weight;
                break;
            }
            case BoneProperty::Translate:
                if (t.affectsX) blend(bone.x, setup.x + vx);
                if (t.affectsY) blend(bone.y, setup.y + vy);
                break;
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

    std::vector<Slot>& slotList = skeleton.slots();
    for (const ColorTimeline& t : colors) {
        if (size_t(t.slot) >= slotList.size()) continue;
        float weight = (incoming && incoming->keysSlot(t.slot, 2)) ? 1.f : alpha;
        int i = keyAt(t.keys, time);
        if (weight <= 0 || i < 0) continue;
        const ColorKey& k = t.keys[size_t(i)];
        Color4F c = k.color;
        if (size_t(i) + 1 < t.keys.size()) {
            const ColorKey& n = t.keys[size_t(i) + 1];
            float p = k.curve.apply(spanShare(t.keys, i, time));
            c = Color4F(
                k.color.r + (n.color.r - k.color.r) * p, k.color.g + (n.color.g - k.color.g) * p,
                k.color.b + (n.color.b - k.color.b) * p, k.color.a + (n.color.a - k.color.a) * p);
        }
        Color4F& s = slotList[size_t(t.slot)].color;
        auto mix = [weight](float from, float to) { return from + (to - from) * weight; };
        if (t.affectsRgb) s = Color4F(mix(s.r, c.r), mix(s.g, c.g), mix(s.b, c.b), s.a);
        if (t.affectsAlpha) s.a = mix(s.a, c.a);
    }

    for (const AttachmentTimeline& t : attachments) {
        if (incoming && incoming->keysSlot(t.slot, 1)) continue;
        int i = keyAt(t.keys, time);
        if (i < 0 || size_t(t.slot) >= slotList.size()) continue;
        const std::string& name = t.keys[size_t(i)].name;
        if (slotList[size_t(t.slot)].attachmentName != name) skeleton.setAttachment(t.slot, name);
    }

    if (!incoming && !drawOrder.empty()) {
        int i = keyAt(drawOrder, time);
        if (i >= 0) {
            const std::vector<int>& order = drawOrder[size_t(i)].order;
            std::vector<int>& target = skeleton.drawOrder();
            if (order.size() == target.size()) {
                target = order;
            } else {
                for (size_t s = 0; s < target.size(); ++s) target[s] = int(s);
            }
        }
    }
}

}  // namespace engine
