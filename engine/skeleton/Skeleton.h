#pragma once
// One posed instance of a SkeletonData: the bones' current local values and world
// transforms, the slots' colours, attachments and visibility, and the draw order.
// Skeleton space has y up and angles counter-clockwise, in the data's units.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    AffineTransform world;  // bone space -> skeleton space
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const RegionAttachment* attachment = nullptr;
    std::string attachmentName;
    bool visible = true;  // the game's own switch, independent of animations
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return m_data; }

    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return m_drawOrder; }
    const std::vector<int>& drawOrder() const { return m_drawOrder; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setSlotToSetupPose(int slot);

    // Root placement and mirroring (scale -1 flips).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    // Recomputes every bone's world transform, parents first.
    void updateWorldTransform();

    // The attachment a slot would show under `name`: this skeleton's own replacements
    // first, then the current skin, then the default skin. Null when there is none.
    const RegionAttachment* attachmentFor(int slot, const std::string& name) const;
    // Shows `name` on the slot ("" shows nothing). False when no such attachment exists
    // (the slot then shows nothing).
    bool setAttachment(int slot, const std::string& name);
    // Puts a replacement attachment under (slot, name) for this skeleton only.
    void replaceAttachment(int slot, const std::string& name,
                           std::shared_ptr<RegionAttachment> attachment);
    bool setSkin(const std::string& name);

    // The slot's quad in skeleton space (bl, br, tl, tr); false when it shows nothing.
    bool slotQuad(int slot, Vec2 out[4]) const;

  private:
    std::shared_ptr<const SkeletonData> m_data;
    const Skin* m_skin = nullptr;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<int> m_drawOrder;
    // Per slot: name -> replacement attachment.
    std::vector<std::map<std::string, std::shared_ptr<RegionAttachment>>> m_replacements;
};

}  // namespace engine
