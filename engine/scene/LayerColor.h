/*
 * Keeps only a blend mode of its own; colour, opacity and size live in the node, so the node's
 * setters also change what draw fills.
 */
#pragma once
// A layer filled with one colour (the node's colour and opacity), full-size by default.
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& colour);
    static LayerColor* create(const Color4B& colour, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& colour);
    bool initWithColor(const Color4B& colour, float width, float height);

    // Each of these goes through setContentSize, so an unchanged size does nothing and a new one
    // marks the transform dirty, which moves the fill when the anchor is not zero.
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    BlendMode m_blend = BlendMode::Normal;
};

}  // namespace engine
