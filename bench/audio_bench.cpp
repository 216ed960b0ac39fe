// Quitting with sound: the time the sound device takes to close (SDL's audio thread
// plays out what it holds), with SDL's dummy driver when no device is there.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/audio/sdl/SdlMixerBackend.h"

namespace {

void BM_AudioClose(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double closeSeconds = 0;
    int n = 0;
    for (auto _ : state) {
        engine::SdlMixerBackend mixer;
        if (!mixer.open()) {
            state.SkipWithError("no sound device, not even SDL's dummy one");
            return;
        }
        SDL_Delay(50);  // the audio thread under way
        auto t0 = Clock::now();
        mixer.shutdown();
        double took = std::chrono::duration<double>(Clock::now() - t0).count();
        closeSeconds += took;
        state.SetIterationTime(took);
        ++n;
    }
    if (n) state.counters["close_ms"] = closeSeconds / n * 1e3;
}
BENCHMARK(BM_AudioClose)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
