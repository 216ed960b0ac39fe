/*
 * Builds a layer whose fill is the node's own colour and opacity, and draws it as one quad over
 * the content size. The creators run an initWithColor overload on a new object, delete it on
 * failure and hand it to the autorelease pool on success.
 */
#include "engine/scene/LayerColor.h"

#include <new>

namespace engine {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& colour) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (!layer) return nullptr;
    if (!layer->initWithColor(colour)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& colour, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (!layer) return nullptr;
    if (!layer->initWithColor(colour, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    // The default is fully transparent, so draw skips the layer until its opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& colour) {
    // The qualified call matters: a plain init() would come back here and recurse forever.
    if (!Layer::init()) return false;
    setColor(Color3B(colour.r, colour.g, colour.b));
    setOpacity(colour.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& colour, float width, float height) {
    if (!initWithColor(colour)) return false;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    uint8_t opacity = getDisplayedOpacity();
    // The displayed opacity includes cascading parents, so a faded parent can also skip the quad.
    if (opacity == 0) return;
    const Size& size = getContentSize();
    Color4B colour(getDisplayedColor(), opacity);
    // Corners run bottom-left, bottom-right, top-left, top-right.
    Vertex quad[4] = {
        {nodeToWorld.apply({0, 0}), {0, 0}, colour},
        {nodeToWorld.apply({size.width, 0}), {1, 0}, colour},
        {nodeToWorld.apply({0, size.height}), {0, 1}, colour},
        {nodeToWorld.apply({size.width, size.height}), {1, 1}, colour},
    };
    renderer.drawQuad(nullptr, m_blend, quad);
}

}  // namespace engine
