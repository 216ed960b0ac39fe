/*
 * Cuts textured triangles to the inside of a polygon that may be concave. begin() splits the
 * outline into convex, counter-clockwise pieces, and clip() then trims each triangle against each
 * piece, one edge at a time, and appends what is left as new triangles. The split is needed
 * because trimming by edges only works against a convex shape. The winding matters throughout: the
 * tests treat the left side of an edge as the inside.
 */
#include "engine/skeleton/SkeletonClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. For (0, 0), (1, 0), (0, 1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive for a counter-clockwise outline with y pointing up; convexPieces() uses the sign to
// settle the winding.
float signedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}

// Expects counter-clockwise points, since a right turn is what fails. Straight corners pass, with
// a little room for rounding.
bool convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-6f) return false;
    return true;
}

// Expects a counter-clockwise triangle. Points on an edge count as outside, so a corner that
// merely touches an ear does not block it.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) > 1e-7f && cross(b, c, p) > 1e-7f && cross(c, a, p) > 1e-7f;
}

// Ear cutting of a counter-clockwise polygon into triangles (indices into it).
std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& p) {
    std::vector<std::vector<int>> out;
    std::vector<int> left(p.size());
    for (size_t i = 0; i < p.size(); ++i) left[i] = int(i);
    // An upper bound on passes; each pass takes one index out of `left`, so the loop normally ends
    // well before it.
    size_t guard = p.size() * p.size() + 8;
    while (left.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (size_t i = 0; i < left.size() && !cut; ++i) {
            int a = left[(i + left.size() - 1) % left.size()], b = left[i],
                c = left[(i + 1) % left.size()];
            // A corner that turns right or is flat cannot be an ear.
            if (cross(p[size_t(a)], p[size_t(b)], p[size_t(c)]) <= 1e-7f) continue;
            bool empty = true;
            // Another remaining corner inside the triangle would mean that the cut crosses the
            // outline.
            for (int q : left)
                if (q != a && q != b && q != c &&
                    inside(p[size_t(q)], p[size_t(a)], p[size_t(b)], p[size_t(c)])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Only the tip b goes; its neighbours now share the new edge a-c.
            left.erase(left.begin() + long(i));
            cut = true;
        }
        if (!cut) {
            // Only flat or tangled corners are left: drop the flattest and go on.
            size_t flattest = 0;
            float best = INFINITY;
            for (size_t i = 0; i < left.size(); ++i) {
                float area =
                    std::fabs(cross(p[size_t(left[(i + left.size() - 1) % left.size()])],
                                    p[size_t(left[i])], p[size_t(left[(i + 1) % left.size()])]));
                if (area < best) {
                    best = area;
                    flattest = i;
                }
            }
            left.erase(left.begin() + long(flattest));
        }
    }
    // The last three may be flat or turned the wrong way after corners were dropped, and then give
    // no triangle.
    if (left.size() == 3 && cross(p[size_t(left[0])], p[size_t(left[1])], p[size_t(left[2])]) > 0)
        out.push_back(left);
    return out;
}

}  // namespace

// Returns an empty list for outlines with fewer than three distinct points or almost no area.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> p;
    // Repeated points (a closed outline lists its first point again) carry no corner.
    for (const Vec2& v : polygon)
        if (p.empty() || std::fabs(v.x - p.back().x) + std::fabs(v.y - p.back().y) > 1e-6f)
            p.push_back(v);
    while (p.size() > 1 &&
           std::fabs(p.front().x - p.back().x) + std::fabs(p.front().y - p.back().y) <= 1e-6f)
        p.pop_back();
    if (p.size() < 3) return {};
    float area = signedArea(p);
    if (std::fabs(area) < 1e-6f) return {};
    // Ear cutting, convex() and clip() all need counter-clockwise order.
    if (area < 0) std::reverse(p.begin(), p.end());
    if (convex(p)) return {p};

    // Triangles first, then neighbours are merged while the union stays convex.
    std::vector<std::vector<int>> pieces = triangulate(p);
    // Fewer pieces mean fewer passes and fewer cut triangles in clip(). A merge erases an entry
    // and ends the loops, so the search starts over with fresh indices and references.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int>& a = pieces[i];
                const std::vector<int>& b = pieces[j];
                // A shared edge runs u -> v in a and v -> u in b.
                for (size_t e = 0; e < a.size() && !merged; ++e) {
                    int u = a[e], v = a[(e + 1) % a.size()];
                    for (size_t f = 0; f < b.size(); ++f) {
                        if (b[f] != v || b[(f + 1) % b.size()] != u) continue;
                        // Joins a up to u, the corners of b that are not on the shared edge, then
                        // the rest of a. For a = 0, 1, 2 and b = 0, 2, 3 the edge 2 -> 0 gives 0,
                        // 1, 2, 3.
                        std::vector<int> joined(a.begin(), a.begin() + long(e) + 1);
                        for (size_t k = 2; k < b.size(); ++k)
                            joined.push_back(b[(f + k) % b.size()]);
                        joined.insert(joined.end(), a.begin() + long(e) + 1, a.end());
                        std::vector<Vec2> points;
                        for (int k : joined) points.push_back(p[size_t(k)]);
                        if (convex(points)) {
                            a = std::move(joined);
                            pieces.erase(pieces.begin() + long(j));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    std::vector<std::vector<Vec2>> out;
    for (const std::vector<int>& piece : pieces) {
        std::vector<Vec2> points;
        for (int k : piece) points.push_back(p[size_t(k)]);
        out.push_back(std::move(points));
    }
    return out;
}

// `count` is the number of points, so twice as many floats are read. An outline without area
// leaves no pieces but still turns clipping on, and clip() then adds nothing.
void SkeletonClipper::begin(const float* points, size_t count) {
    std::vector<Vec2> polygon;
    for (size_t i = 0; i < count; ++i) polygon.emplace_back(points[i * 2], points[i * 2 + 1]);
    m_pieces = convexPieces(polygon);
    m_active = true;
}

// Appends to the output lists without clearing them, so several calls can gather into one batch.
// Indices beyond the vertices skip their triangle.
void SkeletonClipper::clip(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                           size_t indexCount, std::vector<Vertex>& outVertices,
                           std::vector<uint16_t>& outIndices) {
    // Position and texture coordinates are interpolated; the other fields are taken from a.
    auto lerp = [](const Vertex& a, const Vertex& b, float t) {
        Vertex v = a;
        v.position = a.position + (b.position - a.position) * t;
        v.uv = a.uv + (b.uv - a.uv) * t;
        return v;
    };
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount ||
            indices[i + 2] >= vertexCount)
            continue;
        for (const std::vector<Vec2>& piece : m_pieces) {
            m_polygon.assign(
                {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
            // Keep what lies left of each edge of the convex piece.
            for (size_t e = 0; e < piece.size() && !m_polygon.empty(); ++e) {
                Vec2 a = piece[e], b = piece[(e + 1) % piece.size()];
                m_next.clear();
                for (size_t k = 0; k < m_polygon.size(); ++k) {
                    const Vertex& p = m_polygon[k];
                    const Vertex& q = m_polygon[(k + 1) % m_polygon.size()];
                    float dp = cross(a, b, p.position), dq = cross(a, b, q.position);
                    if (dp >= 0) m_next.push_back(p);
                    // The edge crosses the line, so the distances have different signs and the
                    // divisor is not zero. With dp 3 and dq -1 the cut lies at 0.75 of the way
                    // from p to q.
                    if ((dp >= 0) != (dq >= 0)) m_next.push_back(lerp(p, q, dp / (dp - dq)));
                }
                m_polygon.swap(m_next);
            }
            if (m_polygon.size() < 3) continue;
            // Indices are 16 bits wide. When the next polygon would not fit, clipping stops and
            // what was added so far stays usable.
            if (outVertices.size() + m_polygon.size() > 65535) return;
            auto base = uint16_t(outVertices.size());
            outVertices.insert(outVertices.end(), m_polygon.begin(), m_polygon.end());
            // The trimmed polygon is convex, so a fan from its first corner fills it: four corners
            // give 0, 1, 2 and 0, 2, 3.
            for (size_t k = 1; k + 1 < m_polygon.size(); ++k) {
                outIndices.push_back(base);
                outIndices.push_back(uint16_t(base + k));
                outIndices.push_back(uint16_t(base + k + 1));
            }
        }
    }
}

}  // namespace engine
