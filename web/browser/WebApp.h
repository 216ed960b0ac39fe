#pragma once
// The game in a browser tab: the canvas as the phone's screen, the browser's
// animation frames as the frame loop, fingers and the mouse as touches, the
// page's visibility as background and foreground.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "web/browser/PageBrowser.h"
#include "web/core/WebHostServices.h"
#include "web/core/WebScreen.h"

class PZApplication;

namespace engine {
class WindowRenderer;
}

namespace web {

// What the page may read of the running game (the shell's status line, the
// browser test and its benchmark).
struct FrameStats {
    uint64_t frames = 0;
    // Time spent in the game's frames (update, drawing, presenting), in ms.
    double busyMs = 0;
    // When the first frame with the title's PLAY panel was drawn (ms since the page began).
    double firstTitleMs = -1;
};

class WebApp {
  public:
    static WebApp* instance() { return s_instance; }

    WebApp();
    ~WebApp();
    // Opens the canvas and launches the game; false when it cannot start.
    bool start();
    void frame();
    // Ends the game: the frame loop stops and the game's objects go.
    void finish();

    WebHostServices* services() { return m_services.get(); }
    const FrameStats& stats() const { return m_stats; }
    void resetStats();
    const CanvasLayout& layout() const { return m_layout; }
    // Fingers (and the mouse button) down on the canvas now.
    size_t touchesDown() const { return m_touches.down() + (m_mouseDown ? 1 : 0); }
    bool isRunning() const { return m_running; }

  private:
    void processEvents();
    void fitCanvas(bool force);
    void enterBackground();
    void enterForeground();
    engine::Vec2 toFramePixels(float x, float y, bool normalized) const;

    static WebApp* s_instance;
    PageBrowser m_browser;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<engine::WindowRenderer> m_renderer;
    std::unique_ptr<PZApplication> m_application;
    std::shared_ptr<WebHostServices> m_services;
    CanvasLayout m_layout;
    double m_lastWindowWidth = 0, m_lastWindowHeight = 0, m_lastRatio = 0;
    TouchIds m_touches;
    bool m_mouseDown = false;
    bool m_inBackground = false;
    bool m_running = false;
    double m_lastFrameMs = 0;
    FrameStats m_stats;
};

}  // namespace web
