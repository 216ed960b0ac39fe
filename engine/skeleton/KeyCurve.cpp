#include "engine/skeleton/KeyCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One coordinate of the cubic bezier with end points 0 and 1.
inline float bezierAt(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}
inline float bezierSlope(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * p1 + 6 * inv * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

KeyCurve KeyCurve::bezier(float cx1, float cy1, float cx2, float cy2) {
    auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    KeyCurve c;
    c.kind = Kind::Bezier;
    // Time must move forward, so the x of both control points stays inside the key span.
    c.cx1 = std::clamp(finite(cx1, 0.f), 0.f, 1.f);
    c.cx2 = std::clamp(finite(cx2, 1.f), 0.f, 1.f);
    c.cy1 = finite(cy1, 0.f);
    c.cy2 = finite(cy2, 1.f);
    return c;
}

float KeyCurve::apply(float t) const {
    if (!(t > 0)) return 0.f;
    if (t >= 1) return 1.f;
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return 0.f;
        case Kind::Bezier:
            break;
    }
    // Find the curve parameter whose x is t: Newton steps, guarded by bisection.
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 8; ++i) {
        float x = bezierAt(cx1, cx2, s) - t;
        if (std::fabs(x) < 1e-5f) break;
        if (x > 0)
            hi = s;
        else
            lo = s;
        float slope = bezierSlope(cx1, cx2, s);
        float next = slope > 1e-6f ? s - x / slope : -1.f;
        s = (next > lo && next < hi) ? next : (lo + hi) / 2;
    }
    return bezierAt(cy1, cy2, s);
}

}  // namespace engine
