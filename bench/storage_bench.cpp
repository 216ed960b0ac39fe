// The host's local storage through the game's registry against the same SQLite
// statements prepared once and run directly, in the same run. Every write syncs
// to disk (synchronous=FULL) on both sides, so the disk dominates a set; the get
// alone shows what the registry and the service add on top of SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "desktop/HostServices.h"
#include "game/host/HostRegistry.h"

namespace fs = std::filesystem;

namespace {

const char* kSet = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* kGet = "(Ljava/lang/String;)Ljava/lang/String;";

struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "woof_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The baseline: the store's own statements, prepared once, stepped by hand.
struct DirectStore {
    explicit DirectStore(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS \"CommonData\" (key TEXT PRIMARY KEY NOT NULL, "
                     "value TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO \"CommonData\" (key, value) VALUES (?1, ?2)",
                           -1, &set, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM \"CommonData\" WHERE key = ?1", -1, &get,
                           nullptr);
    }
    ~DirectStore() {
        sqlite3_finalize(set);
        sqlite3_finalize(get);
        sqlite3_close(db);
    }
    void setItem(const std::string& key, const std::string& value) {
        sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(set, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(set);
        sqlite3_reset(set);
    }
    std::string getItem(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string value;
        if (sqlite3_step(get) == SQLITE_ROW)
            value.assign(static_cast<const char*>(sqlite3_column_blob(get, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(get, 0)));
        sqlite3_reset(get);
        return value;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Alternates the two sides each iteration so both see the same disk and cache weather.
void run(benchmark::State& state, bool withSet) {
    ScratchFolder scratch;
    HostRegistry registry;
    auto services = desktop::registerHostServices(registry, {});
    registry.callBool("init", "(Ljava/lang/String;Ljava/lang/String;)Z",
                      {(scratch.path / "host.conf").string(), std::string("CommonData")});
    DirectStore direct((scratch.path / "direct.conf").string());

    const std::string key = "pet_hunger";
    std::string value = "42";
    registry.callVoid("setItem", kSet, {key, value});
    direct.setItem(key, value);

    double hostTime = 0.0;
    double directTime = 0.0;
    long n = 0;
    for (auto _ : state) {
        value = std::to_string(n++);
        auto t0 = Clock::now();
        if (withSet) registry.callVoid("setItem", kSet, {key, value});
        std::string a = registry.callString("getItem", kGet, {key});
        auto t1 = Clock::now();
        if (withSet) direct.setItem(key, value);
        std::string b = direct.getItem(key);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        hostTime += seconds(t1 - t0);
        directTime += seconds(t2 - t1);
    }
    if (n > 0 && directTime > 0.0) {
        state.counters["host_us"] = hostTime / n * 1e6;
        state.counters["direct_us"] = directTime / n * 1e6;
        state.counters["ratio"] = hostTime / directTime;  // goal: at most 1.3 for set + get
    }
    registry.callVoid("destory", "()V");
    registry.clear();
}

void BM_StorageSetAndGet(benchmark::State& state) {
    run(state, true);
}
void BM_StorageGet(benchmark::State& state) {
    run(state, false);
}

BENCHMARK(BM_StorageSetAndGet)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorageGet)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
