#pragma once
// Warps its children as one picture: they are drawn offscreen into the grid
// rectangle, and that picture is drawn with its four corners moved to any four
// points (a sign seen at an angle, a squashed poster). The cell may be cut into
// n x n smaller cells that follow the corners bilinearly, which bends a quad
// that is not a parallelogram smoothly instead of along one diagonal.
//
// Corners and the grid rectangle are in this node's space. Until corners are
// set, they are the rectangle's own, so the children look as if not warped.
// Costs one offscreen picture and one read-back a frame.
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class NodeGrid : public Node {
  public:
    enum Corner { BottomLeft = 0, TopLeft = 1, BottomRight = 2, TopRight = 3 };

    static NodeGrid* create();
    // With the given rectangle (this node's space) as the cell.
    static NodeGrid* create(const Rect& gridRect);
    bool init() override;
    bool init(const Rect& gridRect);

    // The part of this node's space that is captured and warped. Empty (the
    // default) means the content size from (0, 0), or when that is empty too,
    // the box around the children.
    void setGridRect(const Rect& rect) { m_gridRect = rect; }
    const Rect& getGridRect() const { return m_gridRect; }
    Rect effectiveGridRect() const;

    void setCorner(Corner corner, const Vec2& point);
    // The corners in the order bottom-left, top-left, bottom-right, top-right.
    void setCorners(const Vec2& bottomLeft, const Vec2& topLeft, const Vec2& bottomRight,
                    const Vec2& topRight);
    Vec2 getCorner(Corner corner) const;
    // Back to the rectangle's own corners.
    void resetCorners() { m_cornersSet = false; }

    // Cells along each side (1 = the two triangles of one cell); 1 to 32.
    void setSubdivisions(int n);
    int getSubdivisions() const { return m_subdivisions; }

    // Where a point of the unwarped cell (0..1 across, 0..1 up) lands, in this node's space.
    Vec2 warp(float s, float t) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  private:
    Rect m_gridRect;
    Vec2 m_corners[4];
    bool m_cornersSet = false;
    int m_subdivisions = 1;
    RefPtr<Texture> m_target, m_picture;
};

}  // namespace engine
