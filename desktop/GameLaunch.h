#pragma once
// Runs the game itself in the desktop host: in the window, headless on virtual
// time, or headless following a script.
#include "desktop/DesktopOptions.h"

namespace desktop {

// The game in the window (or headless for --frames/--seconds with screenshots).
int runGame(const DesktopOptions& options);
// --headless --script FILE: the steps of the script, screenshots into --shots.
int runGameScript(const DesktopOptions& options);

}  // namespace desktop
