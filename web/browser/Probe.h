#pragma once
// What the page can ask of the running game: where a shown "@" widget sits on the
// page, and the frame counters. The browser test and its benchmark use it to tap
// the real widgets with real touch events, as the desktop's game driver does.
#include <string>

namespace web {

// True when a widget of that name is shown in the running scene.
bool probeIsShown(const std::string& name);

}  // namespace web
