// The home screens drawn natively at a tall phone's full size (1080 x 2400), every
// frame through the offscreen backend: the hub alone, and the living room over
// it. The web build's benchmark (web/tests) draws the same two screens in a
// browser and prints its figures beside these.
#include <benchmark/benchmark.h>

#include <chrono>

#include "desktop/GameDriver.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/state/PZGameData.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

bool reachTitle(desktop::GameDriver& driver) {
    for (int frame = 0; frame < 600; ++frame) {
        const auto& nodes = PZGameManager::getInstance()->getNodeList();
        if (!nodes.empty() && dynamic_cast<LoginLayer*>(nodes.back())) return true;
        driver.frames(1);
    }
    return false;
}

// scene: the room the start button opens over the hub (0 = the hub alone).
void phoneScreen(benchmark::State& state, int scene) {
    desktop::GameDriverOptions options;
    options.resourcesDir = WOOF_BENCH_RESOURCES;
    options.screen = {float(kWidth), float(kHeight)};
    desktop::GameDriver driver(options);
    if (!driver.boot() || !reachTitle(driver)) {
        state.SkipWithError("the game did not reach its title screen");
        return;
    }
    PZGameData::getInstance()->setNeedGuideEnd();
    PZGameData::getInstance()->setLastScene(scene);
    // A first start opens the day's check-in over the title: closed, as a player would.
    driver.advance(0.4);
    if (driver.isShown("@Panel_Item_7")) driver.tap("@Button_Close");
    driver.advance(0.4);
    driver.tap("@Panel_Start");
    driver.advance(1.5);
    if (!HuWaiLayer::m_Instance) {
        state.SkipWithError("the start button did not open the hub");
        return;
    }
    // The driver draws only for its shots; this surface makes every frame draw.
    OffscreenRenderer surface(kWidth, kHeight);
    if (!surface.isValid()) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    Director::getInstance()->setRenderer(&surface);
    driver.frames(3);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        driver.frames(1);
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    const double perFrame = seconds / double(state.iterations());
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["fps"] = perFrame > 0 ? 1.0 / perFrame : 0;
    state.counters["screens"] = double(PZGameManager::getInstance()->getNodeList().size());
    Director::getInstance()->setRenderer(nullptr);
}

void BM_PhoneHubFrame(benchmark::State& state) {
    phoneScreen(state, GameScene_HuWai);
}
BENCHMARK(BM_PhoneHubFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PhoneRoomFrame(benchmark::State& state) {
    phoneScreen(state, GameScene_KeTing);
}
BENCHMARK(BM_PhoneRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
