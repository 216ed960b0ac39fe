#pragma once
// The desktop host's main loop: a window with the mouse as the finger, or a
// headless run on virtual time that can write screenshots. What it shows is
// chosen by the launch function (the engine demo until the game takes over);
// later modes hook in through the launch, frame and background hooks.
#include <functional>
#include <memory>
#include <string>

#include "desktop/DesktopOptions.h"
#include "engine/base/Math.h"

struct SDL_Window;

namespace engine {
class Renderer;
class OffscreenRenderer;
}  // namespace engine

namespace desktop {

class DesktopApp {
  public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs until the window closes or the headless time is up; the process exit code.
    int run();

    // Called once the Director has its renderer and frame size: sets the design
    // resolution and runs the first scene. False aborts the run.
    using LaunchFn = std::function<bool(DesktopApp&)>;
    void setLaunch(LaunchFn launch) { m_launch = std::move(launch); }
    // Called before every frame with the frame number (from 0) and the time so far.
    using FrameFn = std::function<void(DesktopApp&, uint64_t frame, double time)>;
    void setFrameHook(FrameFn hook) { m_frameHook = std::move(hook); }
    // Minimise and restore. Unset, they stop and start the Director's frame loop.
    void setBackgroundHooks(std::function<void()> onBackground, std::function<void()> onForeground);

    // Ends the run after the current frame.
    void requestQuit() { m_quit = true; }
    const DesktopOptions& options() const { return m_options; }
    engine::Renderer* renderer() const { return m_renderer.get(); }
    SDL_Window* window() const { return m_window; }
    // Headless only: writes the current frame.
    bool saveScreenshot(const std::string& path);
    // Draws the running scene once more into a picture of the screen's size and writes
    // it, in a window too (where the frame on screen cannot be read back).
    bool savePicture(const std::string& path);

    // The nominal design size widened to the screen's aspect ratio: one side stays nominal.
    static engine::Size widenedDesignSize(engine::Size nominal, engine::Size screen);
    // The launch used when nothing else is set: the engine demo on a 640-wide design area.
    static bool launchDemo(DesktopApp& app);

  private:
    int runWindow();
    int runHeadless();
    bool setUpEngine(engine::Size pixelSize);
    void tearDown();
    void enterBackground();
    void enterForeground();
    bool processEvents();  // false on quit

    DesktopOptions m_options;
    LaunchFn m_launch;
    FrameFn m_frameHook;
    std::function<void()> m_onBackground, m_onForeground;
    std::unique_ptr<engine::Renderer> m_renderer;
    engine::OffscreenRenderer* m_offscreen = nullptr;  // m_renderer when headless
    SDL_Window* m_window = nullptr;
    bool m_quit = false;
    bool m_inBackground = false;
    bool m_mouseDown = false;
    bool m_sdlStarted = false;
};

// Why the window cannot open and how to run without one.
std::string noDisplayMessage(const std::string& program, const std::string& reason);

}  // namespace desktop
