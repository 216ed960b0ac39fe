/*
 * Runs the game inside a browser page, from opening the window to the last frame. start() builds
 * the window, renderer, application and host services in dependency order, and main() then hands
 * frame() to the browser, which calls it on each display refresh. A frame drains the SDL events
 * into the game's dispatcher, refits the canvas, steps the Director and updates the counters. The
 * exported C functions let the page answer or interrupt the game between frames, reaching the app
 * through its static instance. finish() takes the game down, and m_running keeps frame() and
 * finish() idle outside a successful start.
 */
#include "web/browser/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/scene/Director.h"
#include "game/app/PZApplication.h"
#include "game/host/HostRegistry.h"
#include "game/host/PZPlatform.h"
#include "web/browser/Probe.h"

// clang-format off
EM_JS(double, woof_window_width, (), { return window.innerWidth; });
EM_JS(double, woof_window_height, (), { return window.innerHeight; });
// Sets just the CSS box, in page pixels; the size of the drawing buffer is set separately in
// fitCanvas().
EM_JS(void, woof_place_canvas, (double left, double top, double width, double height), {
    var canvas = Module.canvas;
    if (!canvas) return;
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
});
EM_JS(void, woof_page_started, (), {
    if (window.woofShell && window.woofShell.gameStarted) window.woofShell.gameStarted();
});
// UTF8ToString copies the text into a JavaScript string, so the C buffer need not outlive the
// call.
EM_JS(void, woof_page_failed, (const char* why), {
    if (window.woofShell && window.woofShell.gameFailed) window.woofShell.gameFailed(UTF8ToString(why));
});
// clang-format on

namespace web {

using engine::Director;
using engine::KeyCode;
using engine::Vec2;

// Null before the constructor and after the destructor, so the exported functions test it before
// use.
WebApp* WebApp::s_instance = nullptr;

namespace {

// Keys without a mapping come back as None, which processEvents() drops.
KeyCode toKeyCode(SDL_Keycode key) {
    switch (key) {
        // The phone's back key: Escape and Backspace stand in for it.
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

}  // namespace

WebApp::WebApp() {
    s_instance = this;
}

// finish() does nothing if start() failed or the game has already ended. The instance is cleared
// after it, so code that runs during the teardown can still find the app.
WebApp::~WebApp() {
    finish();
    s_instance = nullptr;
}

// The title time is measured once per page load, so it survives a reset while the frame count and
// busy time start again.
void WebApp::resetStats() {
    const double title = m_stats.firstTitleMs;
    m_stats = FrameStats();
    m_stats.firstTitleMs = title;
}

// Returns false at the first step that fails, after telling the page why. m_running is then still
// false, so a later finish() has nothing to undo.
bool WebApp::start() {
    auto& files = engine::FileUtils::instance();
    // The resources are packed into the page's data file and mounted here; the
    // writable folder lives in memory (the player's progress is in the store).
    files.setSearchPaths({"/Resources/"});
    files.createDirectory("/data/");
    files.setWritablePath("/data/");

    // Fingers arrive as touches and the mouse as the mouse: neither is copied as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL then listens for keys on the canvas instead of the whole window, so the canvas needs the
    // focus to receive them.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        woof_page_failed(SDL_GetError());
        return false;
    }
    m_lastWindowWidth = woof_window_width();
    m_lastWindowHeight = woof_window_height();
    m_lastRatio = emscripten_get_device_pixel_ratio();
    m_layout = layoutCanvas(m_lastWindowWidth, m_lastWindowHeight, m_lastRatio);
    m_window = SDL_CreateWindow("Woofdales", 0, 0, std::max(1, int(m_layout.width)),
                                std::max(1, int(m_layout.height)), SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        woof_page_failed(SDL_GetError());
        return false;
    }
    // Forced, because the window size and ratio were recorded just above and an unforced call
    // would see no change and return without placing the canvas.
    fitCanvas(true);
    m_renderer = std::make_unique<engine::WindowRenderer>(m_window, true);
    if (!m_renderer->isValid()) {
        woof_page_failed("no WebGL drawing surface");
        return false;
    }
    if (SDL_Renderer* sdl = m_renderer->sdlRenderer()) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl, &info) == 0) engine::log("web: drawing with %s", info.name);
    }
    Director* director = Director::getInstance();
    // The frame size is in drawing buffer pixels, the same unit toFramePixels() yields, so that
    // convertToGL() maps touches to the right spot.
    engine::Size pixels = m_renderer->pixelSize();
    director->setFrameSize(pixels.width, pixels.height);
    director->setRenderer(m_renderer.get());
    director->startAnimation();

    m_application = std::make_unique<PZApplication>();
    m_application->initGLContextAttrs();
    WebHostConfig host;
    host.readFrame = [this](std::vector<uint8_t>& rgba, int& width, int& height) {
        return m_renderer && m_renderer->readPixels(rgba, width, height);
    };
    // The clip covers the game as a phone's video activity would: it goes to the
    // background meanwhile.
    host.pauseGame = [this] {
        if (m_application) m_application->applicationDidEnterBackground();
    };
    // If the clip ends while the page is hidden, the game stays paused here and enterForeground()
    // resumes it later.
    host.resumeGame = [this] {
        if (m_application && !m_inBackground) m_application->applicationWillEnterForeground();
    };
    host.watchVideoComplete = [](int code, const std::string& key) {
        watchVideoComplete(code, key);
    };
    host.quit = [] { PZPlatform::ExitApplication(); };
    m_services = std::make_shared<WebHostServices>(m_browser, host);
    // Registered before the launch, so that the game can already call host methods while it
    // starts.
    WebHostServices::registerInto(HostRegistry::instance(), m_services);
    if (!m_application->applicationDidFinishLaunching()) {
        woof_page_failed("the game did not launch");
        return false;
    }
    m_running = true;
    // The clock starts after the launch, so loading time does not count towards the first frame's
    // step.
    m_lastFrameMs = emscripten_get_now();
    woof_page_started();
    return true;
}

// Called every frame, so it compares size and ratio first and leaves at once when nothing changed.
// The ratio counts too, as page zoom can alter it.
void WebApp::fitCanvas(bool force) {
    const double width = woof_window_width(), height = woof_window_height();
    const double ratio = emscripten_get_device_pixel_ratio();
    if (!force && width == m_lastWindowWidth && height == m_lastWindowHeight &&
        ratio == m_lastRatio)
        return;
    m_lastWindowWidth = width;
    m_lastWindowHeight = height;
    m_lastRatio = ratio;
    m_layout = layoutCanvas(width, height, ratio);
    if (m_layout.pixelWidth <= 0) return;
    // SDL sizes the drawing buffer at the device pixel ratio from the CSS size.
    SDL_SetWindowSize(m_window, std::max(1, int(m_layout.width)),
                      std::max(1, int(m_layout.height)));
    // Comes after SDL_SetWindowSize so that the layout's own pixel counts stand. SDL was given
    // whole CSS pixels: 411.4 is cut to 411, which at a ratio of 2.5 makes 1027.5 pixels instead
    // of 1028.5.
    emscripten_set_canvas_element_size("#canvas", m_layout.pixelWidth, m_layout.pixelHeight);
    woof_place_canvas(m_layout.left, m_layout.top, m_layout.width, m_layout.height);
    // On the first call from start() there is no renderer yet; start() sets the frame size itself
    // once it has one.
    if (m_renderer) {
        engine::Size pixels = m_renderer->pixelSize();
        if (pixels.width > 0 && pixels.height > 0)
            Director::getInstance()->setFrameSize(pixels.width, pixels.height);
    }
}

// Fingers come as fractions of the window, the mouse in window units. With a buffer 1080 wide and
// a window 400 wide, a finger at 0.25 and a mouse at 100 both give 270. Needs a renderer, so call
// it only after start() has made one.
Vec2 WebApp::toFramePixels(float x, float y, bool normalized) const {
    engine::Size pixels = m_renderer->pixelSize();
    if (normalized) return Vec2(x * pixels.width, y * pixels.height);
    // Mouse positions come in CSS pixels of the canvas.
    int w = 1, h = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    return Vec2(x * pixels.width / float(std::max(1, w)),
                y * pixels.height / float(std::max(1, h)));
}

// Hidden and minimized events may both arrive, so the flag lets the first one act alone. Touches
// are cancelled because their release may never be seen. While a clip shows, pausing is left to
// host.pauseGame.
void WebApp::enterBackground() {
    if (m_inBackground) return;
    m_inBackground = true;
    Director* director = Director::getInstance();
    director->getEventDispatcher()->cancelAllTouches();
    m_touches.clear();
    m_mouseDown = false;
    if (m_application && !(m_services && m_services->isVideoShowing()))
        m_application->applicationDidEnterBackground();
}

void WebApp::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    // Time away is not made up: the next frame's step starts now.
    m_lastFrameMs = emscripten_get_now();
    // With a clip still showing, only the flag and clock change; host.resumeGame then finds the
    // flag cleared and wakes the game when the clip ends.
    if (m_application && !(m_services && m_services->isVideoShowing()))
        m_application->applicationWillEnterForeground();
}

void WebApp::processEvents() {
    Director* director = Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_FINGERDOWN:
                if (m_inBackground) break;
                // A finger that gets no id is not announced to the game; its moves and release go
                // through the same table.
                if (auto id = m_touches.press(e.tfinger.fingerId))
                    dispatcher->dispatchTouchBegan(
                        *id, director->convertToGL(toFramePixels(e.tfinger.x, e.tfinger.y, true)));
                break;
            case SDL_FINGERMOTION:
                if (auto id = m_touches.find(e.tfinger.fingerId))
                    dispatcher->dispatchTouchMoved(
                        *id, director->convertToGL(toFramePixels(e.tfinger.x, e.tfinger.y, true)));
                break;
            case SDL_FINGERUP:
                if (auto id = m_touches.release(e.tfinger.fingerId))
                    dispatcher->dispatchTouchEnded(
                        *id, director->convertToGL(toFramePixels(e.tfinger.x, e.tfinger.y, true)));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL marks mouse events it made from a touch with this id. Skipping them keeps
                // one tap from counting as two.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    m_inBackground)
                    break;
                m_mouseDown = true;
                dispatcher->dispatchTouchBegan(TouchIds::kMouse,
                                               director->convertToGL(toFramePixels(
                                                   float(e.button.x), float(e.button.y), false)));
                break;
            case SDL_MOUSEMOTION:
                // Movement without the button held is not a drag, so the game is not told of it.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
                dispatcher->dispatchTouchMoved(TouchIds::kMouse,
                                               director->convertToGL(toFramePixels(
                                                   float(e.motion.x), float(e.motion.y), false)));
                break;
            case SDL_MOUSEBUTTONUP:
                // m_mouseDown is also cleared on focus loss and in the background, so a late
                // release does not end a touch that was already cancelled.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !m_mouseDown)
                    break;
                m_mouseDown = false;
                dispatcher->dispatchTouchEnded(TouchIds::kMouse,
                                               director->convertToGL(toFramePixels(
                                                   float(e.button.x), float(e.button.y), false)));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key thus gives one press and one release.
                if (e.key.repeat) break;
                KeyCode key = toKeyCode(e.key.keysym.sym);
                if (key != KeyCode::None) dispatcher->dispatchKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        enterBackground();
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                        enterForeground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A finger or button held when the page lost focus never comes up.
                        if (m_mouseDown || m_touches.down()) {
                            dispatcher->cancelAllTouches();
                            m_touches.clear();
                            m_mouseDown = false;
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

// Input goes first, so a tap takes effect in the step of the same frame.
void WebApp::frame() {
    if (!m_running) return;
    processEvents();
    fitCanvas(false);
    // The step is in seconds and capped: 16 ms gives 0.016, while a stall of 3 s gives 0.1.
    const double now = emscripten_get_now();
    // A tab that stalled (a debugger, a slow phone) does not make up the time in one jump.
    const float dt = float(std::clamp((now - m_lastFrameMs) / 1000.0, 0.0, 0.1));
    m_lastFrameMs = now;
    // The clock was already moved on above, so frames skipped here do not add up to a long step
    // later.
    if (m_inBackground) return;
    Director* director = Director::getInstance();
    director->mainLoop(dt);
    if (m_services) m_services->afterFrame();
    const double done = emscripten_get_now();
    // A running total that covers the step and afterFrame(), but not event handling or canvas
    // fitting, which ran before `now` was taken. Divide by frames for the average.
    m_stats.busyMs += done - now;
    ++m_stats.frames;
    // The widget search walks the scene tree, so it stops once a time is recorded.
    if (m_stats.firstTitleMs < 0 && probeIsShown("@Panel_Start")) m_stats.firstTitleMs = done;
    if (director->isEnding()) finish();
}

// Reached from the destructor, an ending Director and a lost page; clearing m_running first makes
// repeat calls harmless. The application goes before the Director and host registry, so its
// teardown can still use both. m_services stays, and its pause and resume callbacks check for the
// missing application.
void WebApp::finish() {
    if (!m_running) return;
    m_running = false;
    emscripten_cancel_main_loop();
    m_application.reset();
    engine::Director::getInstance()->reset();
    HostRegistry::instance().clear();
    engine::AudioEngine::instance().end();
}

}  // namespace web

extern "C" {

// The page's clip ended: code 0 watched to the end.
EMSCRIPTEN_KEEPALIVE void woof_video_finished(int code) {
    // The services do not exist until late in start(), so both pointers are checked.
    if (web::WebApp* app = web::WebApp::instance())
        if (app->services()) app->services()->videoFinished(code);
}

// Another tab took the game: the page writes nothing more, and the game here ends.
EMSCRIPTEN_KEEPALIVE void woof_page_lost() {
    if (web::WebApp* app = web::WebApp::instance()) app->finish();
}

// The browser's back step (a phone's back button) as the game's back key.
EMSCRIPTEN_KEEPALIVE void woof_back_key() {
    web::WebApp* app = web::WebApp::instance();
    if (!app || !app->isRunning()) return;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Sent as a pair, since the game would otherwise see the key as held. This bypasses the SDL
    // queue and reaches the game at once.
    dispatcher->dispatchKey(engine::KeyCode::Back, true);
    dispatcher->dispatchKey(engine::KeyCode::Back, false);
}

EMSCRIPTEN_KEEPALIVE void woof_exit_answered(int leave) {
    if (web::WebApp* app = web::WebApp::instance())
        if (app->services()) app->services()->exitAnswered(leave != 0);
}

}  // extern "C"

namespace {
void runFrame(void* app) {
    static_cast<web::WebApp*>(app)->frame();
}
}  // namespace

int main() {
    // Static because the browser keeps using this pointer after main's stack has been left.
    static web::WebApp app;
    if (!app.start()) return 1;
    // The browser calls each frame on its display's refresh (requestAnimationFrame),
    // and not at all while the tab is hidden.
    emscripten_set_main_loop_arg(runFrame, &app, 0, 1);
    // Not reached after a successful start: with 1 as its last argument, the call above leaves
    // main by throwing a JavaScript exception.
    return 0;
}
