#pragma once
// Pictures derived from a page picture for the draws SDL's blend modes cannot do in
// one pass: the colour-inverted copy lays a two-colour tint's dark colour where the
// picture is dark, and the screen copy (one minus the premultiplied colour, opaque)
// darkens what is below by the picture's light before it is added on top.
#include "engine/render/Texture.h"

namespace engine::tint_textures {

// rgb = 255 - rgb, alpha kept.
Texture* inverted(Texture* source);
// rgb = 255 - rgb * alpha, alpha 255.
Texture* screen(Texture* source);
// Forgets every derived picture.
void purge();

}  // namespace engine::tint_textures
