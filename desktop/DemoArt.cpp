#include "desktop/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop::demoart {
namespace {

using engine::Color3B;
using engine::Texture;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Antialiased coverage of a shape whose signed distance (negative inside) is d.
float coverage(float d) {
    return clamp01(0.5f - d);
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(a + (b - a) * t));
}

Color3B lighten(Color3B c, float t) {
    return t >= 0 ? Color3B(mix(c.r, 255, t), mix(c.g, 255, t), mix(c.b, 255, t))
                  : Color3B(mix(c.r, 0, -t), mix(c.g, 0, -t), mix(c.b, 0, -t));
}

// Paints each pixel from its signed distance to the outer edge (negative inside),
// its position relative to the shape's size (0..1), and writes RGBA.
template <class F>
Texture* paint(int w, int h, F&& shade) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = shade(x + 0.5f, y + 0.5f);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::createWithPixels(w, h, px.data());
}

// The body colour at a point: lighter towards the upper left, a touch darker low right.
Color3B bodyShade(Color3B fill, float u, float v) {
    float light = 1.0f - std::hypot(u - 0.3f, v - 0.28f) / 0.95f;
    return lighten(fill, light * 0.35f - 0.08f);
}

engine::Color4B layered(float dOuter, int outline, Color3B outlineColour, Color3B body,
                        float glossAlpha) {
    // Transparent pixels keep the edge colour, so filtering never pulls in a dark fringe.
    float outer = coverage(dOuter);
    float inner = outline > 0 ? coverage(dOuter + float(outline)) : 1.0f;
    Color3B c(mix(outlineColour.r, body.r, inner), mix(outlineColour.g, body.g, inner),
              mix(outlineColour.b, body.b, inner));
    float g = glossAlpha * inner;
    c = Color3B(mix(c.r, 255, g), mix(c.g, 255, g), mix(c.b, 255, g));
    return engine::Color4B(c, uint8_t(std::lround(outer * 255)));
}

}  // namespace

Texture* disc(int diameter, Color3B fill, int outline, Color3B outlineColour, bool gloss,
              bool shaded) {
    const float r = diameter / 2.0f;
    return paint(diameter, diameter, [&](float x, float y) {
        float d = std::hypot(x - r, y - r) - r;
        float u = x / diameter, v = y / diameter;
        float glossAlpha = 0;
        if (gloss) {
            // A small tilted oval of light near the upper left.
            float gx = (u - 0.33f) / 0.13f, gy = (v - 0.27f) / 0.08f;
            glossAlpha = 0.65f * clamp01(1.0f - (gx * gx + gy * gy)) * 1.6f;
            glossAlpha = clamp01(glossAlpha);
        }
        return layered(d, outline, outlineColour, shaded ? bodyShade(fill, u, v) : fill,
                       glossAlpha);
    });
}

Texture* roundedRect(int width, int height, int radius, Color3B fill, int outline,
                     Color3B outlineColour) {
    const float hw = width / 2.0f, hh = height / 2.0f;
    const float rr = float(std::min(radius, std::min(width, height) / 2));
    return paint(width, height, [&](float x, float y) {
        // Signed distance to a rounded box centred in the texture.
        float qx = std::fabs(x - hw) - (hw - rr), qy = std::fabs(y - hh) - (hh - rr);
        float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                  std::min(std::max(qx, qy), 0.0f) - rr;
        float v = y / height;
        Color3B body = lighten(fill, 0.12f - v * 0.16f);
        return layered(d, outline, outlineColour, body, 0);
    });
}

Texture* softBlob(int diameter, Color3B colour) {
    const float r = diameter / 2.0f;
    return paint(diameter, diameter, [&](float x, float y) {
        float t = clamp01(1.0f - std::hypot(x - r, y - r) / r);
        return engine::Color4B(colour, uint8_t(std::lround(t * t * (3 - 2 * t) * 255)));
    });
}

Texture* verticalGradient(int height, Color3B top, Color3B bottom) {
    return paint(4, height, [&](float, float y) {
        float t = y / height;
        return engine::Color4B(mix(top.r, bottom.r, t), mix(top.g, bottom.g, t),
                               mix(top.b, bottom.b, t), 255);
    });
}

}  // namespace desktop::demoart
