#pragma once
// The dog viewer: the dog alone on a plain backdrop, for us and the artists.
//   woofdales --dog-viewer
//       a window: Right / Space / a click plays the next animation, Left the one before,
//       Up / Down change the outfit, M shows or hides the marks (thorns, scars, cuts and
//       dirt), S swaps the shoe pose; the animation's name is shown at the top.
//   woofdales --dog-viewer --headless --contact-sheet FILE.png [--size WxH]
//       writes one picture: a labelled grid with one frame of every animation, taken
//       halfway through it, then the outfits and the marks on the idle dog.
//   woofdales --dog-viewer --headless --contact-sheet FILE.png --wardrobe all|hats|clothes|shoes
//       the dressing room's catalogue instead: one row per item, its shop icon and the dog
//       wearing it in the poses that stretch an outfit most (hops, twirls, kicks, lying
//       down, sitting, dangling, popping up at a slant).
#include "desktop/DesktopOptions.h"

namespace desktop {

// Runs the viewer with the rest of the command line (size, resources, headless); the
// process exit code.
int runDogViewer(DesktopOptions options);

}  // namespace desktop
