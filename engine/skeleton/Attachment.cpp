/*
 * Turns a packed picture and its placement into drawable geometry: page coordinates for textures
 * and corner or vertex positions. The region code undoes trimming and page turning, regions keep a
 * bone-space quad built from the setup picture, and vertex attachments are posed straight from the
 * skeleton's bone matrices. World matrices must therefore be current before computeWorldVertices
 * runs, while quads and page coordinates depend only on the attachment's own data.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

Vec2 TextureRegion::packedUV(float fx, float fy) const {
    float du = u2 - u, dv = v2 - v;
    // A part turned counter-clockwise on the page has its top edge running up the left
    // side of its rectangle there (90), upside down (180), or down the right side (270).
    switch (degrees) {
        // With 90 degrees the part's top-left (0, 0) lands on (u, v2) and its top-right (1, 0) on
        // (u, v), so fx drives v backwards and fy drives u.
        case 90:
            return {u + fy * du, v + (1 - fx) * dv};
        case 180:
            return {u + (1 - fx) * du, v + (1 - fy) * dv};
        case 270:
            return {u + (1 - fy) * du, v + fx * dv};
        default:
            return {u + fx * du, v + fy * dv};
    }
}

Vec2 TextureRegion::originalUV(float s, float t) const {
    // Sizes of zero mean unknown: the original falls back to the packed size and the packed size
    // to the original, which makes an untrimmed part map straight through.
    float ow = originalWidth > 0 ? originalWidth : width;
    float oh = originalHeight > 0 ? originalHeight : height;
    float w = width > 0 ? width : ow;
    float h = height > 0 ? height : oh;
    // Into the packed part's pixels: "offset" counts from the original's bottom-left.
    float px = s * ow - offsetX;
    // The offset counts from the bottom while t runs down, so the trimmed top strip is what gets
    // subtracted. For a 160-high part in a 164-high original with offset 2, that strip is 164 - 2
    // - 160 = 2 pixels. Points in the trimmed border give shares below 0 or above 1.
    float py = t * oh - (oh - offsetY - h);
    return packedUV(w > 0 ? px / w : s, h > 0 ? py / h : t);
}

const TextureRegion& Attachment::regionFor(int sequenceIndex) const {
    if (!sequence || sequence->regions.empty()) return region;
    int i = sequenceIndex < 0 ? sequence->setupIndex : sequenceIndex;
    // A number beyond the sequence falls back to the attachment's own region instead of failing.
    if (i < 0 || size_t(i) >= sequence->regions.size()) return region;
    return sequence->regions[size_t(i)];
}

void RegionAttachment::geometryFor(const TextureRegion& r, Vec2 outCorners[4],
                                   Vec2 outUvs[4]) const {
    float originalW = r.originalWidth > 0 ? r.originalWidth : width;
    float originalH = r.originalHeight > 0 ? r.originalHeight : height;
    float packedW = r.width > 0 ? r.width : originalW;
    float packedH = r.height > 0 ? r.height : originalH;
    // The attachment's width and height stand for the whole original picture; a trimmed
    // part covers only its packed share of it.
    float unitX = originalW > 0 ? width / originalW * scaleX : 0;
    // An attachment 92 wide for a 184-pixel original has a unit of 0.5, so a 180-pixel part at
    // offset 2 runs from -46 + 1 = -45 to 45.
    float unitY = originalH > 0 ? height / originalH * scaleY : 0;
    float left = -width / 2 * scaleX + r.offsetX * unitX;
    float bottom = -height / 2 * scaleY + r.offsetY * unitY;
    float right = left + packedW * unitX;
    float top = bottom + packedH * unitY;

    float radians = degToRad(rotation);
    float cosR = std::cos(radians), sinR = std::sin(radians);
    auto place = [&](float px, float py) {
        return Vec2(x + cosR * px - sinR * py, y + sinR * px + cosR * py);
    };
    outCorners[0] = place(left, bottom);
    outCorners[1] = place(right, bottom);
    outCorners[2] = place(left, top);
    outCorners[3] = place(right, top);
    // Corners count y upwards but packedUV counts it downwards, hence the bottom corners take
    // share 1.
    outUvs[0] = r.packedUV(0, 1);
    outUvs[1] = r.packedUV(1, 1);
    outUvs[2] = r.packedUV(0, 0);
    outUvs[3] = r.packedUV(1, 0);
}

void RegionAttachment::updateGeometry() {
    geometryFor(regionFor(-1), corners, uvs);
}

size_t VertexAttachment::deformLength() const {
    // Weighted data holds three floats per influence but only x and y can be deformed: 12 floats
    // are 4 influences, so 8 deform values.
    return weighted() ? vertices.size() / 3 * 2 : vertices.size();
}

void VertexAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, int first,
                                            int count, float* out, size_t stride) const {
    // A range outside the attachment writes nothing, so `out` keeps what the caller put there.
    if (first < 0 || count <= 0 || first + count > vertexCount) return;
    const std::vector<Bone>& boneList = skeleton.bones();
    // Offsets of any other length belong to a different vertex layout and are ignored as a whole.
    const float* deform =
        !slot.deform.empty() && slot.deform.size() == deformLength() ? slot.deform.data() : nullptr;
    if (!weighted()) {
        if (size_t(first + count) * 2 > vertices.size()) return;
        const AffineTransform& m = boneList[size_t(slot.data->bone)].world;
        for (int i = first; i < first + count; ++i, out += stride) {
            float vx = vertices[size_t(i) * 2], vy = vertices[size_t(i) * 2 + 1];
            if (deform) {
                vx += deform[size_t(i) * 2];
                vy += deform[size_t(i) * 2 + 1];
            }
            Vec2 p = m.apply({vx, vy});
            out[0] = p.x;
            out[1] = p.y;
        }
        return;
    }
    // Walk to the first vertex asked for: each carries its own number of influences.
    size_t b = 0, v = 0;
    for (int i = 0; i < first && b < bones.size(); ++i) {
        size_t n = size_t(bones[b]);
        b += n + 1;
        v += n;
    }
    for (int i = first; i < first + count; ++i, out += stride) {
        float wx = 0, wy = 0;
        if (b < bones.size()) {
            size_t n = size_t(bones[b++]);
            for (size_t k = 0; k < n && b < bones.size(); ++k, ++b, ++v) {
                int bone = bones[b];
                // An influence with a bad bone or missing floats adds nothing, but the loop header
                // still advances b and v together, keeping later influences aligned.
                if (bone < 0 || size_t(bone) >= boneList.size() || v * 3 + 2 >= vertices.size())
                    continue;
                float vx = vertices[v * 3], vy = vertices[v * 3 + 1], w = vertices[v * 3 + 2];
                if (deform) {
                    vx += deform[v * 2];
                    vy += deform[v * 2 + 1];
                }
                Vec2 p = boneList[size_t(bone)].world.apply({vx, vy});
                wx += p.x * w;
                wy += p.y * w;
            }
        }
        out[0] = wx;
        out[1] = wy;
    }
}

void MeshAttachment::uvsFor(const TextureRegion& r, std::vector<float>& out) const {
    out.resize(regionUVs.size());
    // Rewrites every pair for one picture, which is needed per picture because each may be trimmed
    // or turned differently.
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        Vec2 p = r.originalUV(regionUVs[i], regionUVs[i + 1]);
        out[i] = p.x;
        out[i + 1] = p.y;
    }
}

void MeshAttachment::updateUVs() {
    uvsFor(regionFor(-1), uvs);
}

}  // namespace engine
