// The fishing game's item table from arbitrary bytes: the reader never crashes, every
// kind can be reeled in (a reeling speed of 1 to 6), crosses the screen in a real time,
// and the spawn bag stays small and names only kinds that exist.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/minigames/Game_DiaoYu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> bag;
    std::vector<Game_DiaoYu::ItemInfo> items = Game_DiaoYu::ParseItemTable(text, &bag);
    for (const Game_DiaoYu::ItemInfo& item : items) {
        if (item.CapSpeed < 1 || item.CapSpeed > Game_DiaoYu::kMaxCapSpeed) std::abort();
        if (Game_DiaoYu::kCastSpeed / item.CapSpeed < 1) std::abort();
        if (!(item.MoveSec >= Game_DiaoYu::kMinMoveSec && item.MoveSec <= Game_DiaoYu::kMaxMoveSec))
            std::abort();
        if (item.EffectType < Game_DiaoYu::Effect_Fish ||
            item.EffectType > Game_DiaoYu::Effect_Supply)
            std::abort();
    }
    if (bag.size() > items.size() * Game_DiaoYu::kMaxCreateNum) std::abort();
    for (int kind : bag)
        if (kind < 0 || kind >= static_cast<int>(items.size())) std::abort();
    return 0;
}
