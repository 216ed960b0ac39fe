#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones.size());
    for (size_t i = 0; i < m_bones.size(); ++i) m_bones[i].data = &m_data->bones[i];
    m_slots.resize(m_data->slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i].data = &m_data->slots[i];
    m_replacements.resize(m_slots.size());
    m_skin = m_data->defaultSkin();
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = m_data->findBone(name);
    return i < 0 ? nullptr : &m_bones[size_t(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = m_data->findSlot(name);
    return i < 0 ? nullptr : &m_slots[size_t(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : m_bones) {
        const BoneData& d = *b.data;
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
        b.shearX = d.shearX;
        b.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    m_drawOrder.resize(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_drawOrder[i] = int(i);
        setSlotToSetupPose(int(i));
    }
}

void Skeleton::setSlotToSetupPose(int slot) {
    if (slot < 0 || size_t(slot) >= m_slots.size()) return;
    Slot& s = m_slots[size_t(slot)];
    s.color = s.data->color;
    setAttachment(slot, s.data->attachment);
}

void Skeleton::updateWorldTransform() {
    // Bones come parents first in the data, so one pass suffices.
    for (Bone& bone : m_bones) {
        float rx = degToRad(bone.rotation + bone.shearX);
        float ry = degToRad(bone.rotation + 90 + bone.shearY);
        AffineTransform local{std::cos(rx) * bone.scaleX,
                              std::sin(rx) * bone.scaleX,
                              std::cos(ry) * bone.scaleY,
                              std::sin(ry) * bone.scaleY,
                              bone.x,
                              bone.y};
        int parentIndex = bone.data->parent;
        if (parentIndex < 0 || size_t(parentIndex) >= m_bones.size()) {
            bone.world = AffineTransform{scaleX, 0, 0, scaleY, x, y} * local;
            continue;
        }
        const AffineTransform& parent = m_bones[size_t(parentIndex)].world;
        switch (bone.data->inherit) {
            case BoneInherit::Normal:
                bone.world = parent * local;
                break;
            case BoneInherit::OnlyTranslation: {
                Vec2 p = parent.apply({bone.x, bone.y});
                bone.world = AffineTransform{scaleX, 0, 0, scaleY, 0, 0} * local;
                bone.world.tx = p.x;
                bone.world.ty = p.y;
                break;
            }
            case BoneInherit::NoRotationOrReflection: {
                // Keep the parent's stretch along its axes, drop its turn.
                float sx = std::sqrt(parent.a * parent.a + parent.b * parent.b);
                float sy = std::sqrt(parent.c * parent.c + parent.d * parent.d);
                Vec2 p = parent.apply({bone.x, bone.y});
                bone.world = AffineTransform{sx * (scaleX < 0 ? -1.f : 1.f), 0, 0,
                                             sy * (scaleY < 0 ? -1.f : 1.f), 0, 0} *
                             local;
                bone.world.tx = p.x;
                bone.world.ty = p.y;
                break;
            }
            case BoneInherit::NoScale:
            case BoneInherit::NoScaleOrReflection: {
                // Keep the parent's turn, drop its stretch.
                float angle = std::atan2(parent.b, parent.a);
                float cosA = std::cos(angle), sinA = std::sin(angle);
                Vec2 p = parent.apply({bone.x, bone.y});
                bone.world = AffineTransform{cosA, sinA, -sinA, cosA, 0, 0} * local;
                if (bone.data->inherit == BoneInherit::NoScale &&
                    parent.a * parent.d - parent.b * parent.c < 0) {
                    bone.world.c = -bone.world.c;
                    bone.world.d = -bone.world.d;
                }
                bone.world.tx = p.x;
                bone.world.ty = p.y;
                break;
            }
        }
    }
}

const RegionAttachment* Skeleton::attachmentFor(int slot, const std::string& name) const {
    if (slot < 0 || size_t(slot) >= m_slots.size() || name.empty()) return nullptr;
    auto& own = m_replacements[size_t(slot)];
    if (auto it = own.find(name); it != own.end()) return it->second.get();
    if (m_skin)
        if (const RegionAttachment* a = m_skin->find(slot, name)) return a;
    const Skin* fallback = m_data->defaultSkin();
    if (fallback && fallback != m_skin) return fallback->find(slot, name);
    return nullptr;
}

bool Skeleton::setAttachment(int slot, const std::string& name) {
    if (slot < 0 || size_t(slot) >= m_slots.size()) return false;
    Slot& s = m_slots[size_t(slot)];
    s.attachmentName = name;
    s.attachment = attachmentFor(slot, name);
    return name.empty() || s.attachment != nullptr;
}

void Skeleton::replaceAttachment(int slot, const std::string& name,
                                 std::shared_ptr<RegionAttachment> attachment) {
    if (slot < 0 || size_t(slot) >= m_slots.size()) return;
    m_replacements[size_t(slot)][name] = std::move(attachment);
    // A slot already showing that name picks the new picture up at once.
    Slot& s = m_slots[size_t(slot)];
    if (s.attachmentName == name) s.attachment = attachmentFor(slot, name);
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = m_data->findSkin(name);
    if (!skin) return false;
    m_skin = skin;
    for (size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].attachment = attachmentFor(int(i), m_slots[i].attachmentName);
    return true;
}

bool Skeleton::slotQuad(int slot, Vec2 out[4]) const {
    if (slot < 0 || size_t(slot) >= m_slots.size()) return false;
    const Slot& s = m_slots[size_t(slot)];
    if (!s.attachment) return false;
    const AffineTransform& world = m_bones[size_t(s.data->bone)].world;
    for (int i = 0; i < 4; ++i) out[i] = world.apply(s.attachment->corners[i]);
    return true;
}

}  // namespace engine
