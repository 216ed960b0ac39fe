// Drawing cost of the engine against the bare backend: 2000 textured sprites from
// one texture, each under a running action, drawn through the scene graph and the
// renderer's batching, against the same 2000 quads handed to the backend directly.
// A small surface keeps pixel filling out of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;

RefPtr<Texture> makeTexture() {
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    return RefPtr<Texture>(Texture::createWithPixels(16, 16, px.data()));
}

// state.range(0): 1 = each sprite under a running action (the figure that counts),
// 0 = still sprites, which isolates the drawing path from the action manager.
void BM_SpritesAgainstDirectQuads(benchmark::State& state) {
    const bool withActions = state.range(0) != 0;
    Director* director = Director::getInstance();
    director->reset();
    OffscreenRenderer renderer(64, 96);
    director->setFrameSize(64, 96);
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    director->setRenderer(&renderer);
    RefPtr<Texture> texture = makeTexture();

    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture.get());
        s->setPosition(float(20 + (i * 37) % 600), float(20 + (i * 53) % 920));
        s->setRotation(float(i % 90) + 10);
        s->setScale(0.5f);
        float dx = (i % 2) ? 12.0f : -12.0f;
        if (withActions)
            s->runAction(RepeatForever::create(Sequence::create(
                MoveBy::create(1.0f, Vec2(dx, 0)), MoveBy::create(1.0f, Vec2(-dx, 0)))));
        scene->addChild(s);
        sprites.push_back(s);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);

    // The same quads, already in pixels, for the backend alone.
    const AffineTransform& view = director->getViewTransform();
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    for (Sprite* s : sprites) {
        Vertex q[4];
        s->fillQuad(s->getNodeToWorldTransform(), q);
        int base = int(vertices.size());
        for (const Vertex& v : q) {
            Vec2 p = view.apply(v.position);
            vertices.push_back(
                {p.x, p.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
        }
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
    }

    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        director->mainLoop(1.0f / 60.0f);  // actions, visit, batching, backend
        auto t1 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        renderer.submitDirect(texture.get(), BlendMode::Normal, vertices.data(),
                              int(vertices.size()), indices.data(), int(indices.size()));
        renderer.endFrame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The figures of one engine frame (the direct frames count no batches of their own).
    director->mainLoop(1.0f / 60.0f);
    int drawCalls = renderer.drawCallsLastFrame();
    int quads = renderer.quadsLastFrame();

    double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = quads;
    director->reset();
    director->setRenderer(nullptr);
}
BENCHMARK(BM_SpritesAgainstDirectQuads)
    ->ArgName("actions")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
