/*
 * Holds one posable instance of shared skeleton data and turns its local pose into world matrices
 * and slot vertices. Posing writes local fields; updateWorldTransform copies them into the applied
 * fields and then runs a cached list of bone and constraint steps, ordered so that parents and
 * constraint targets come first. The skin in use decides which bones and constraints take part, so
 * changing it marks that list for rebuilding. Slots hold plain pointers to attachments owned by
 * skins or replacements, which is why an old owner is released only after the slots have moved on.
 * Geometry queries read the matrices of the last update.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Brings an angle into (-180, 180]: 190 becomes -170, and -180 becomes 180, so a half turn has a
// single spelling.
float wrap180(float d) {
    if (d > -180 && d <= 180) return d;  // already there (the remainder would be d itself)
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Copying the bytes reads the float's bits without breaking aliasing rules. Comparing bits also
// lets a NaN match itself, while 0 and -0 count as different keys.
uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Builds the bone's local matrix from its applied fields, keeping the two latest sets of axes so
// that a bone switching between two poses avoids the trigonometry. Position is left out of the key
// because it is copied in directly; any new field that affects a, b, c or d must join the key.
AffineTransform localOf(Bone& b) {
    const uint32_t key[5] = {bitsOf(b.arotation), bitsOf(b.ashearX), bitsOf(b.ashearY),
                             bitsOf(b.ascaleX), bitsOf(b.ascaleY)};
    for (int i = 0; i < 2; ++i) {
        const Bone::LocalAxes& e = b.axes[i];
        if (e.valid && e.key[0] == key[0] && e.key[1] == key[1] && e.key[2] == key[2] &&
            e.key[3] == key[3] && e.key[4] == key[4]) {
            // A hit on one entry makes the other the next to be overwritten.
            b.axesOlder = uint8_t(1 - i);
            return {e.a, e.b, e.c, e.d, b.ax, b.ay};
        }
    }
    // The x and y axes get separate angles so that shear can pull them apart: rotation 30 without
    // shear puts them at 30 and 120 degrees.
    float rx = degToRad(b.arotation + b.ashearX);
    float ry = degToRad(b.arotation + 90 + b.ashearY);
    Bone::LocalAxes& e = b.axes[b.axesOlder];
    std::memcpy(e.key, key, sizeof key);
    e.a = std::cos(rx) * b.ascaleX;
    e.b = std::sin(rx) * b.ascaleX;
    e.c = std::cos(ry) * b.ascaleY;
    e.d = std::sin(ry) * b.ascaleY;
    e.valid = true;
    b.axesOlder = uint8_t(1 - b.axesOlder);
    return {e.a, e.b, e.c, e.d, b.ax, b.ay};
}

}  // namespace

// Gives each runtime object a pointer to its data entry; holding m_data keeps those pointers valid
// for the skeleton's lifetime.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones.size());
    for (size_t i = 0; i < m_bones.size(); ++i) m_bones[i].data = &m_data->bones[i];
    m_slots.resize(m_data->slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i].data = &m_data->slots[i];
    m_ik.resize(m_data->ik.size());
    for (size_t i = 0; i < m_ik.size(); ++i) m_ik[i].data = &m_data->ik[i];
    m_transforms.resize(m_data->transforms.size());
    for (size_t i = 0; i < m_transforms.size(); ++i) m_transforms[i].data = &m_data->transforms[i];
    m_paths.resize(m_data->paths.size());
    for (size_t i = 0; i < m_paths.size(); ++i) m_paths[i].data = &m_data->paths[i];
    // Replacements and the skin must be in place before the setup pose, because setting it looks
    // attachments up through both.
    m_replacements.resize(m_slots.size());
    m_skin = m_data->defaultSkin();
    setToSetupPose();
    updateWorldTransform();
}

Skeleton::~Skeleton() = default;

// Returns null for an unknown name. The pointer leads into m_bones, which gets its size in the
// constructor, so it can be kept while the skeleton lives. The other finders work the same way.
Bone* Skeleton::findBone(const std::string& name) {
    int i = m_data->findBone(name);
    return i < 0 ? nullptr : &m_bones[size_t(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = m_data->findSlot(name);
    return i < 0 ? nullptr : &m_slots[size_t(i)];
}

IkConstraint* Skeleton::findIkConstraint(const std::string& name) {
    int i = m_data->findIk(name);
    return i < 0 ? nullptr : &m_ik[size_t(i)];
}

TransformConstraint* Skeleton::findTransformConstraint(const std::string& name) {
    int i = m_data->findTransform(name);
    return i < 0 ? nullptr : &m_transforms[size_t(i)];
}

PathConstraint* Skeleton::findPathConstraint(const std::string& name) {
    int i = m_data->findPath(name);
    return i < 0 ? nullptr : &m_paths[size_t(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Resets constraint settings along with the bones, since both are part of the pose. World matrices
// stay as they were until updateWorldTransform runs.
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
        b.inherit = d.inherit;
    }
    for (IkConstraint& c : m_ik) {
        c.mix = c.data->mix;
        c.softness = c.data->softness;
        c.bendDirection = c.data->bendDirection;
        c.compress = c.data->compress;
        c.stretch = c.data->stretch;
    }
    for (TransformConstraint& c : m_transforms) {
        const TransformConstraintData& d = *c.data;
        c.mixRotate = d.mixRotate;
        c.mixX = d.mixX;
        c.mixY = d.mixY;
        c.mixScaleX = d.mixScaleX;
        c.mixScaleY = d.mixScaleY;
        c.mixShearY = d.mixShearY;
    }
    for (PathConstraint& c : m_paths) {
        const PathConstraintData& d = *c.data;
        c.position = d.position;
        c.spacing = d.spacing;
        c.mixRotate = d.mixRotate;
        c.mixX = d.mixX;
        c.mixY = d.mixY;
    }
}

// Also puts the draw order back to slot order, undoing any reordering.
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
    s.dark = s.data->dark;
    setAttachment(slot, s.data->attachment);
    // setAttachment keeps the deform and sequence number when the attachment stays the same, so
    // both have to be cleared here explicitly.
    s.deform.clear();
    s.sequenceIndex = -1;
}

// --- world transforms ---

AffineTransform Skeleton::parentLinear(const Bone* parent, BoneInherit inherit, bool* flipY) const {
    *flipY = false;
    // Returns only the axes a child builds on, never a translation; callers place the bone's
    // origin themselves. Without a parent the skeleton's own scale stands in.
    if (!parent) return AffineTransform{scaleX, 0, 0, scaleY, 0, 0};
    const AffineTransform& p = parent->world;
    switch (inherit) {
        case BoneInherit::Normal:
            return AffineTransform{p.a, p.b, p.c, p.d, 0, 0};
        case BoneInherit::OnlyTranslation:
            return AffineTransform{scaleX, 0, 0, scaleY, 0, 0};
        case BoneInherit::NoRotationOrReflection: {
            // Keep the parent's stretch along its axes, drop its turn.
            float sx = std::sqrt(p.a * p.a + p.b * p.b);
            // The lengths of the parent's axes are positive, so a mirrored parent does not mirror
            // the child; only the sign of the skeleton's scale is put back.
            float sy = std::sqrt(p.c * p.c + p.d * p.d);
            return AffineTransform{sx * (scaleX < 0 ? -1.f : 1.f), 0, 0,
                                   sy * (scaleY < 0 ? -1.f : 1.f), 0, 0};
        }
        case BoneInherit::NoScale:
        case BoneInherit::NoScaleOrReflection: {
            // Keep the parent's turn, drop its stretch.
            float angle = std::atan2(p.b, p.a);
            float cosA = std::cos(angle), sinA = std::sin(angle);
            *flipY = inherit == BoneInherit::NoScale && p.a * p.d - p.b * p.c < 0;
            // The axes returned here are a pure rotation and cannot carry a mirror. For NoScale
            // under a mirrored parent (negative determinant), flipY tells the caller to negate the
            // child's y axis after multiplying.
            return AffineTransform{cosA, sinA, -sinA, cosA, 0, 0};
        }
    }
    return AffineTransform{p.a, p.b, p.c, p.d, 0, 0};
}

// Computes the world matrix from the applied fields. The parent's world must already be current,
// which the step order from sortBone provides.
void Skeleton::updateWorld(Bone& bone) const {
    AffineTransform local = localOf(bone);
    int parentIndex = bone.data->parent;
    if (parentIndex < 0 || size_t(parentIndex) >= m_bones.size()) {
        // A root takes the skeleton's position and scale directly, whatever its inherit mode.
        bone.world = AffineTransform{scaleX, 0, 0, scaleY, x, y} * local;
        return;
    }
    const Bone& parent = m_bones[size_t(parentIndex)];
    bool flip = false;
    // Most bones take their parent's axes as they are.
    AffineTransform m =
        bone.inherit == BoneInherit::Normal
            ? AffineTransform{parent.world.a, parent.world.b, parent.world.c, parent.world.d, 0, 0}
            : parentLinear(&parent, bone.inherit, &flip);
    // Axes and origin are worked out apart, as the inherit mode may change the axes only.
    local.tx = local.ty = 0;
    AffineTransform w = m * local;
    if (flip) {
        w.c = -w.c;
        w.d = -w.d;
    }
    // The origin goes through the parent's full matrix in every mode, so even an OnlyTranslation
    // bone follows its parent's turning and scaling with its position.
    Vec2 p = parent.world.apply({bone.ax, bone.ay});
    w.tx = p.x;
    w.ty = p.y;
    bone.world = w;
}

// The reverse of updateWorld: recovers applied fields from a world matrix that was set directly.
// The result gives the same axes but not necessarily the same numbers, because shearX is folded
// into the rotation and left at 0.
void Skeleton::updateApplied(Bone& bone) const {
    int parentIndex = bone.data->parent;
    AffineTransform local;
    if (parentIndex < 0 || size_t(parentIndex) >= m_bones.size()) {
        local = AffineTransform{scaleX, 0, 0, scaleY, x, y}.inverted() * bone.world;
    } else {
        const Bone& parent = m_bones[size_t(parentIndex)];
        bool flip = false;
        AffineTransform m = parentLinear(&parent, bone.inherit, &flip);
        AffineTransform w = bone.world;
        // Undoes the flip before the inverse, mirroring the order in updateWorld, where it comes
        // after the multiplication.
        if (flip) {
            w.c = -w.c;
            w.d = -w.d;
        }
        w.tx = w.ty = 0;
        local = m.inverted() * w;
        Vec2 p = parent.world.inverted().apply({bone.world.tx, bone.world.ty});
        local.tx = p.x;
        local.ty = p.y;
    }
    bone.ax = local.tx;
    bone.ay = local.ty;
    bone.ashearX = 0;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float sy = std::sqrt(local.c * local.c + local.d * local.d);
    // An x axis of almost no length has no usable direction, so the rotation is set to 0 instead
    // of being read from noise.
    if (sx < 1e-6f) {
        bone.arotation = 0;
        bone.ascaleX = 0;
        bone.ascaleY = sy;
        bone.ashearY = 0;
        return;
    }
    bone.arotation = radToDeg(std::atan2(local.b, local.a));
    bone.ascaleX = sx;
    // Shear is how far the y axis is from standing 90 degrees ahead of x: axes at 30 and 120 give
    // 120 - 30 - 90 = 0.
    float shear = radToDeg(std::atan2(local.d, local.c)) - bone.arotation - 90;
    // A mirrored bone keeps its y axis and says so with a negative scale.
    if (local.a * local.d - local.b * local.c < 0) {
        // For axes (1, 0) and (0, -1) the angle difference gives -90 - 0 - 90 = -180; adding 180
        // leaves no shear, and the mirror is held by scaleY = -1.
        sy = -sy;
        shear += 180;
    }
    bone.ascaleY = sy;
    bone.ashearY = wrap180(shear);
}

void Skeleton::sortBone(int bone) {
    // Unsorted ancestors first, without recursion: chains can be long.
    if (bone < 0 || size_t(bone) >= m_bones.size()) return;
    m_sortStack.clear();
    // Climbs until it meets a bone already sorted. With 0 sorted in the chain 0-1-2, asking for 2
    // stacks 2 and 1, and unwinding from the back emits 1 before 2.
    for (int at = bone; at >= 0 && !m_sorted[size_t(at)]; at = m_bones[size_t(at)].data->parent)
        m_sortStack.push_back(at);
    for (size_t i = m_sortStack.size(); i-- > 0;) {
        int b = m_sortStack[i];
        m_sorted[size_t(b)] = 1;
        // An inactive bone is still marked sorted but gets no step, so its world matrix is not
        // recomputed.
        if (m_bones[size_t(b)].active) m_updateCache.push_back({Step::Bone, b});
    }
}

// Clears the sorted mark below the bone, not on the bone itself, so that a later sortBone adds a
// second step for each of those descendants.
void Skeleton::sortReset(int bone) {
    // Every sorted descendant must be worked out again after the constraint.
    std::vector<int> stack(m_bones[size_t(bone)].data->children);
    while (!stack.empty()) {
        int b = stack.back();
        stack.pop_back();
        // Descent stops at an unsorted child, which will get its step later anyway.
        if (!m_sorted[size_t(b)]) continue;
        m_sorted[size_t(b)] = 0;
        for (int c : m_bones[size_t(b)].data->children) stack.push_back(c);
    }
}

// Works out what is active under the current skin, then lays bones and constraints out as one flat
// list of steps. A bone may appear more than once when a constraint moves one of its ancestors.
void Skeleton::buildUpdateCache() {
    m_cacheDirty = false;
    m_updateCache.clear();
    const size_t n = m_bones.size();
    auto validBone = [n](int b) { return b >= 0 && size_t(b) < n; };

    // Bones marked skinRequired start switched off and are woken only by the skin in use.
    for (Bone& b : m_bones) b.active = !b.data->skinRequired;
    if (m_skin) {
        for (int b : m_skin->bones) {
            // A skin's bone brings its parents along.
            for (int at = b; validBone(at); at = m_bones[size_t(at)].data->parent)
                m_bones[size_t(at)].active = true;
        }
    }
    // Passes an inactive parent's state on to its children. Going in list order carries it down a
    // whole chain in one pass when parents stand before their children.
    for (Bone& b : m_bones)
        if (validBone(b.data->parent) && !m_bones[size_t(b.data->parent)].active) b.active = false;

    // Whether the skin in use lists the constraint (none is in use: it lists nothing).
    auto listed = [&](std::vector<int> Skin::*list, int index) {
        if (!m_skin) return false;
        const std::vector<int>& names = m_skin->*list;
        return std::find(names.begin(), names.end(), index) != names.end();
    };
    // An empty bone list counts as inactive, which is what allows the sorting below to read
    // d.bones[0].
    auto bonesActive = [&](const ConstraintData& d) {
        for (int b : d.bones)
            if (!validBone(b) || !m_bones[size_t(b)].active) return false;
        return !d.bones.empty();
    };
    struct Entry {
        int order;
        Step kind;
        int index;
    };
    std::vector<Entry> constraints;
    for (size_t i = 0; i < m_ik.size(); ++i) {
        const IkConstraintData& d = *m_ik[i].data;
        m_ik[i].active = (!d.skinRequired || listed(&Skin::ik, int(i))) && bonesActive(d) &&
                         validBone(d.target) && m_bones[size_t(d.target)].active;
        if (m_ik[i].active) constraints.push_back({d.order, Step::Ik, int(i)});
    }
    for (size_t i = 0; i < m_transforms.size(); ++i) {
        const TransformConstraintData& d = *m_transforms[i].data;
        m_transforms[i].active = (!d.skinRequired || listed(&Skin::transforms, int(i))) &&
                                 bonesActive(d) && validBone(d.target) &&
                                 m_bones[size_t(d.target)].active;
        if (m_transforms[i].active) constraints.push_back({d.order, Step::Transform, int(i)});
    }
    for (size_t i = 0; i < m_paths.size(); ++i) {
        const PathConstraintData& d = *m_paths[i].data;
        // A path constraint aims at a slot rather than a bone, so it is the bone carrying that
        // slot that has to be active.
        bool slotOk = d.targetSlot >= 0 && size_t(d.targetSlot) < m_slots.size() &&
                      m_bones[size_t(m_slots[size_t(d.targetSlot)].data->bone)].active;
        m_paths[i].active =
            (!d.skinRequired || listed(&Skin::paths, int(i))) && bonesActive(d) && slotOk;
        if (m_paths[i].active) constraints.push_back({d.order, Step::Path, int(i)});
    }
    // Stability settles ties: constraints of equal order run as they were collected, IK first,
    // then transform, then path, each in data order.
    std::stable_sort(constraints.begin(), constraints.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });

    m_sorted.assign(n, 0);
    auto finishBones = [&](const std::vector<int>& bones) {
        // All resets come before any marking. For the list {2, 1} with 2 a child of 1, a single
        // loop would mark 2 and then clear it again through 1, and the extra bone step would
        // overwrite the constraint's result.
        for (int b : bones) sortReset(b);
        for (int b : bones) m_sorted[size_t(b)] = 1;
    };
    // Take bones 0-1-2 in a chain, 3 a child of 0, and a transform constraint moving 1 towards 3.
    // The steps become bones 0, 3, 1, the constraint, then bone 2.
    for (const Entry& e : constraints) {
        switch (e.kind) {
            case Step::Ik: {
                const IkConstraintData& d = *m_ik[size_t(e.index)].data;
                sortBone(d.target);
                sortBone(d.bones[0]);
                m_updateCache.push_back({Step::Ik, e.index});
                sortReset(d.bones[0]);
                m_sorted[size_t(d.bones[0])] = 1;
                // Marking the second bone as done keeps a plain bone step from replacing the world
                // matrix applyIk leaves for it.
                if (d.bones.size() > 1) m_sorted[size_t(d.bones[1])] = 1;
                break;
            }
            case Step::Transform: {
                const TransformConstraintData& d = *m_transforms[size_t(e.index)].data;
                sortBone(d.target);
                // The constrained bones need their unconstrained world matrices first, since the
                // constraint's step comes after theirs.
                for (int b : d.bones) sortBone(b);
                m_updateCache.push_back({Step::Transform, e.index});
                finishBones(d.bones);
                break;
            }
            case Step::Path: {
                const PathConstraintData& d = *m_paths[size_t(e.index)].data;
                int slot = d.targetSlot;
                sortBone(m_slots[size_t(slot)].data->bone);
                // A weighted path needs the bones that hold its points.
                for (const Skin* skin : {m_skin, m_data->defaultSkin()}) {
                    if (!skin || size_t(slot) >= skin->attachments.size()) continue;
                    for (const auto& [name, a] : skin->attachments[size_t(slot)]) {
                        if (a->type != AttachmentType::Path) continue;
                        const auto& path = static_cast<const PathAttachment&>(*a);
                        // The list is runs of a count followed by that many bone indices: {2, 4,
                        // 5, 1, 6} sorts 4, 5 and 6.
                        for (size_t i = 0; i < path.bones.size();) {
                            int count = path.bones[i++];
                            for (int k = 0; k < count && i < path.bones.size(); ++k, ++i)
                                if (validBone(path.bones[i])) sortBone(path.bones[i]);
                        }
                    }
                }
                for (int b : d.bones) sortBone(b);
                m_updateCache.push_back({Step::Path, e.index});
                finishBones(d.bones);
                break;
            }
            // Bone steps are not collected as constraints; the case only completes the switch.
            case Step::Bone:
                break;
        }
    }
    // Adds bones that no constraint asked for and those unsorted again by the last constraints.
    for (size_t i = 0; i < n; ++i) sortBone(int(i));
}

// Must run after pose changes and before geometry is read. The size check forces a build on the
// first call, when m_sorted is still empty.
void Skeleton::updateWorldTransform() {
    if (m_cacheDirty || m_sorted.size() != m_bones.size()) buildUpdateCache();
    // Starting afresh from the local pose keeps constraint results of one update from piling up in
    // the next.
    for (Bone& b : m_bones) {
        b.ax = b.x;
        b.ay = b.y;
        b.arotation = b.rotation;
        b.ascaleX = b.scaleX;
        b.ascaleY = b.scaleY;
        b.ashearX = b.shearX;
        b.ashearY = b.shearY;
    }
    for (const UpdateStep& step : m_updateCache) {
        switch (step.kind) {
            case Step::Bone:
                updateWorld(m_bones[size_t(step.index)]);
                break;
            case Step::Ik:
                applyIk(m_ik[size_t(step.index)]);
                break;
            case Step::Transform:
                applyTransform(m_transforms[size_t(step.index)]);
                break;
            case Step::Path:
                applyPath(m_paths[size_t(step.index)]);
                break;
        }
    }
}

// --- attachments and skins ---

const Attachment* Skeleton::attachmentFor(int slot, const std::string& name) const {
    // Looks in the slot's replacements, then the skin in use, then the default skin, so a skin
    // needs to list only what differs from the default.
    if (slot < 0 || size_t(slot) >= m_slots.size() || name.empty()) return nullptr;
    auto& own = m_replacements[size_t(slot)];
    // A replacement stored as null also ends the search, which hides that name even if a skin has
    // it.
    if (auto it = own.find(name); it != own.end()) return it->second.get();
    if (m_skin)
        if (const Attachment* a = m_skin->find(slot, name)) return a;
    const Skin* fallback = m_data->defaultSkin();
    if (fallback && fallback != m_skin) return fallback->find(slot, name);
    return nullptr;
}

// Has to be called while the slot still holds its old attachment, because it compares the two. Any
// real change also returns the sequence to its setup picture.
void Skeleton::clearDeformIfUnrelated(Slot& slot, const Attachment* next) {
    if (next == slot.attachment) return;
    slot.sequenceIndex = -1;
    auto timelineOf = [](const Attachment* a) -> const VertexAttachment* {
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
    };
    // Linked meshes that follow the same deform keys keep the deform.
    const VertexAttachment* before = timelineOf(slot.attachment);
    // Offsets fit only the vertices they were made for, so they go unless both attachments share
    // one timeline attachment. Regions and points have none and therefore clear them.
    if (!before || before != timelineOf(next)) slot.deform.clear();
}

// An empty name empties the slot and counts as success. An unknown name also empties it and
// returns false, but the name is kept, so a later skin that has it fills the slot.
bool Skeleton::setAttachment(int slot, const std::string& name) {
    if (slot < 0 || size_t(slot) >= m_slots.size()) return false;
    Slot& s = m_slots[size_t(slot)];
    s.attachmentName = name;
    const Attachment* next = attachmentFor(slot, name);
    clearDeformIfUnrelated(s, next);
    s.attachment = next;
    return name.empty() || s.attachment != nullptr;
}

void Skeleton::replaceAttachment(int slot, const std::string& name,
                                 std::shared_ptr<Attachment> attachment) {
    if (slot < 0 || size_t(slot) >= m_slots.size()) return;
    // The one replaced may still be on the slot: it goes only after the slot moved on.
    std::shared_ptr<Attachment> old = std::move(m_replacements[size_t(slot)][name]);
    m_replacements[size_t(slot)][name] = std::move(attachment);
    // A slot already showing that name picks the new picture up at once.
    Slot& s = m_slots[size_t(slot)];
    if (s.attachmentName == name) {
        const Attachment* next = attachmentFor(slot, name);
        clearDeformIfUnrelated(s, next);
        s.attachment = next;
    }
}

// Stores a plain pointer, so the caller must keep the skin alive. Slots are looked up again by the
// name they asked for, not by what they currently show.
void Skeleton::applySkin(const Skin* skin) {
    m_skin = skin;
    m_cacheDirty = true;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        const Attachment* next = attachmentFor(int(i), s.attachmentName);
        clearDeformIfUnrelated(s, next);
        s.attachment = next;
    }
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = m_data->findSkin(name);
    if (!skin) return false;
    applySkin(skin);
    // The slots' old attachments may live in the skin held here and are still read during
    // applySkin, so it is released afterwards.
    m_ownSkin.reset();
    return true;
}

// Merges the named skins into one, with a name such as "body+hat". Unknown names are skipped and
// make the result false, yet the rest is still worn.
bool Skeleton::setSkins(const std::vector<std::string>& names) {
    Skin combined;
    bool all = true;
    for (const std::string& name : names) {
        const Skin* skin = m_data->findSkin(name);
        if (!skin) {
            all = false;
            continue;
        }
        combined.name += (combined.name.empty() ? "" : "+") + name;
        combined.addSkin(*skin);
    }
    wearSkin(std::move(combined));
    return all;
}

void Skeleton::wearSkin(Skin skin) {
    // The skin moves to the heap first so that m_skin points at an address that stays put when
    // ownership passes to m_ownSkin.
    auto own = std::make_unique<Skin>(std::move(skin));
    own->attachments.resize(m_slots.size());
    applySkin(own.get());
    m_ownSkin = std::move(own);  // the old one goes only after nothing points into it
}

// --- geometry ---

bool Skeleton::slotQuad(int slot, Vec2 out[4]) const {
    // Gives corners in the order bottom-left, bottom-right, top-left, top-right. It returns false
    // and leaves `out` untouched unless the slot shows a region.
    if (slot < 0 || size_t(slot) >= m_slots.size()) return false;
    const Slot& s = m_slots[size_t(slot)];
    if (!s.attachment || s.attachment->type != AttachmentType::Region) return false;
    const auto& region = static_cast<const RegionAttachment&>(*s.attachment);
    const AffineTransform& world = m_bones[size_t(s.data->bone)].world;
    // The stored corners fit the setup picture only; another picture of the sequence may be
    // trimmed differently, so its quad is computed on the spot.
    if (s.sequenceIndex >= 0 && region.sequence) {
        Vec2 corners[4], uvs[4];
        region.geometryFor(region.regionFor(s.sequenceIndex), corners, uvs);
        for (int i = 0; i < 4; ++i) out[i] = world.apply(corners[i]);
        return true;
    }
    for (int i = 0; i < 4; ++i) out[i] = world.apply(region.corners[i]);
    return true;
}

// Fills `out` with x, y pairs: 8 floats for a region, two per vertex for the other shapes. An
// empty slot or a point attachment leaves it empty and returns false.
bool Skeleton::slotVertices(int slot, std::vector<float>& out) const {
    out.clear();
    if (slot < 0 || size_t(slot) >= m_slots.size()) return false;
    const Slot& s = m_slots[size_t(slot)];
    if (!s.attachment) return false;
    switch (s.attachment->type) {
        case AttachmentType::Region: {
            Vec2 q[4];
            slotQuad(slot, q);
            for (const Vec2& p : q) {
                out.push_back(p.x);
                out.push_back(p.y);
            }
            return true;
        }
        case AttachmentType::Mesh:
        case AttachmentType::BoundingBox:
        case AttachmentType::Path:
        case AttachmentType::Clipping: {
            const auto& v = static_cast<const VertexAttachment&>(*s.attachment);
            // After the clear, resizing fills with zeros, so vertices that computeWorldVertices
            // does not write read as 0, 0.
            out.resize(size_t(v.vertexCount) * 2);
            v.computeWorldVertices(*this, s, 0, v.vertexCount, out.data());
            return v.vertexCount > 0;
        }
        case AttachmentType::Point:
            break;
    }
    return false;
}

}  // namespace engine
