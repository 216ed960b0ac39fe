#pragma once
// Where the game's canvas sits in the browser's window, and how the page's
// fingers become the engine's touches. Plain arithmetic, so it is tested natively.
#include <cstdint>
#include <map>
#include <optional>

namespace web {

struct CanvasLayout {
    // In CSS pixels, inside the window.
    double left = 0, top = 0, width = 0, height = 0;
    // The drawing buffer: the CSS size at the device pixel ratio.
    int pixelWidth = 0, pixelHeight = 0;
};

// The widest shape the game is laid out for: a tablet held upright (3 : 4). A
// portrait phone fills its whole screen; a wider window (a desktop browser, a
// phone turned sideways) gets a portrait column of that shape, centred.
inline constexpr double kWidestAspect = 3.0 / 4.0;

// The canvas for a window of this CSS size at this device pixel ratio.
CanvasLayout layoutCanvas(double windowWidth, double windowHeight, double pixelRatio);

// Fingers are numbered by the browser with large, reused identifiers; the engine
// wants small ids. The mouse is touch 0; fingers take the lowest free id from 1,
// up to kMaxFingers at once (a further finger is ignored until one lifts).
class TouchIds {
  public:
    static constexpr int kMouse = 0;
    static constexpr int kMaxFingers = 10;

    // The id for a new finger; nullopt when too many are down.
    std::optional<int> press(int64_t finger);
    // The id of a finger that is down.
    std::optional<int> find(int64_t finger) const;
    // The id it had; the finger is forgotten.
    std::optional<int> release(int64_t finger);
    void clear() { m_ids.clear(); }
    size_t down() const { return m_ids.size(); }

  private:
    std::map<int64_t, int> m_ids;
};

}  // namespace web
