#pragma once
// Shows its children only where a stencil node (usually a sprite) is drawn with an
// alpha above the threshold: a round avatar cut from a square photo, a bar that
// fills inside a rounded frame.
//
// How it draws: the children are drawn into an offscreen picture the size of the
// stencil's on-screen box and read back; the stencil's alpha over that box is read
// from a plain sprite's picture directly (any other stencil node is drawn offscreen
// and read back too); the two are combined pixel by pixel on the CPU (children kept
// where the stencil's alpha passes), and the result is drawn as one quad. So edges
// are hard (a pixel is in or out), and each clipping node costs a read-back and an
// upload a frame; keep them small and few. Additive drawing
// inside shows only over opaque content of the same node. When the renderer
// cannot draw offscreen, it falls back to clipping to the stencil's bounding box.
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    // The stencil is drawn in this node's space (it is not a child); it enters and
    // leaves the scene with this node, so its actions run.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }

    // Children show where the stencil's alpha (0..1) is above this. At 1 or more
    // the stencil's whole quad counts, whatever its pixels.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    // Shows the children outside the stencil instead.
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  private:
    // The stencil's box in world units.
    Rect stencilWorldBox(const AffineTransform& nodeToWorld) const;
    void visitContent(Renderer& renderer, const AffineTransform& nodeToWorld);
    void drawStencilMask(Renderer& renderer, const AffineTransform& nodeToWorld);

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
    RefPtr<Texture> m_contentTarget, m_maskTarget, m_result;
};

}  // namespace engine
