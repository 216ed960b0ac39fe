#include "engine/skeleton/SkeletonData.h"

#include <cmath>

#include "engine/skeleton/Atlas.h"

namespace engine {

void RegionAttachment::updateGeometry() {
    float originalW = region.originalWidth > 0 ? region.originalWidth : width;
    float originalH = region.originalHeight > 0 ? region.originalHeight : height;
    float packedW = region.width > 0 ? region.width : originalW;
    float packedH = region.height > 0 ? region.height : originalH;
    // The attachment's width and height stand for the whole original picture; a trimmed
    // part covers only its packed share of it.
    float unitX = originalW > 0 ? width / originalW * scaleX : 0;
    float unitY = originalH > 0 ? height / originalH * scaleY : 0;
    float left = -width / 2 * scaleX + region.offsetX * unitX;
    float bottom = -height / 2 * scaleY + region.offsetY * unitY;
    float right = left + packedW * unitX;
    float top = bottom + packedH * unitY;

    float radians = degToRad(rotation);
    float cosR = std::cos(radians), sinR = std::sin(radians);
    auto place = [&](float px, float py) {
        return Vec2(x + cosR * px - sinR * py, y + sinR * px + cosR * py);
    };
    corners[0] = place(left, bottom);
    corners[1] = place(right, bottom);
    corners[2] = place(left, top);
    corners[3] = place(right, top);

    const TextureRegion& r = region;
    if (r.rotated) {
        // Turned clockwise on the page: the picture's bottom edge runs down the left side.
        uvs[0] = {r.u, r.v};
        uvs[1] = {r.u, r.v2};
        uvs[2] = {r.u2, r.v};
        uvs[3] = {r.u2, r.v2};
    } else {
        uvs[0] = {r.u, r.v2};
        uvs[1] = {r.u2, r.v2};
        uvs[2] = {r.u, r.v};
        uvs[3] = {r.u2, r.v};
    }
}

RegionAttachment* Skin::find(int slot, const std::string& name) const {
    if (slot < 0 || size_t(slot) >= attachments.size()) return nullptr;
    auto& map = attachments[size_t(slot)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findEvent(const std::string& name) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == name) return int(i);
    return -1;
}

const SkeletonClip* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonClip& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
