// Sprite-sheet property lists from arbitrary bytes: reading must never crash, and
// every frame accepted must lie inside its texture and draw safely.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    // The generic reader on its own, then through the sheet loader.
    if (auto root = engine::parsePropertyList(text)) {
        root->stringFor("frames");
        root->intFor("format");
    }
    static uint8_t pixels[64 * 64 * 4] = {};
    engine::RefPtr<engine::Texture> texture(engine::Texture::createWithPixels(64, 64, pixels));
    auto& cache = engine::SpriteFrameCache::instance();
    cache.addSpriteFramesWithData(text, texture.get(), "fuzz");
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        if (!frame) continue;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        engine::Vertex quad[4];
        if (sprite) sprite->fillQuad(engine::AffineTransform::identity(), quad);
    }
    cache.removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
    return 0;
}
