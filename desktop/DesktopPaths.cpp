/*
 * Picks two folders, each returned with a trailing slash so that a caller can append a relative
 * name directly: one for saved data, one for resources.
 */
#include "desktop/DesktopPaths.h"

#include <cstdlib>
#include <filesystem>

namespace desktop {
namespace fs = std::filesystem;

std::string defaultWritablePath() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    fs::path dir = base / "woofdales";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir.string() + "/";
}

std::string findResourcesDir(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(executablePath, ec);
    // Climbs from the executable's folder towards the root. The root is its own parent, so the
    // equality check below ends the loop.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "Resources", ec)) return (dir / "Resources").string() + "/";
        if (dir == dir.parent_path()) break;
    }
    return "Resources/";
}

}  // namespace desktop
