// The real game's screens, headless, each figure a ratio against a baseline measured
// in the same run:
//
// - BM_ScreenFrame/<screen>: one frame of each screen at a phone's 1080 x 2400
//   (schedulers, actions, skeletons, visit, batching and the backend filling the
//   pixels), against the backend filling that surface once with one opaque picture
//   (goal: at most 2.5 times); and the pixels the backend filled in the frame divided
//   by the screen's pixels (goal: at most 2.5).
// - BM_HubFrameAgainstDirectQuads: the hub alone (no room over it) on a tiny surface
//   that keeps pixel filling out of the figure, against handing the backend the very
//   batches the engine drew in that frame, replayed directly (the frame cache off).
// - BM_StartToTitle: the whole process, started fresh each time, to its first drawn
//   title frame at 1080 x 2400 (the loading screen's waits pass in game time).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/ScreenWalk.h"
#include "desktop/GameDriver.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/SmallGameResult.h"
#include "game/state/PZGameData.h"

extern char** environ;

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

desktop::GameDriverOptions phone(int width, int height) {
    desktop::GameDriverOptions options;
    options.resourcesDir = WOOF_BENCH_RESOURCES;
    options.screen = {float(width), float(height)};
    return options;
}

// Counts the pixels the backend writes: each clear fills its canvas, each triangle
// the part of it inside the clip and the canvas.
class FillMeter : public OffscreenRenderer {
  public:
    using OffscreenRenderer::OffscreenRenderer;
    double filled = 0;

  protected:
    void backendClear(Color4B colour) override {
        Size s = canvas();
        filled += double(s.width) * s.height;
        OffscreenRenderer::backendClear(colour);
    }
    void backendSetClip(const int* xywh) override {
        m_clipped = xywh != nullptr;
        if (xywh) m_clip = {xywh[0], xywh[1], xywh[2], xywh[3]};
        OffscreenRenderer::backendSetClip(xywh);
    }
    bool backendSetTarget(void* handle) override {
        m_target = handle;
        return OffscreenRenderer::backendSetTarget(handle);
    }
    void backendSubmit(const Batch& batch) override {
        Size s = canvas();
        float x0 = 0, y0 = 0, x1 = s.width, y1 = s.height;
        if (m_clipped) {
            x0 = std::max(x0, float(m_clip[0]));
            y0 = std::max(y0, float(m_clip[1]));
            x1 = std::min(x1, float(m_clip[0] + m_clip[2]));
            y1 = std::min(y1, float(m_clip[1] + m_clip[3]));
        }
        if (x1 > x0 && y1 > y0)
            for (int i = 0; i + 2 < batch.indexCount; i += 3)
                filled +=
                    area(batch.vertices[batch.indices[i]], batch.vertices[batch.indices[i + 1]],
                         batch.vertices[batch.indices[i + 2]], x0, y0, x1, y1);
        OffscreenRenderer::backendSubmit(batch);
    }

  private:
    Size canvas() const {
        if (!m_target) return backendPixelSize();
        int w = 0, h = 0;
        SDL_QueryTexture(static_cast<SDL_Texture*>(m_target), nullptr, nullptr, &w, &h);
        return Size(float(w), float(h));
    }
    // The area of a triangle's part inside the box (Sutherland-Hodgman).
    static double area(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, float x0,
                       float y0, float x1, float y1) {
        std::vector<std::array<float, 2>> poly = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, out;
        auto cut = [&](int axis, float edge, bool keepAbove) {
            out.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                auto p = poly[i], q = poly[(i + 1) % poly.size()];
                bool pin = keepAbove ? p[axis] >= edge : p[axis] <= edge;
                bool qin = keepAbove ? q[axis] >= edge : q[axis] <= edge;
                if (pin) out.push_back(p);
                if (pin != qin) {
                    float t = (edge - p[axis]) / (q[axis] - p[axis]);
                    std::array<float, 2> r;
                    r[axis] = edge;
                    r[1 - axis] = p[1 - axis] + (q[1 - axis] - p[1 - axis]) * t;
                    out.push_back(r);
                }
            }
            poly.swap(out);
        };
        cut(0, x0, true);
        cut(0, x1, false);
        cut(1, y0, true);
        cut(1, y1, false);
        double twice = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            auto p = poly[i], q = poly[(i + 1) % poly.size()];
            twice += double(p[0]) * q[1] - double(q[0]) * p[1];
        }
        return std::fabs(twice) / 2;
    }

    bool m_clipped = false;
    std::array<int, 4> m_clip{};
    void* m_target = nullptr;
};

// The minigames, by their SmallGameType value, under the names the figures print.
struct Minigame {
    const char* name;
    int type;
};
const Minigame kMinigames[] = {{"duck_shooting", SmallGame_DaYaZi},
                               {"fishing", SmallGame_DiaoYu},
                               {"fruit_catching", SmallGame_JieShuiGuo},
                               {"submarine", SmallGame_QianShuiTing},
                               {"space_flight", SmallGame_TaiKong}};

// The screens in the order a player meets them; rooms and minigames not built yet are
// skipped.
const std::vector<std::string>& screenNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> list = {"loading", "title", "hub"};
        for (const bench::RoomDoor& door : bench::allRoomDoors()) list.push_back(door.name);
        for (const Minigame& game : kMinigames) list.push_back(game.name);
        return list;
    }();
    return names;
}

// Takes a freshly booted game to the screen; false when that screen does not exist.
bool goTo(desktop::GameDriver& driver, const std::string& screen) {
    if (screen == "loading") {
        driver.advance(0.6);  // the bar is moving and the dog running
        return true;
    }
    if (!bench::playToTitle(driver)) return false;
    driver.advance(1.0);  // the logo has come in
    // A first start opens the day's check-in over the title: closed, as a player would.
    if (driver.isShown("@Panel_Item_7")) driver.tap("@Button_Close");
    driver.advance(0.4);
    if (screen == "title") return true;
    if (!bench::titleToHub(driver)) return false;
    if (screen == "hub") return true;
    for (const Minigame& game : kMinigames) {
        if (screen != game.name) continue;
        if (!ScreenLinks::LoadingSmallGame(game.type)) return false;
        driver.advance(4.0);  // its loading bar, then the game under way
        return true;
    }
    const bench::RoomDoor* door = bench::roomDoor(screen);
    if (!door || !bench::openRoom(driver, *door)) return false;
    driver.advance(0.7);
    return true;
}

void BM_ScreenFrame(benchmark::State& state) {
    const std::string& screen = screenNames()[size_t(state.range(0))];
    const bool frameCache = state.range(1) != 0;
    state.SetLabel(frameCache ? screen : screen + " (frame cache off)");
    const int width = 1080, height = 2400;
    desktop::GameDriver driver(phone(width, height));
    if (!driver.boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    if (!goTo(driver, screen)) {
        state.SkipWithError(("no " + screen + " screen yet").c_str());
        return;
    }
    FillMeter surface(width, height);
    // The baseline: one opaque picture of the game's own, stretched over the surface.
    Texture* picture = TextureCache::instance().addImage("BGImages/HuWai_BG.jpg");
    if (!surface.isValid() || !picture) {
        state.SkipWithError("no offscreen surface or picture");
        return;
    }
    const float w = float(width), h = float(height);
    const PixelVertex quad[4] = {{0, h, 255, 255, 255, 255, 0, 1},
                                 {w, h, 255, 255, 255, 255, 1, 1},
                                 {0, 0, 255, 255, 255, 255, 0, 0},
                                 {w, 0, 255, 255, 255, 255, 1, 0}};
    const int order[6] = {0, 1, 2, 2, 1, 3};
    auto fillOnce = [&] {
        auto t0 = Clock::now();
        surface.beginFrame(Color4B(0, 0, 0, 255));
        surface.submitDirect(picture, BlendMode::Normal, quad, 4, order, 6);
        surface.endFrame();
        return seconds(t0, Clock::now());
    };
    surface.setFrameCache(frameCache);
    Director::getInstance()->setRenderer(&surface);
    // A second on screen: pictures reach the backend and what stays still settles into
    // the frame cache's picture. Those frames are timed too (settle_*).
    double settleSeconds = 0, settleMax = 0;
    for (int frame = 0; frame < 60; ++frame) {
        auto t0 = Clock::now();
        driver.frames(1);
        double took = seconds(t0, Clock::now());
        settleSeconds += took;
        settleMax = std::max(settleMax, took);
    }
    fillOnce();
    double frameSeconds = 0, onceSeconds = 0, filled = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        surface.filled = 0;
        auto t0 = Clock::now();
        driver.frames(1);
        auto t1 = Clock::now();
        filled += surface.filled;
        drawCalls = surface.drawCallsLastFrame();
        onceSeconds += fillOnce();
        frameSeconds += seconds(t0, t1);
        state.SetIterationTime(seconds(t0, t1));
    }
    Director::getInstance()->setRenderer(nullptr);
    double n = double(state.iterations());
    state.counters["frame_ms"] = frameSeconds / n * 1e3;
    state.counters["fill_once_ms"] = onceSeconds / n * 1e3;
    state.counters["ratio"] = onceSeconds > 0 ? frameSeconds / onceSeconds : 0;
    state.counters["fill"] = filled / n / (double(width) * height);
    state.counters["draw_calls"] = drawCalls;
    state.counters["settle_ms"] = settleSeconds / 60 * 1e3;
    state.counters["settle_max_ms"] = settleMax * 1e3;
}
// Every screen with the frame cache, then again without it (what it saves or costs).
void screenArgs(benchmark::internal::Benchmark* b) {
    for (int cache = 1; cache >= 0; --cache)
        for (size_t i = 0; i < screenNames().size(); ++i) b->Args({long(i), cache});
}
BENCHMARK(BM_ScreenFrame)
    ->Apply(screenArgs)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

void BM_HubFrameAgainstDirectQuads(benchmark::State& state) {
    desktop::GameDriver driver(phone(64, 96));
    if (!driver.boot() || !bench::playToTitle(driver) || !bench::titleToHub(driver)) {
        state.SkipWithError("the game did not reach its hub");
        return;
    }
    driver.advance(1.0);
    // The driver only draws for its shots; this surface makes every frame draw.
    RecordingRenderer surface(64, 96);
    if (!surface.isValid()) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    // The figure is the scene graph's and the batching's cost over the backend's: the
    // frame cache (which changes what both sides draw) is off here; BM_ScreenFrame has it.
    surface.setFrameCache(false);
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
        return seconds(t0, Clock::now());
    };
    double gameSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        driver.frames(1);  // schedulers, actions, skeletons, visit, batching, backend
        auto t1 = Clock::now();
        directSeconds += direct();
        gameSeconds += seconds(t0, t1);
        state.SetIterationTime(seconds(t0, t1));
    }
    double n = double(state.iterations());
    state.counters["frame_ms"] = gameSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? gameSeconds / directSeconds : 0;
    state.counters["quads"] = quads;
    state.counters["draw_calls"] = drawCalls;
    state.counters["screens"] = double(bench::screenCount());
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_HubFrameAgainstDirectQuads)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs the game executable with these arguments; its output comes back in `out`.
// The times are taken around the process: start, and exit.
struct Run {
    bool ok = false;
    Clock::time_point started, ended;
    std::string out;
};
Run runProcess(const std::vector<std::string>& args) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    run.started = Clock::now();
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, size_t(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ended = Clock::now();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Launch to the first drawn title frame, each time a new process with a new player's
// data (so no cache of the game's is warm), at a phone's 1080 x 2400. The script waits
// for the title's start button in game time, draws that frame and prints the clock;
// the time after it is the exit. The baseline: the same executable started to print
// its help (loading its libraries and nothing else).
void BM_StartToTitle(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("woof_bench_start_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "title.txt") << "until @Panel_Start 30\ndraw\nclock\n";
    double workSeconds = 0, exitSeconds = 0, bareSeconds = 0;
    int n = 0;
    for (auto _ : state) {
        fs::path data = dir / ("data" + std::to_string(n++));
        Run run = runProcess({WOOF_GAME_EXE, "--headless", "--size", "1080x2400", "--resources",
                              WOOF_BENCH_RESOURCES, "--data", data.string(), "--script",
                              (dir / "title.txt").string()});
        size_t at = run.out.rfind("clock ");
        if (!run.ok || at == std::string::npos) {
            state.SkipWithError("the game did not draw its title");
            break;
        }
        double drawnAt = std::stod(run.out.substr(at + 6));
        double startedAt = std::chrono::duration<double>(run.started.time_since_epoch()).count();
        double endedAt = std::chrono::duration<double>(run.ended.time_since_epoch()).count();
        workSeconds += drawnAt - startedAt;
        exitSeconds += endedAt - drawnAt;
        state.SetIterationTime(drawnAt - startedAt);
        Run bare = runProcess({WOOF_GAME_EXE, "--help"});
        bareSeconds += seconds(bare.started, bare.ended);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (n == 0) return;
    state.counters["work_ms"] = workSeconds / n * 1e3;
    state.counters["exit_ms"] = exitSeconds / n * 1e3;
    state.counters["bare_process_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? workSeconds / bareSeconds : 0;
    state.counters["goal_ratio"] = workSeconds / n / 0.3;
}
BENCHMARK(BM_StartToTitle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
