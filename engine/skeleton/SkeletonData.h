#pragma once
// The shared, read-only description of a skeleton: bones, slots, skins with their
// region attachments, events and animations. Many posed skeletons share one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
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
};

// The format's four blend modes; multiply and screen are drawn as normal.
enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachment;  // shown in the setup pose; "" for none
    SlotBlend blend = SlotBlend::Normal;
};

// A rectangle of a page picture in texture coordinates, with the trimming it had.
struct TextureRegion {
    RefPtr<Texture> texture;
    float u = 0, v = 0, u2 = 1, v2 = 1;  // v down the page; covers the packed rectangle
    bool rotated = false;                // stored a quarter turn clockwise
    float offsetX = 0, offsetY = 0;      // packed part inside the original, from bottom-left
    float width = 0, height = 0;         // packed size, unturned
    float originalWidth = 0, originalHeight = 0;
};

// A picture on a bone. Its quad is kept in bone space, ready to be posed.
struct RegionAttachment {
    std::string name;  // key in the skin
    std::string path;  // region name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    TextureRegion region;
    Vec2 corners[4];  // bottom-left, bottom-right, top-left, top-right, in bone space
    Vec2 uvs[4];

    // Places the quad for the current region and the placement fields above.
    void updateGeometry();
};

struct Skin {
    std::string name;
    // Per slot index: attachment name -> attachment.
    std::vector<std::map<std::string, std::shared_ptr<RegionAttachment>>> attachments;

    RegionAttachment* find(int slot, const std::string& name) const;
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
    std::vector<Skin> skins;  // the skin named "default" comes first when present
    std::vector<SkeletonEventData> events;
    std::vector<SkeletonClip> animations;
    std::shared_ptr<Atlas> atlas;  // keeps the page pictures alive

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findEvent(const std::string& name) const;
    const SkeletonClip* findAnimation(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* defaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
};

}  // namespace engine
