#pragma once
// How the desktop host answers the game where a phone would ask the player or an
// advertising network. Windowed runs ask the real person; headless runs (tests,
// scripted play) take their answers from here.
#include <string>

namespace desktop {

// What a rewarded video does when the host has no person to watch it.
enum class HeadlessVideo {
    Complete,  // ready, plays to the end: the game gets code 0
    Fail,      // ready, but is closed early: the game gets a non-zero code
    None,      // no video ready: "hasVideoAd" answers false
};

struct HostSettings {
    bool headless = false;
    // Headless answer to "ExitGame"'s question (and the windowed fallback when no
    // message box can be shown).
    bool confirmExit = true;
    HeadlessVideo video = HeadlessVideo::Complete;
    // Length of the host's clip, in seconds of the desktop app's clock (virtual when headless).
    double videoSeconds = 5.0;
    // A headless "Fail" video is closed after this long.
    double videoFailAfterSeconds = 1.0;
    // Where "share" saves screenshots; "" asks xdg-user-dir, then falls back to ~/Pictures.
    std::string picturesDir;
};

// "complete", "fail" or "none" (as a command line would give them). False for anything else.
bool parseHeadlessVideo(const std::string& text, HeadlessVideo& video);
const char* headlessVideoName(HeadlessVideo video);

}  // namespace desktop
