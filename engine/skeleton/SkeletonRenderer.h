#pragma once
// Draws a posed skeleton: regions as quads, meshes as triangles, cut by clipping
// attachments, in each slot's blend mode and two-colour tint. SDL blends only
// straight-alpha normal, additive and multiply, so a dark tint is a second, additive
// pass of the colour-inverted picture, and screen is a multiply pass of a derived
// picture followed by an additive one (tint_textures).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonClipper.h"

namespace engine {

class Skeleton;
class Texture;
struct Slot;

class SkeletonRenderer {
  public:
    // `nodeToWorld` places skeleton space in the world; `tint` multiplies every colour.
    void draw(Renderer& renderer, const Skeleton& skeleton, const AffineTransform& nodeToWorld,
              Color4F tint);

  private:
    void emit(Renderer& renderer, const Slot& slot, Texture* texture, Color4F colour, bool quad);

    std::vector<float> m_points;
    std::vector<float> m_uvs;
    std::vector<Vertex> m_vertices, m_clipped;
    std::vector<uint16_t> m_clippedIndices;
    const uint16_t* m_triangles = nullptr;  // the attachment's own, or the clipped ones
    size_t m_triangleCount = 0;
    SkeletonClipper m_clipper;
};

}  // namespace engine
