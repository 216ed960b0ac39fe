#pragma once
// The desktop host's answers to the game's host methods: local storage, rewarded
// videos, share, rating, leaving, and the advertising and photo calls a phone host
// has and a desktop has no use for.
//
// The desktop app fills the registry once at start-up:
//
//     desktop::HostServicesConfig config;
//     config.settings.headless = headless;
//     config.saveScreenshot = [&](const std::string& path) { return renderer.savePng(path); };
//     config.quit = [&] { app.quit(); };
//     config.video.pauseGame = ...; config.video.resumeGame = ...;
//     config.video.watchVideoComplete = [](int code, const std::string& key) { ... };
//     auto services = desktop::registerHostServices(HostRegistry::instance(), config);
//
// and, while services->video().isShowing(), advances it once a frame with its clock
// (services->video().advance(dt)) and draws it (drawVideoClip) or hands the window to
// runVideoClipLoop. The registry keeps the services alive; clear it before exit.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/HostSettings.h"
#include "desktop/HostVideo.h"
#include "desktop/LocalStorage.h"

class HostRegistry;
struct SDL_Window;

namespace desktop {

struct HostServicesConfig {
    HostSettings settings;
    // Saves the frame on screen as a PNG file at the path; true when it was written.
    std::function<bool(const std::string& path)> saveScreenshot;
    // Ends the application; called once the player agreed to leave.
    std::function<void()> quit;
    // Asks the player whether to leave. When empty, a windowed host shows a Yes/No
    // message box and a headless one answers settings.confirmExit.
    std::function<bool()> askExit;
    // The window message boxes belong to; may answer nullptr.
    std::function<SDL_Window*()> window;
    // Tells the player, on the game's screen, what a request came to (where a shared
    // picture went, what rating does here). The log has it too.
    std::function<void(const std::string& text)> notice;
    VideoCallbacks video;
};

class HostServices {
  public:
    explicit HostServices(HostServicesConfig config);

    LocalStorage& storage() { return m_storage; }
    RewardedVideo& video() { return m_video; }
    const HostSettings& settings() const { return m_config.settings; }

    // "share": saves a picture of the screen in the pictures folder and tells the player
    // where; answers its path, "" on failure (the player is told that too).
    std::string share();
    // "comment": there is no store page on the desktop; tells the player so.
    void comment();

    // What the player reads after a share or a rating request.
    static std::string SharedText(const std::string& path);
    static std::string ShareFailedText(const std::string& folder);
    static std::string RateText();
    // "ExitGame": asks, and quits on yes.
    void exitGame();

    // settings.picturesDir, else `xdg-user-dir PICTURES`, else ~/Pictures.
    std::string picturesFolder() const;

    // Adds every host method to the registry; the methods keep `self` alive.
    static void registerInto(HostRegistry& registry, const std::shared_ptr<HostServices>& self);

  private:
    bool askToLeave();

    HostServicesConfig m_config;
    LocalStorage m_storage;
    RewardedVideo m_video;
};

// Makes the services and registers every host method the game calls.
std::shared_ptr<HostServices> registerHostServices(HostRegistry& registry,
                                                   const HostServicesConfig& config);

// The name and type signature of every method registerHostServices adds.
const std::vector<std::pair<std::string, std::string>>& hostMethodSignatures();

}  // namespace desktop
