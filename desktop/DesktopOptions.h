#pragma once
// The desktop executable's command line. Each option is one entry in a table in
// DesktopOptions.cpp (name, value, help, how it fills the struct), so new modes
// add an entry and a field here.
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
    bool help = false;
    // The window (or headless surface) size in pixels: a stand-in for a phone screen.
    int width = 480;
    int height = 853;

    // No display: virtual time, offscreen drawing.
    bool headless = false;
    // How long a headless run lasts: frames wins over seconds; neither = one second.
    long frames = -1;
    double seconds = -1;
    // Screenshots (headless): folder, every N frames, at given seconds of virtual time.
    // With a folder but neither, one shot of the last frame.
    std::string shotsDir;
    int shotEvery = 0;
    std::vector<double> shotAt;

    // Overrides of where resources are read and the player's data is kept.
    std::string resourcesDir;
    std::string dataDir;

    // Shows the engine's demo scene even when the game is there.
    bool demo = false;
    // Headless: plays the game following this script (docs/headless-script.md).
    std::string scriptFile;
    // Headless: what a rewarded video does ("complete", "fail" or "none").
    std::string video = "complete";

    // The dog viewer (desktop/DogViewer.h); headless, it writes a contact sheet instead.
    bool dogViewer = false;
    std::string contactSheet;
    // With the contact sheet: the dressing room's catalogue instead ("all", "hats",
    // "clothes" or "shoes"), every item worn in the dog's hardest poses.
    std::string wardrobe;
};

// Fills `options` from argv; false with a one-line `error` for bad input.
bool parseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options,
                         std::string& error);
// The --help text.
std::string desktopUsage(const std::string& program);

}  // namespace desktop
