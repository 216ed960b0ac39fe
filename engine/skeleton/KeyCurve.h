#pragma once
// How a key eases into the next one: straight, held until the next key, or along a
// cubic bezier from (0, 0) to (1, 1) whose two inner control points are given in the
// key's own unit square (x = share of the time between the keys, y = share of the change).
namespace engine {

struct KeyCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static KeyCurve linear() { return {}; }
    static KeyCurve stepped() { return {Kind::Stepped, 0, 0, 1, 1}; }
    static KeyCurve bezier(float cx1, float cy1, float cx2, float cy2);

    // Share of the change reached at share `t` (0..1) of the time between the keys.
    float apply(float t) const;
};

}  // namespace engine
