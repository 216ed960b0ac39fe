// Loading cost against size: a layout holding a list of many items, and a skeleton
// of many bones, slots, attachments and timelines, each loaded at a large size and
// at a tenth of it. `ratio` is the time per item at the large size over the time
// per item at the small one: about 1 when loading is linear, about 10 when every
// item looks at all the items before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/ui/LayoutLoader.h"

using namespace engine;

namespace {

// Builds the layout text by hand: the root panel holds one ListView, and that holds all the items
// as siblings. With items = 2 the names are item0 and item1, so no two siblings share a name.
std::string listLayout(int items) {
    std::string children;
    for (int i = 0; i < items; ++i)
        children += std::string(i ? ", " : "") + R"({"kind": "Panel", "name": "item)" +
                    std::to_string(i) + R"(", "size": [100, 40]})";
    // The tail closes, in order, the list's children, the list, the root's children, the root and
    // the document.
    return R"({"root": {"kind": "Panel", "size": [640, 960], "children": [
        {"kind": "ListView", "name": "@ListView", "size": [600, 800], "children": [)" +
           children + "]}]}}";
}

struct Rig {
    std::string json, atlas;
};

// Index i ties the parts together: bone b7, slot s7 on it, attachment r7 in that slot and atlas
// region r7. A name changed in one string must change in the others too.
Rig bigRig(int bones) {
    Rig rig;
    // The root bone comes first, so every bone added in the loop starts with a comma; the other
    // lists start empty and skip it at i = 0.
    std::string boneList = R"({"name": "root"})", slots, skin, timelines;
    rig.atlas = "rig.png\nsize: 256,256\n";
    for (int i = 0; i < bones; ++i) {
        std::string n = std::to_string(i);
        boneList += R"(, {"name": "b)" + n + R"(", "parent": "root", "x": 1})";
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
                 R"(", "attachment": "r)" + n + R"("})";
        skin += std::string(i ? ", " : "") + R"("s)" + n + R"(": {"r)" + n +
                R"(": {"width": 4, "height": 4}})";
        timelines += std::string(i ? ", " : "") + R"("b)" + n +
                     R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]})";
        rig.atlas += "r" + n + "\n  xy: 0, 0\n  size: 4, 4\n";
    }
    rig.json = R"({"skeleton": {"spine": "3.8"}, "bones": [)" + boneList + R"(], "slots": [)" +
               slots + R"(], "skins": {"default": {)" + skin +
               R"(}}, "animations": {"turn": {"bones": {)" + timelines + "}}}}";
    return rig;
}

// Whatever the work destroys before it returns is part of the time.
double secondsOf(const std::function<void()>& work) {
    auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Takes times summed over all iterations. For example, 60 ms for 2000 items against 6 ms for 200
// is 0.03 ms per item on both sides, a ratio of 1; 600 ms would give 10.
void report(benchmark::State& state, double large, double small, int largeCount, int smallCount) {
    double n = double(state.iterations());
    state.counters["large_ms"] = large / n * 1e3;
    state.counters["small_ms"] = small / n * 1e3;
    state.counters["ratio"] = small > 0 ? (large / largeCount) / (small / smallCount) : 0;
}

void BM_ListLayoutLoadsInLinearTime(benchmark::State& state) {
    constexpr int kLarge = 2000, kSmall = 200;
    const std::string large = listLayout(kLarge), small = listLayout(kSmall);
    double largeSeconds = 0, smallSeconds = 0;
    for (auto _ : state) {
        largeSeconds += secondsOf([&] {
            RefPtr<Node> root(LayoutLoader::createNodeWithText(large));
            benchmark::DoNotOptimize(root.get());
        });
        smallSeconds += secondsOf([&] {
            RefPtr<Node> root(LayoutLoader::createNodeWithText(small));
            benchmark::DoNotOptimize(root.get());
        });
        // Drained outside both timed calls, so emptying the pool counts for neither size and
        // nothing piles up between iterations.
        AutoreleasePool::current().drain();
        // Manual timing needs a value; this fixed one makes the library's own time column
        // meaningless, and the counters hold the real figures.
        state.SetIterationTime(0.001);
    }
    report(state, largeSeconds, smallSeconds, kLarge, kSmall);
}
BENCHMARK(BM_ListLayoutLoadsInLinearTime)->UseManualTime()->Iterations(3);

void BM_SkeletonLoadsInLinearTime(benchmark::State& state) {
    constexpr int kLarge = 4000, kSmall = 400;
    const Rig large = bigRig(kLarge), small = bigRig(kSmall);
    double largeSeconds = 0, smallSeconds = 0;
    // Parses the atlas and then the skeleton that uses it; both are released inside the timed
    // call.
    auto load = [](const Rig& rig) {
        std::shared_ptr<Atlas> atlas = Atlas::parse(rig.atlas, "");
        auto data = SkeletonJson::parse(rig.json, atlas, 1, "bench rig");
        benchmark::DoNotOptimize(data.get());
    };
    for (auto _ : state) {
        largeSeconds += secondsOf([&] { load(large); });
        smallSeconds += secondsOf([&] { load(small); });
        state.SetIterationTime(0.001);
    }
    report(state, largeSeconds, smallSeconds, kLarge, kSmall);
}
BENCHMARK(BM_SkeletonLoadsInLinearTime)->UseManualTime()->Iterations(3);

}  // namespace
