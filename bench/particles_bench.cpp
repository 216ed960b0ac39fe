// A particle system of 500 live particles, moved and drawn once a frame, against
// the same 500 quads (one frame of that system's own) handed to the backend directly. A small
// surface keeps pixel filling out of the figure; the goal is a ratio of at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kParticles = 500;

// Keeps a copy of the next batch it draws, so the baseline can send the very same
// triangles straight to the backend.
class RecordingRenderer : public OffscreenRenderer {
  public:
    using OffscreenRenderer::OffscreenRenderer;
    bool record = false;
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;

  protected:
    void backendSubmit(const Batch& batch) override {
        if (record) {
            vertices.assign(batch.vertices, batch.vertices + batch.vertexCount);
            indices.assign(batch.indices, batch.indices + batch.indexCount);
            record = false;
        }
        OffscreenRenderer::backendSubmit(batch);
    }
};

void BM_ParticlesAgainstDirectQuads(benchmark::State& state) {
    RecordingRenderer renderer(64, 96);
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

    // The same quads, already in pixels, for the backend alone.
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    renderer.record = true;
    system->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    const std::vector<PixelVertex> vertices = renderer.vertices;
    const std::vector<int> indices = renderer.indices;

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
