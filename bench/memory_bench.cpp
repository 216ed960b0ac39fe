// Peak resident memory of the real game at a phone's 1080 x 2400, drawing every
// frame, over a walk of screens (goal: at most 100 MB). Each walk is a fresh process
// (bench/walk/memory_walk.cpp), so nothing this benchmark process holds counts.
// "short": title, hub, living room, hub, dining room; "all": title, hub and every
// room and minigame that exists, each and back to the hub. The baseline in the same
// run is the walk's own loading screen, the first screen the process draws.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Walk {
    long peakKb = -1, loadingKb = -1;
    int screens = 0;
};

// Runs the walk; its figures come on stdout, its steps on stderr.
Walk runWalk(const std::string& walk) {
    Walk result;
    std::vector<std::string> args = {
        WOOF_MEMORY_WALK, "--resources", WOOF_BENCH_RESOURCES, "--size", "1080x2400",
        "--walk",         walk};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[1024];
    for (ssize_t got; spawned == 0 && (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(got));
    close(fds[0]);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return result;
    std::sscanf(out.c_str(), "peak_kb %ld\nloading_kb %ld\nscreens %d", &result.peakKb,
                &result.loadingKb, &result.screens);
    return result;
}

void BM_WalkPeakMemory(benchmark::State& state, const char* walk) {
    Walk result;
    for (auto _ : state) result = runWalk(walk);
    if (result.peakKb <= 0) {
        state.SkipWithError("the memory walk failed");
        return;
    }
    state.counters["peak_mb"] = double(result.peakKb) / 1024;
    state.counters["loading_mb"] = double(result.loadingKb) / 1024;
    state.counters["ratio"] = result.loadingKb > 0 ? double(result.peakKb) / result.loadingKb : 0;
    state.counters["goal_ratio"] = double(result.peakKb) / 1024 / 100;
    state.counters["screens"] = result.screens;
}
BENCHMARK_CAPTURE(BM_WalkPeakMemory, short, "short")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WalkPeakMemory, all, "all")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
