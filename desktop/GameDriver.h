#pragma once
// Plays the real game without a display, on virtual time: boots it with its own
// writable folder and a scripted host, advances frames, taps and drags "@"
// widgets by name, presses back and captures frames. End-to-end tests use it
// directly; `woofdales --headless --script FILE` feeds it a small text script.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/HostSettings.h"
#include "engine/base/Math.h"

namespace engine {
class Node;
class OffscreenRenderer;
class Widget;
}  // namespace engine

namespace desktop {

class GameSession;

struct GameDriverOptions {
    // Where the game reads its Resources tree.
    std::string resourcesDir;
    // The player's data; empty makes a fresh temporary folder, removed afterwards.
    std::string writablePath;
    // The phone screen, in pixels.
    engine::Size screen{640, 960};
    // Draws every frame into the offscreen surface, as a phone would (benchmarks);
    // by default frames are drawn only for captures, so virtual minutes stay quick.
    bool drawEveryFrame = false;
    HostSettings host;
    // The game's clock at boot, in Unix seconds (UTC); 0 keeps the wall clock. A set
    // clock then runs with the virtual frames, so the day can turn in a test.
    int64_t clock = 0;
};

class GameDriver {
  public:
    explicit GameDriver(GameDriverOptions options);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Launches the game; false when the first scene could not be built.
    bool boot();

    void advance(double seconds, double dt = 1.0 / 60.0);
    void frames(int count, double dt = 1.0 / 60.0);

    // The topmost visible widget of that name in the running scene, or nullptr.
    engine::Widget* find(const std::string& name) const;
    bool isShown(const std::string& name) const { return find(name) != nullptr; }
    // The centre of a widget's box in world space.
    static engine::Vec2 centreOf(const engine::Node* node);

    // False (and lastError says why) when the widget is not shown.
    bool tap(const std::string& name);
    void tapAt(engine::Vec2 world);
    // Press at `from`, move in steps over `seconds` of frames, release at `to`.
    void dragBetween(engine::Vec2 from, engine::Vec2 to, double seconds = 0.3);
    bool drag(const std::string& fromName, const std::string& toName, double seconds = 0.3);
    void back();
    // Sets the game's clock (Unix seconds, UTC); from then on it runs with the virtual
    // frames. moveClock turns it forward or, with a negative count, back.
    void setClock(int64_t unixSeconds);
    void moveClock(int64_t seconds);
    bool hasClock() const { return m_clockSet; }
    int64_t clock() const;
    void enterBackground();
    void enterForeground();
    bool capture(const std::string& path);
    // Draws the current frame into the offscreen surface without writing it.
    void draw();
    // The surface the frames are drawn into (null before boot()).
    engine::OffscreenRenderer* renderer() const { return m_renderer.get(); }

    // Runs a script (see docs/headless-script.md); false at the first failing step.
    bool runScript(const std::string& text, const std::string& shotsDir);

    GameSession& session() { return *m_session; }
    const std::string& writablePath() const { return m_writablePath; }
    const std::string& lastError() const { return m_lastError; }
    bool quitRequested() const { return m_quit; }

  private:
    bool runLine(const std::string& line, const std::string& shotsDir);
    bool parsePoint(const std::vector<std::string>& words, size_t& at, engine::Vec2& point);

    GameDriverOptions m_options;
    std::string m_writablePath;
    bool m_ownsWritablePath = false;
    std::unique_ptr<engine::OffscreenRenderer> m_renderer;
    std::unique_ptr<GameSession> m_session;
    std::string m_lastError;
    bool m_quit = false;
    bool m_sdlStarted = false;
    bool m_clockSet = false;
    double m_clock = 0;  // seconds since the epoch, while the clock is set
};

}  // namespace desktop
