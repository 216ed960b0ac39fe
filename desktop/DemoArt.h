#pragma once
// Soft, outlined shapes painted into textures at start-up, so the demo looks like
// the game's picture-book style before any sheet art exists.
#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace desktop::demoart {

// A round body: radial shading lit from the upper left, an optional outline and gloss.
engine::Texture* disc(int diameter, engine::Color3B fill, int outline = 0,
                      engine::Color3B outlineColour = engine::Color3B::hex(0x5B3A29),
                      bool gloss = false, bool shaded = true);
// A rounded rectangle with an outline (a panel or a bar).
engine::Texture* roundedRect(int width, int height, int radius, engine::Color3B fill,
                             int outline = 0,
                             engine::Color3B outlineColour = engine::Color3B::hex(0x5B3A29));
// A soft blob: full alpha in the middle fading to nothing at the edge (glows, shadows).
engine::Texture* softBlob(int diameter, engine::Color3B colour);
// A column of colour from `top` to `bottom`, height pixels tall and 4 wide.
engine::Texture* verticalGradient(int height, engine::Color3B top, engine::Color3B bottom);

}  // namespace desktop::demoart
