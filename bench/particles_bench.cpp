// A particle system of 500 live particles, moved and drawn once a frame, against
// the same 500 quads handed to the backend directly. A small surface keeps pixel
// filling out of the figure; the goal is a ratio of at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kParticles = 500;

void BM_ParticlesAgainstDirectQuads(benchmark::State& state) {
    OffscreenRenderer renderer(64, 96);
    renderer.setViewTransform(showAllViewTransform(Size(640, 960), Size(64, 96)));

    // Particles circling the centre for ever, so all 500 stay alive and on screen.
    ParticleConfig config;
    config.mode = EmitterMode::Radius;
    config.maxParticles = kParticles;
    config.life = 1e6f;
    config.emissionRate = 1e6f;
    config.angleVar = 180;
    config.startRadius = 200;
    config.startRadiusVar = 150;
    config.rotatePerSecond = 30;
    config.rotatePerSecondVar = 20;
    config.startSize = 24;
    config.startSizeVar = 8;
    config.endSize = 12;
    config.startSpinVar = 180;
    config.endSpinVar = 180;
    config.startColor = Color4F(1, 0.8f, 0.3f, 1);
    config.endColor = Color4F(1, 0.5f, 0.7f, 0.5f);
    RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(config));
    system->setPosition(320, 480);
    system->update(1.0f / 60.0f);
    Texture* texture = system->getTexture();

    // The same number of quads, already in pixels, for the backend alone.
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kParticles; ++i) {
        float x = float(8 + (i * 7) % 48), y = float(8 + (i * 11) % 80);
        int base = int(vertices.size());
        const float corners[4][4] = {{0, 2, 0, 1}, {2, 2, 1, 1}, {0, 0, 0, 0}, {2, 0, 1, 0}};
        for (const auto& c : corners)
            vertices.push_back({x + c[0], y + c[1], 255, 200, 80, 255, c[2], c[3]});
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
    }

    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, directSeconds = 0;
    int live = 0, drawCalls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        system->update(1.0f / 60.0f);
        system->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        auto t1 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        renderer.submitDirect(texture, BlendMode::Normal, vertices.data(), int(vertices.size()),
                              indices.data(), int(indices.size()));
        renderer.endFrame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        live = system->getParticleCount();
    }
    // The figures of one particle frame.
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    system->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    drawCalls = renderer.drawCallsLastFrame();

    double n = double(state.iterations());
    state.counters["particles_ms"] = engineSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
    state.counters["live"] = live;
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_ParticlesAgainstDirectQuads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
