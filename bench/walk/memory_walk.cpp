// The memory walk: one fresh process plays the real game headless, drawing every
// frame at a phone's size, through a fixed walk of screens, and prints its peak
// resident memory. The memory benchmark (bench/memory_bench.cpp) starts it once per
// walk so that nothing another benchmark loaded counts.
//
//   memory_walk --resources DIR --size 1080x2400 --walk short|all
//
// short: title, hub, living room, hub, dining room. all: title, hub, then every room
// the hub opens and every minigame that exists, each and back to the hub.
// Prints "peak_kb N", "loading_kb N" (the peak while the loading screen is up) and
// "screens N" on stdout; exits 1 when the walk went wrong.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/support/ScreenWalk.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/minigames/SmallGameCatalog.h"
#include "game/screens/SmallGameResult.h"

namespace {

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, walk = "short";
    int width = 1080, height = 2400;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--resources") resources = value;
        if (key == "--walk") walk = value;
        if (key == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "memory_walk: bad size %s\n", value.c_str());
            return 2;
        }
    }
    desktop::GameDriverOptions options;
    options.resourcesDir = resources;
    options.screen = {float(width), float(height)};
    options.drawEveryFrame = true;
    int screens = 0;
    long loadingKb = -1;
    bool ok = true;
    auto note = [&](const char* what, bool fine) {
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        std::fprintf(stderr,
                     "memory_walk: %-12s %s rss %ld kB, peak so far %ld kB, textures %zu kB\n",
                     what, fine ? "ok  " : "FAIL", statusKb("VmRSS:"), statusKb("VmHWM:"),
                     renderer ? renderer->textureBytes() >> 10 : 0);
        ok = ok && fine;
        if (fine) ++screens;
    };
    {
        desktop::GameDriver driver(options);
        note("loading", driver.boot());
        // The loading screen drawn and its preload under way: the walk's own floor.
        if (ok) driver.advance(0.5);
        loadingKb = statusKb("VmHWM:");
        note("title", ok && bench::playToTitle(driver));
        if (ok) driver.advance(0.5);
        note("hub", ok && bench::titleToHub(driver));
        auto room = [&](const bench::RoomDoor& door, bool mustExist) {
            bool opened = bench::openRoom(driver, door);
            if (!opened && !mustExist) return;  // not built yet
            note(door.name.c_str(), opened);
            driver.advance(0.5);
            note("hub", bench::backToHub(driver));
        };
        if (ok && walk == "short") {
            room(*bench::roomDoor("living"), true);
            room(*bench::roomDoor("dining"), true);
        } else if (ok) {
            for (const bench::RoomDoor& door : bench::allRoomDoors())
                room(door, door.name == "living" || door.name == "dining");
            for (int game = SmallGame_DaYaZi; game <= SmallGame_TaiKong; ++game)
                if (SmallGameCatalog::HasGame(game))  // not built yet otherwise
                    note("minigame", bench::visitMinigame(driver, game, 1.0));
        }
    }
    std::printf("peak_kb %ld\nloading_kb %ld\nscreens %d\n", statusKb("VmHWM:"), loadingKb,
                screens);
    return ok ? 0 : 1;
}
