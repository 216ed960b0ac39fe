#pragma once
#include <string>

namespace desktop {

// Where the player's data lives: $XDG_DATA_HOME/woofdales/ (by default
// ~/.local/share/woofdales/). Always ends in "/"; the folder exists on return.
std::string defaultWritablePath();

// The folder that holds the game's Resources tree, found beside the executable.
std::string findResourcesDir(const std::string& executablePath);

}  // namespace desktop
