#pragma once
// Cuts triangles down to a clipping polygon, convex or concave. The polygon is split
// once into convex pieces (ear cutting, then merging neighbours that stay convex);
// each triangle is cut against each piece, carrying texture coordinates along.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonClipper {
  public:
    // Starts clipping to the polygon of `count` points (x, y pairs). A polygon with no
    // area clips everything away.
    void begin(const float* points, size_t count);
    void end() { m_active = false; }
    bool active() const { return m_active; }
    // The convex pieces the polygon was split into, counter-clockwise.
    const std::vector<std::vector<Vec2>>& pieces() const { return m_pieces; }

    // Appends the parts of the triangles inside the polygon to `outVertices` and
    // `outIndices` (indices count from the start of `outVertices`).
    void clip(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
              size_t indexCount, std::vector<Vertex>& outVertices,
              std::vector<uint16_t>& outIndices);

  private:
    bool m_active = false;
    std::vector<std::vector<Vec2>> m_pieces;
    std::vector<Vertex> m_polygon, m_next;  // working space for one triangle
};

// Splits a simple polygon (either winding) into convex pieces, counter-clockwise.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& polygon);

}  // namespace engine
