/*
 * Turns a posed skeleton into textured triangles, one slot at a time in draw order. For each slot
 * with a picture, draw builds vertices in world space, cuts them against the active clipping
 * polygon if there is one, and hands the result to emit, which picks the blend passes. The vertex,
 * index and point buffers are members reused from slot to slot, so what emit submits is whatever
 * draw left in them just before the call.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/TintTextures.h"

namespace engine {

namespace {
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};  // bl, br, tl / tl, br, tr
}

// The final colour of a slot is the product of slot, attachment and tint colours. Attachments
// other than clipping, region and mesh produce no triangles but still reach the end-of-clip test.
void SkeletonRenderer::draw(Renderer& renderer, const Skeleton& skeleton,
                            const AffineTransform& nodeToWorld, Color4F tint) {
    const std::vector<Slot>& slots = skeleton.slots();
    const std::vector<Bone>& bones = skeleton.bones();
    int clipEnd = -1;
    // Ending the clip here and after the loop keeps a polygon whose end slot never comes up in the
    // draw order from cutting the next skeleton.
    m_clipper.end();
    for (int index : skeleton.drawOrder()) {
        const Slot& slot = slots[size_t(index)];
        const Attachment* a = slot.attachment;
        const Bone& bone = bones[size_t(slot.data->bone)];
        bool shown = slot.visible && a && bone.active;
        if (shown && a->type == AttachmentType::Clipping) {
            // Clips do not nest: while one is active, a further clipping attachment is ignored and
            // the first polygon and its end slot stay in force.
            if (!m_clipper.active()) {
                const auto& clip = static_cast<const ClippingAttachment&>(*a);
                m_points.resize(size_t(clip.vertexCount) * 2);
                clip.computeWorldVertices(skeleton, slot, 0, clip.vertexCount, m_points.data());
                for (size_t i = 0; i + 1 < m_points.size(); i += 2) {
                    Vec2 p = nodeToWorld.apply({m_points[i], m_points[i + 1]});
                    m_points[i] = p.x;
                    m_points[i + 1] = p.y;
                }
                m_clipper.begin(m_points.data(), size_t(clip.vertexCount));
                clipEnd = clip.endSlot;
            }
            continue;
        }
        if (shown && (a->type == AttachmentType::Region || a->type == AttachmentType::Mesh)) {
            const TextureRegion& region = a->regionFor(slot.sequenceIndex);
            Color4F colour = slot.color * a->color * tint;
            if (region.texture && colour.a > 0) {
                m_vertices.clear();
                m_triangles = nullptr;
                m_triangleCount = 0;
                if (a->type == AttachmentType::Region) {
                    const auto& r = static_cast<const RegionAttachment&>(*a);
                    Vec2 corners[4], uvs[4];
                    const Vec2* c = r.corners;
                    const Vec2* uv = r.uvs;
                    if (slot.sequenceIndex >= 0 && r.sequence) {
                        r.geometryFor(region, corners, uvs);
                        c = corners;
                        uv = uvs;
                    }
                    // Region corners are in bone space, so the bone transform applies first and
                    // the node's second. Mesh points already come out with their bones applied and
                    // need only nodeToWorld.
                    AffineTransform m = nodeToWorld * bone.world;
                    for (int k = 0; k < 4; ++k)
                        m_vertices.push_back({m.apply(c[k]), uv[k], Color4B()});
                    m_triangles = kQuadIndices;
                    m_triangleCount = 6;
                } else {
                    const auto& mesh = static_cast<const MeshAttachment&>(*a);
                    size_t n = size_t(mesh.vertexCount);
                    m_points.resize(n * 2);
                    mesh.computeWorldVertices(skeleton, slot, 0, mesh.vertexCount, m_points.data());
                    const std::vector<float>* uvs = &mesh.uvs;
                    if (slot.sequenceIndex >= 0 && mesh.sequence) {
                        mesh.uvsFor(region, m_uvs);
                        uvs = &m_uvs;
                    }
                    // With fewer than two UV floats per vertex the mesh is dropped: the triangle
                    // count stays 0 and emit is not called.
                    if (uvs->size() >= n * 2) {
                        m_vertices.resize(n);
                        const float* p = m_points.data();
                        const float* uv = uvs->data();
                        for (size_t k = 0; k < n; ++k, p += 2, uv += 2) {
                            m_vertices[k].position = nodeToWorld.apply({p[0], p[1]});
                            m_vertices[k].uv = Vec2(uv[0], uv[1]);
                        }
                        m_triangles = mesh.triangles.data();
                        m_triangleCount = mesh.triangles.size();
                    }
                }
                bool quad = a->type == AttachmentType::Region;
                if (m_clipper.active()) {
                    m_clipped.clear();
                    m_clippedIndices.clear();
                    m_clipper.clip(m_vertices.data(), m_vertices.size(), m_triangles,
                                   m_triangleCount, m_clipped, m_clippedIndices);
                    // Clipping can change the vertex count, so the result goes out as a triangle
                    // list even for a region. m_triangles now points into m_clippedIndices, which
                    // must stay untouched until emit returns.
                    m_vertices.swap(m_clipped);
                    m_triangles = m_clippedIndices.data();
                    m_triangleCount = m_clippedIndices.size();
                    quad = false;
                }
                if (m_triangleCount > 0) emit(renderer, slot, region.texture.get(), colour, quad);
            }
        }
        // Tested for hidden slots too, so a clip still ends when its end slot shows nothing. The
        // end slot itself is drawn clipped.
        if (m_clipper.active() && index == clipEnd) m_clipper.end();
    }
    m_clipper.end();
}

void SkeletonRenderer::emit(Renderer& renderer, const Slot& slot, Texture* texture, Color4F colour,
                            bool quad) {
    // Recolours the whole vertex buffer before drawing, which lets one slot's geometry go out
    // twice with different textures and colours. A null texture skips the pass.
    auto pass = [&](Texture* t, BlendMode blend, Color4B c) {
        if (!t) return;
        for (Vertex& v : m_vertices) v.color = c;
        if (quad)
            renderer.drawQuad(t, blend, m_vertices.data());
        else
            renderer.drawTriangles(t, blend, m_vertices.data(), m_vertices.size(), m_triangles,
                                   m_triangleCount);
    };
    Color4B light = colour.toColor4B();
    switch (slot.data->blend) {
        case SlotBlend::Normal:
        case SlotBlend::Additive: {
            BlendMode mode =
                slot.data->blend == SlotBlend::Additive ? BlendMode::Additive : BlendMode::Normal;
            pass(texture, mode, light);
            // Two-colour tint: the dark colour goes where the picture is dark.
            const Color4F& dark = slot.dark;
            // A black dark colour would add nothing, so the second pass is saved.
            if (slot.data->hasDark && (dark.r > 0 || dark.g > 0 || dark.b > 0))
                pass(tint_textures::inverted(texture), BlendMode::Additive,
                     Color4F(dark.r, dark.g, dark.b, colour.a).toColor4B());
            break;
        }
        case SlotBlend::Multiply:
            pass(texture, BlendMode::Multiply, light);
            break;
        case SlotBlend::Screen: {
            // dst * (1 - s) + s, with s the picture's premultiplied colour: first darken
            // by the picture's light, then add the light.
            Color4F s(colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, 1);
            // The average stands in as a single alpha for three channels: colour (1, 0.5, 0) at
            // alpha 0.5 gives s = (0.5, 0.25, 0) and grey 0.25.
            float grey = (s.r + s.g + s.b) / 3;
            pass(tint_textures::screen(texture), BlendMode::Multiply,
                 Color4F(s.r, s.g, s.b, grey).toColor4B());
            // Must follow the darkening pass. With dst 0.5 and s 0.5, darkening gives 0.25 and
            // adding gives 0.75; in reverse order the added light would be darkened too, leaving
            // 0.5.
            pass(texture, BlendMode::Additive, light);
            break;
        }
    }
}

}  // namespace engine
