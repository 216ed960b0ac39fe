#pragma once
// One posed instance of a SkeletonData: the bones' current local values and world
// transforms, the constraints' current settings, the slots' colours, attachments,
// deforms and visibility, and the draw order. Skeleton space has y up and angles
// counter-clockwise, in the data's units.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    // The pose animations set (local, relative to the parent).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
    // What the world transform was last made from, after constraints had their say.
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    AffineTransform world;  // bone space -> skeleton space
    bool active = true;     // false while the skin does not have the bone
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    Color4F dark{0, 0, 0, 1};
    const Attachment* attachment = nullptr;
    std::string attachmentName;
    bool visible = true;        // the game's own switch, independent of animations
    std::vector<float> deform;  // offsets from the attachment's setup vertices; empty = none
    int sequenceIndex = -1;     // flip-book picture; -1 = the setup picture
};

struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
    bool active = true;
};

struct TransformConstraint {
    const TransformConstraintData* data = nullptr;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    bool active = true;
};

struct PathConstraint {
    const PathConstraintData* data = nullptr;
    float position = 0, spacing = 0, mixRotate = 1, mixX = 1, mixY = 1;
    bool active = true;
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    ~Skeleton();

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return m_data; }

    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    std::vector<IkConstraint>& ikConstraints() { return m_ik; }
    std::vector<TransformConstraint>& transformConstraints() { return m_transforms; }
    std::vector<PathConstraint>& pathConstraints() { return m_paths; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return m_drawOrder; }
    const std::vector<int>& drawOrder() const { return m_drawOrder; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    IkConstraint* findIkConstraint(const std::string& name);
    TransformConstraint* findTransformConstraint(const std::string& name);
    PathConstraint* findPathConstraint(const std::string& name);

    void setToSetupPose();
    // Bones and constraints back to their setup values.
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setSlotToSetupPose(int slot);

    // Root placement and mirroring (scale -1 flips).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    // Recomputes every bone's world transform, parents first, with the constraints
    // applied in their order.
    void updateWorldTransform();

    // The attachment a slot would show under `name`: this skeleton's own replacements
    // first, then the current skin, then the default skin. Null when there is none.
    const Attachment* attachmentFor(int slot, const std::string& name) const;
    // Shows `name` on the slot ("" shows nothing). False when no such attachment exists
    // (the slot then shows nothing).
    bool setAttachment(int slot, const std::string& name);
    // Puts a replacement attachment under (slot, name) for this skeleton only.
    void replaceAttachment(int slot, const std::string& name,
                           std::shared_ptr<Attachment> attachment);

    // Wears the named skin; the slots keep the attachment names they show and take the
    // new skin's pictures for them. False (nothing changes) for an unknown skin.
    bool setSkin(const std::string& name);
    // Wears several skins at once, later ones winning where they share an attachment.
    // False when any name is unknown (the known ones are still combined).
    bool setSkins(const std::vector<std::string>& names);
    // Wears a skin the game put together itself (this skeleton keeps its own copy).
    void wearSkin(Skin skin);
    // Takes every skin off: only the default skin's attachments show.
    void clearSkin() { applySkin(nullptr); }
    const Skin* skin() const { return m_skin; }

    // The slot's quad in skeleton space (bl, br, tl, tr); false unless it shows a region.
    bool slotQuad(int slot, Vec2 out[4]) const;
    // Skeleton-space points of what the slot shows, as x, y pairs: a region's four
    // corners or a vertex attachment's vertices. False when it shows nothing with points.
    bool slotVertices(int slot, std::vector<float>& out) const;

    // --- used by the constraint solvers ---
    // World transform from the bone's applied values.
    void updateWorld(Bone& bone) const;
    // Applied values from the bone's world transform (after a constraint moved it).
    void updateApplied(Bone& bone) const;
    // The linear part a child of `parent` with the given inherit mode is multiplied by,
    // and whether its y axis is mirrored afterwards.
    AffineTransform parentLinear(const Bone* parent, BoneInherit inherit, bool* flipY) const;

  private:
    void applySkin(const Skin* skin);
    void buildUpdateCache();
    void sortBone(int bone);
    void sortReset(int bone);
    void applyIk(IkConstraint& c);
    void applyTransform(TransformConstraint& c);
    void applyPath(PathConstraint& c);
    void clearDeformIfUnrelated(Slot& slot, const Attachment* next);

    std::shared_ptr<const SkeletonData> m_data;
    const Skin* m_skin = nullptr;
    std::unique_ptr<Skin> m_ownSkin;  // a combined or game-made skin
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<IkConstraint> m_ik;
    std::vector<TransformConstraint> m_transforms;
    std::vector<PathConstraint> m_paths;
    std::vector<int> m_drawOrder;
    // Per slot: name -> replacement attachment.
    std::vector<std::map<std::string, std::shared_ptr<Attachment>>> m_replacements;

    enum class Step : uint8_t { Bone, Ik, Transform, Path };
    struct UpdateStep {
        Step kind;
        int index;
    };
    std::vector<UpdateStep> m_updateCache;
    std::vector<uint8_t> m_sorted;
    std::vector<int> m_sortStack;
    bool m_cacheDirty = true;
    std::vector<float> m_scratch;  // path and constraint working space
};

}  // namespace engine
