#pragma once
// Counts as the game's number fonts draw them with a times sign in front.
#include <string>

namespace PZCountText {

// "/12": the char-map (atlas) labels draw the slash as their times sign.
inline std::string ForCharMap(int count) {
    return "/" + std::to_string(count);
}
// "x3": the badge font has the times sign at "x".
inline std::string ForBadge(int count) {
    return "x" + std::to_string(count);
}

}  // namespace PZCountText
