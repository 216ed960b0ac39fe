// The duck pond's tables from arbitrary bytes: the item and path readers never crash,
// every wave set they give can be stepped through, and every flight's time is a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/minigames/Game_DaYaZi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto items = Game_DaYaZi::ReadItemTable(text);
    auto sets = Game_DaYaZi::ReadPathTable(text, 1.0f, 1.48f);
    Game_DaYaZi::ReadPoint(text, 1.0f, 1.0f);
    for (const auto& set : sets) {
        int index = 0;
        for (size_t step = 0; step < set.Groups.size() + 3; ++step) {
            index = Game_DaYaZi::NextWaveIndex(set, index);
            if (index < 0 || (!set.Groups.empty() && index >= static_cast<int>(set.Groups.size())))
                std::abort();
        }
        for (const auto& wave : set.Groups)
            for (const auto& path : wave.Paths) {
                auto kind = items.find(path.TypeID);
                float seconds = Game_DaYaZi::FlightSeconds(
                    path, kind != items.end() ? kind->second : Game_DaYaZi::NodeItem{});
                if (std::isnan(seconds)) std::abort();
            }
    }
    return 0;
}
