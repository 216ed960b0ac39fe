// The home screens on the real game, headless: the frame cost of the hub (with
// the status bar, the random icon and, over the hub, the first room with its dog
// once rooms exist) against handing the backend the very batches the engine drew
// in that frame, replayed directly; and the work from launch to an interactive
// title screen. A tiny surface keeps pixel filling out of the frame figure.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

#include "desktop/GameDriver.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/state/PZGameData.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

desktop::GameDriverOptions smallScreen() {
    desktop::GameDriverOptions options;
    options.resourcesDir = WOOF_BENCH_RESOURCES;
    options.screen = {64, 96};
    return options;
}

// An offscreen surface that also keeps a copy of every batch it draws, so the
// baseline can hand the backend exactly the same triangles directly.
class RecordingRenderer : public OffscreenRenderer {
  public:
    using OffscreenRenderer::OffscreenRenderer;
    struct Recorded {
        Texture* texture;
        BlendMode blend;
        std::vector<PixelVertex> vertices;
        std::vector<int> indices;
    };
    bool recording = false;
    std::vector<Recorded> batches;

  protected:
    void backendSubmit(const Batch& batch) override {
        if (recording)
            batches.push_back(
                {batch.texture, batch.blend,
                 std::vector<PixelVertex>(batch.vertices, batch.vertices + batch.vertexCount),
                 std::vector<int>(batch.indices, batch.indices + batch.indexCount)});
        OffscreenRenderer::backendSubmit(batch);
    }
};

template <class T>
T* topScreen() {
    const auto& nodes = PZGameManager::getInstance()->getNodeList();
    return nodes.empty() ? nullptr : dynamic_cast<T*>(nodes.back());
}

// Frames until the title screen is the top screen; false after 10 s of game time.
bool playToTitle(desktop::GameDriver& driver, int& frames) {
    for (frames = 0; frames < 600; ++frames) {
        if (topScreen<LoginLayer>()) return true;
        driver.frames(1);
    }
    return false;
}

void BM_HubFrameAgainstDirectQuads(benchmark::State& state) {
    desktop::GameDriver driver(smallScreen());
    int frames = 0;
    if (!driver.boot() || !playToTitle(driver, frames)) {
        state.SkipWithError("the game did not reach its title screen");
        return;
    }
    PZGameData::getInstance()->setNeedGuideEnd();
    PZGameData::getInstance()->setLastScene(GameScene_KeTing);  // the dog's room, when built
    // A first start opens the day's check-in over the title: closed, as a player would.
    driver.advance(0.4);
    if (driver.isShown("@Panel_Item_7")) driver.tap("@Button_Close");
    driver.advance(0.4);
    driver.tap("@Panel_Start");
    driver.advance(1.0);
    // The driver only draws for its shots; this surface makes every frame draw.
    RecordingRenderer surface(64, 96);
    if (!HuWaiLayer::m_Instance) {
        state.SkipWithError("the start button did not open the hub");
        return;
    }
    if (!surface.isValid()) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    Director::getInstance()->setRenderer(&surface);
    driver.frames(2);
    // One frame's batches, as the engine handed them over: the baseline replays them.
    surface.recording = true;
    driver.frames(1);
    surface.recording = false;
    const int quads = surface.quadsLastFrame();
    const int drawCalls = surface.drawCallsLastFrame();
    auto direct = [&] {
        auto t0 = Clock::now();
        surface.beginFrame(Color4B(0, 0, 0, 255));
        for (const auto& b : surface.batches)
            surface.submitDirect(b.texture, b.blend, b.vertices.data(), int(b.vertices.size()),
                                 b.indices.data(), int(b.indices.size()));
        surface.endFrame();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double gameSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        driver.frames(1);  // schedulers, actions, skeletons, visit, batching, backend
        auto t1 = Clock::now();
        directSeconds += direct();
        gameSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = double(state.iterations());
    state.counters["frame_ms"] = gameSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? gameSeconds / directSeconds : 0;
    state.counters["quads"] = quads;
    state.counters["draw_calls"] = drawCalls;
    state.counters["screens"] = double(PZGameManager::getInstance()->getNodeList().size());
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_HubFrameAgainstDirectQuads)->UseManualTime()->Unit(benchmark::kMillisecond);

// Launch to the title screen: the loading screen's own waits (0.4 s, one entry
// per 0.05 s, 0.3 s) pass in game time, so the wall time measured is the work.
void BM_StartToTitle(benchmark::State& state) {
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        desktop::GameDriver driver(smallScreen());
        bool ok = driver.boot() && playToTitle(driver, frames);
        driver.frames(1);  // the title's first frame: it takes taps from here
        auto t1 = Clock::now();
        if (!ok) {
            state.SkipWithError("the game did not reach its title screen");
            return;
        }
        seconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["work_ms"] = seconds / double(state.iterations()) * 1e3;
    state.counters["game_frames"] = frames;
    state.counters["goal_ratio"] = seconds / double(state.iterations()) / 0.5;
}
BENCHMARK(BM_StartToTitle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
