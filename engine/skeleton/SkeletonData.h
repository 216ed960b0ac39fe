#pragma once
// The shared, read-only description of a skeleton: bones, slots, constraints, skins
// with their attachments, events and animations. Many posed skeletons share one.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonClip.h"

namespace engine {

class Atlas;

// Which parts of the parent's transform a bone takes on.
enum class BoneInherit {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;  // degrees
    BoneInherit inherit = BoneInherit::Normal;
    bool skinRequired = false;  // only there while the skin lists it
    std::vector<int> children;
};

// The format's four blend modes.
enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    Color4F dark{0, 0, 0, 1};  // the two-colour tint's dark colour, when hasDark
    bool hasDark = false;
    std::string attachment;  // shown in the setup pose; "" for none
    SlotBlend blend = SlotBlend::Normal;
};

enum class ConstraintKind : uint8_t { Ik, Transform, Path };

struct ConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<int> bones;
};

// Turns one bone, or a parent and its child, so the chain's end reaches the target.
struct IkConstraintData : ConstraintData {
    int target = 0;
    float mix = 1;
    float softness = 0;     // distance before full reach where the chain starts to slow
    int bendDirection = 1;  // +1 bends counter-clockwise in the parent's space
    bool compress = false, stretch = false, uniform = false;
};

// Moves bones towards another bone's rotation, position, scale and shear.
struct TransformConstraintData : ConstraintData {
    int target = 0;
    // rotate, x, y, scaleX, scaleY, shearY
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0,
          offsetShearY = 0;
    bool relative = false, local = false;
};

enum class PathPositionMode : uint8_t { Fixed, Percent };
enum class PathSpacingMode : uint8_t { Length, Fixed, Percent, Proportional };
enum class PathRotateMode : uint8_t { Tangent, Chain, ChainScale };

// Places bones along the path attachment shown by the target slot.
struct PathConstraintData : ConstraintData {
    int targetSlot = 0;
    PathPositionMode positionMode = PathPositionMode::Percent;
    PathSpacingMode spacingMode = PathSpacingMode::Length;
    PathRotateMode rotateMode = PathRotateMode::Tangent;
    float offsetRotation = 0;
    float position = 0, spacing = 0;
    float mixRotate = 1, mixX = 1, mixY = 1;
};

struct Skin {
    std::string name;
    // Per slot index: attachment name -> attachment.
    std::vector<std::map<std::string, std::shared_ptr<Attachment>>> attachments;
    // Bones and constraints that are only there while this skin is worn.
    std::vector<int> bones;
    std::vector<int> ik, transforms, paths;

    Attachment* find(int slot, const std::string& name) const;
    void setAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> a);
    // Takes in everything of `other` (its attachments replace same-named ones).
    void addSkin(const Skin& other);
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
  public:
    std::string version;  // the exporter version from the header, may be empty
    std::string hash;
    float x = 0, y = 0, width = 0, height = 0;
    float scale = 1;  // the scale lengths were read at
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<IkConstraintData> ik;
    std::vector<TransformConstraintData> transforms;
    std::vector<PathConstraintData> paths;
    std::vector<Skin> skins;  // the skin named "default" comes first when present
    std::vector<SkeletonEventData> events;
    std::vector<SkeletonClip> animations;
    std::shared_ptr<Atlas> atlas;  // keeps the page pictures alive

    // Name look-ups are hashed, so big skeletons load and play in linear time.
    int findBone(const std::string& name) const { return m_boneNames.find(bones, name); }
    int findSlot(const std::string& name) const { return m_slotNames.find(slots, name); }
    int findEvent(const std::string& name) const { return m_eventNames.find(events, name); }
    int findIk(const std::string& name) const { return m_ikNames.find(ik, name); }
    int findTransform(const std::string& name) const {
        return m_transformNames.find(transforms, name);
    }
    int findPath(const std::string& name) const { return m_pathNames.find(paths, name); }
    const SkeletonClip* findAnimation(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    // Forgets the name look-ups, after entries were reordered or renamed.
    void reindex() {
        for (const NameIndex* n :
             {&m_boneNames, &m_slotNames, &m_eventNames, &m_ikNames, &m_transformNames,
              &m_pathNames, &m_animationNames, &m_skinNames})
            n->reset();
    }
    // The skin worn when none is picked: "default", or else the first one.
    const Skin* defaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }

  private:
    // Name -> index of the first entry of that name. Lists only grow while a file is read,
    // so new entries are added as they come; a shorter list is indexed afresh.
    class NameIndex {
      public:
        template <class T>
        int find(const std::vector<T>& list, const std::string& name) const {
            if (list.size() < m_size) {
                m_map.clear();
                m_size = 0;
            }
            for (; m_size < list.size(); ++m_size) m_map.emplace(list[m_size].name, int(m_size));
            auto it = m_map.find(name);
            return it == m_map.end() ? -1 : it->second;
        }

        void reset() const {
            m_map.clear();
            m_size = 0;
        }

      private:
        mutable std::unordered_map<std::string, int> m_map;
        mutable size_t m_size = 0;
    };
    NameIndex m_boneNames, m_slotNames, m_eventNames, m_ikNames, m_transformNames, m_pathNames,
        m_animationNames, m_skinNames;
};

}  // namespace engine
