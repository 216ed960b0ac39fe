/*
 * Fits a portrait column into the browser's window, and maps the browser's finger identifiers to
 * small touch ids that hold from press to release. The two parts share no state.
 */
#include "web/core/WebScreen.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace web {

CanvasLayout layoutCanvas(double windowWidth, double windowHeight, double pixelRatio) {
    CanvasLayout layout;
    // Written as !(x > 0) so that NaN is refused too; the layout then stays all zero.
    if (!(windowWidth > 0) || !(windowHeight > 0)) return layout;
    const double ratio = pixelRatio > 0 && std::isfinite(pixelRatio) ? pixelRatio : 1.0;
    layout.height = windowHeight;
    // A 1600 x 800 window gives width min(1600, 600) = 600 and left 500; at ratio 2 the buffer is
    // 1200 x 1600.
    layout.width = std::min(windowWidth, std::floor(windowHeight * kWidestAspect));
    layout.left = std::floor((windowWidth - layout.width) / 2);
    layout.top = 0;
    layout.pixelWidth = std::max(1, int(std::floor(layout.width * ratio)));
    layout.pixelHeight = std::max(1, int(std::floor(layout.height * ratio)));
    return layout;
}

std::optional<int> TouchIds::press(int64_t finger) {
    if (auto known = find(finger)) return known;
    if (m_ids.size() >= size_t(kMaxFingers)) return std::nullopt;
    std::set<int> used;
    for (const auto& [f, id] : m_ids) used.insert(id);
    // With ids 1 and 3 taken, the search stops at 2.
    int id = 1;
    while (used.count(id)) ++id;
    m_ids[finger] = id;
    return id;
}

std::optional<int> TouchIds::find(int64_t finger) const {
    auto it = m_ids.find(finger);
    if (it == m_ids.end()) return std::nullopt;
    return it->second;
}

std::optional<int> TouchIds::release(int64_t finger) {
    auto it = m_ids.find(finger);
    if (it == m_ids.end()) return std::nullopt;
    int id = it->second;
    m_ids.erase(it);
    return id;
}

}  // namespace web
