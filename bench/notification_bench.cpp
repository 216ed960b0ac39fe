// Posting one notification to 50 observers, against calling the same 50
// callbacks directly from a list, measured in the same run: "ratio" is the
// post's time over the direct calls' time, "per_post_ns" the post alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "game/frame/PZNotificationCenter.h"

namespace {

constexpr int kObservers = 50;

void BM_PostTo50Observers(benchmark::State& state) {
    PZNotificationCenter::purgeNotification();
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    static int targets[kObservers];
    long sum = 0;
    std::vector<std::function<void(void*)>> direct;
    for (int i = 0; i < kObservers; ++i) {
        auto callback = [&sum](void* p) { sum += *static_cast<int*>(p); };
        center->addNotification(&targets[i], callback, "notify_gold_change");
        // Observers of other names share the list, as screens do.
        center->addNotification(
            &targets[i], [](void*) {}, "notify_level_change");
        direct.push_back(callback);
    }
    int payload = 1;
    using Clock = std::chrono::steady_clock;
    Clock::duration posting{}, calling{};
    for (auto _ : state) {
        auto start = Clock::now();
        center->postNotification("notify_gold_change", &payload);
        auto middle = Clock::now();
        for (auto& callback : direct) callback(&payload);
        auto end = Clock::now();
        posting += middle - start;
        calling += end - middle;
        benchmark::DoNotOptimize(sum);
    }
    PZNotificationCenter::purgeNotification();
    double postNs = std::chrono::duration<double, std::nano>(posting).count();
    double callNs = std::chrono::duration<double, std::nano>(calling).count();
    state.counters["per_post_ns"] = postNs / double(state.iterations());
    state.counters["ratio"] = callNs > 0 ? postNs / callNs : 0.0;
}

}  // namespace

BENCHMARK(BM_PostTo50Observers);
