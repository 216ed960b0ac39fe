#pragma once
// What a slot can show: pictures (regions and meshes) and the picture-less kinds the
// format also keeps in skins (bounding boxes, paths, points and clipping polygons).
// Attachments are read once and shared by every skeleton made from the same data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Skeleton;
struct Slot;

// A rectangle of a page picture with the trimming and turn it was packed with.
struct TextureRegion {
    RefPtr<Texture> texture;
    float u = 0, v = 0, u2 = 1, v2 = 1;  // the packed part on the page (v down)
    // How far the part is turned on the page, counter-clockwise: 0, 90, 180 or 270.
    int degrees = 0;
    float offsetX = 0, offsetY = 0;  // packed part inside the original, from bottom-left
    float width = 0, height = 0;     // packed size, unturned
    float originalWidth = 0, originalHeight = 0;

    bool turnedQuarter() const { return degrees == 90 || degrees == 270; }
    // The page coordinate of a point of the packed part, given as shares of it from its
    // top-left corner (x right, y down), whatever way it is turned on the page.
    Vec2 packedUV(float fx, float fy) const;
    // The page coordinate of a point of the original (untrimmed) picture, as shares of it
    // from the top-left: how mesh coordinates are given.
    Vec2 originalUV(float s, float t) const;
};

enum class AttachmentType : uint8_t { Region, Mesh, BoundingBox, Path, Point, Clipping };

// Numbered pictures shown one after another (a flip-book on one attachment).
struct AttachmentSequence {
    int start = 1;       // number of the first picture
    int digits = 0;      // zero-padded width of the number in region names
    int setupIndex = 0;  // the picture shown in the setup pose
    std::vector<TextureRegion> regions;
};

class Attachment {
  public:
    explicit Attachment(AttachmentType kind) : type(kind) {}
    virtual ~Attachment() = default;

    AttachmentType type;
    std::string name;  // key in the skin
    std::string path;  // region name in the atlas (pictures only)
    Color4F color;
    TextureRegion region;                          // pictures only
    std::shared_ptr<AttachmentSequence> sequence;  // null unless the attachment is a flip-book

    // The picture to draw for a slot's sequence index (-1 = the setup picture).
    const TextureRegion& regionFor(int sequenceIndex) const;
};

// A rectangular picture on a bone. Its quad is kept in bone space, ready to be posed.
class RegionAttachment : public Attachment {
  public:
    RegionAttachment() : Attachment(AttachmentType::Region) {}

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Vec2 corners[4];  // bottom-left, bottom-right, top-left, top-right, in bone space
    Vec2 uvs[4];

    // Places the quad for the current region and the placement fields above.
    void updateGeometry();
    // The quad for any picture of the attachment (sequences change the trimming).
    void geometryFor(const TextureRegion& r, Vec2 outCorners[4], Vec2 outUvs[4]) const;
};

// An attachment made of points on one bone, or weighted between several bones.
class VertexAttachment : public Attachment {
  public:
    using Attachment::Attachment;

    // Weighted: per vertex its bone count n, then n bone indices; `vertices` holds
    // x, y, weight per influence in that bone's space. Unweighted: `bones` is empty and
    // `vertices` holds x, y per vertex in the slot bone's space.
    std::vector<int> bones;
    std::vector<float> vertices;
    int vertexCount = 0;
    // Whose deform keys move this one: itself, or the mesh a linked mesh follows.
    const VertexAttachment* timelineAttachment = this;

    bool weighted() const { return !bones.empty(); }
    // Length of a deform array for this attachment (one x, y per influence or vertex).
    size_t deformLength() const;
    // Skeleton-space positions of vertices [first, first + count), as x, y pairs written
    // `stride` floats apart from `out`. Uses the slot's deform offsets when it has them.
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, int first, int count,
                              float* out, size_t stride = 2) const;
};

class MeshAttachment : public VertexAttachment {
  public:
    MeshAttachment() : VertexAttachment(AttachmentType::Mesh) {}

    std::vector<float> regionUVs;  // per vertex, shares of the original picture (y down)
    std::vector<float> uvs;        // per vertex, on the page
    std::vector<uint16_t> triangles;
    int hullLength = 0;  // points on the outline, first in the vertex list
    std::vector<int> edges;
    float width = 0, height = 0;
    const MeshAttachment* parentMesh = nullptr;  // set on linked meshes

    // Page coordinates for the region (or any picture of a sequence).
    void updateUVs();
    void uvsFor(const TextureRegion& r, std::vector<float>& out) const;
};

class BoundingBoxAttachment : public VertexAttachment {
  public:
    BoundingBoxAttachment() : VertexAttachment(AttachmentType::BoundingBox) {}
};

class ClippingAttachment : public VertexAttachment {
  public:
    ClippingAttachment() : VertexAttachment(AttachmentType::Clipping) {}
    int endSlot = -1;  // clipping stops after this slot draws; -1 = to the end
};

// A chain of cubic curves: per anchor its incoming handle, the anchor, its outgoing handle.
class PathAttachment : public VertexAttachment {
  public:
    PathAttachment() : VertexAttachment(AttachmentType::Path) {}
    bool closed = false;
    bool constantSpeed = true;
    std::vector<float> lengths;  // length up to the end of each curve, in the setup pose
};

class PointAttachment : public Attachment {
  public:
    PointAttachment() : Attachment(AttachmentType::Point) {}
    float x = 0, y = 0, rotation = 0;
};

}  // namespace engine
