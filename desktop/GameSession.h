#pragma once
// The game running inside the desktop host: the start-up object, the host's
// services in the registry, and the hand-off of rewarded videos. Both the
// desktop app and the test driver run the game through one of these.
#include <functional>
#include <memory>
#include <string>

#include "desktop/HostServices.h"
#include "desktop/HostSettings.h"

class PZApplication;

namespace desktop {

struct GameSessionConfig {
    HostSettings host;
    // Draws the running scene into a PNG ("share" uses it, with the overlay hidden).
    std::function<bool(const std::string& path)> saveScreenshot;
    // The player agreed to leave.
    std::function<void()> quit;
    std::function<SDL_Window*()> window;
};

class GameSession {
  public:
    explicit GameSession(GameSessionConfig config);
    // Ends the game: every game singleton, the registry and the audio player.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the launch sequence on the Director's current frame size.
    bool launch();
    // Before each frame: a rewarded clip runs on the host's clock while the game waits.
    void beforeFrame(double dt);
    bool isVideoShowing() const;
    void enterBackground();
    void enterForeground();

    HostServices& services() { return *m_services; }
    PZApplication& application() { return *m_application; }

  private:
    GameSessionConfig m_config;
    std::unique_ptr<PZApplication> m_application;
    std::shared_ptr<HostServices> m_services;
    bool m_launched = false;
};

}  // namespace desktop
