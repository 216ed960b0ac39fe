/*
 * Runs the engine on a desktop, either in an SDL window at real speed or headless with a fixed
 * time step. Both ways start SDL, make a renderer and let setUpEngine() give the Director its
 * frame size and renderer before the launch function builds a scene. Each loop then calls the
 * frame hook and the Director's mainLoop() in turn, until m_quit is set or the Director is ending.
 * run() tears everything down afterwards and passes on the exit code: 0 for a normal end, 1 for a
 * failed set-up or screenshot, 2 when no window can be opened.
 */
#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "desktop/DemoScene.h"
#include "desktop/DesktopPaths.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

using engine::Director;
using engine::KeyCode;

// Named keys are matched one by one; letters, digits and function keys are mapped by their
// distance from the first of their run. SDLK_d is 3 past SDLK_a, so it becomes the code 3 past
// KeyCode::A. This needs KeyCode to keep A to Z, Num0 to Num9 and F1 to F12 each in unbroken
// order. Other keys give None, which processEvents() drops.
KeyCode toKeyCode(SDL_Keycode key) {
    switch (key) {
        // The phone's back key: Escape and Backspace stand in for it.
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

// Judges from the environment alone, before SDL is started. A driver named in SDL_VIDEODRIVER is
// taken at its word unless it is one that shows nothing; without one, DISPLAY or WAYLAND_DISPLAY
// must hold some text, and an empty variable counts as unset. The reason is filled in only when
// the answer is false.
bool haveDisplay(std::string& reason) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!SDL_strcasecmp(driver, "dummy") || !SDL_strcasecmp(driver, "offscreen"))) {
        reason = std::string("SDL_VIDEODRIVER is \"") + driver + "\", which shows no window";
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!driver && (!x11 || !*x11) && (!wayland || !*wayland)) {
        reason = "no display was found (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    return true;
}

}  // namespace

std::string noDisplayMessage(const std::string& program, const std::string& reason) {
    return "Woofdales cannot open its window: " + reason +
           ".\n"
           "To run without a display, use headless mode, for example:\n"
           "  " +
           program +
           " --headless --seconds 3 --shots shots\n"
           "  (or from the source folder: bash scripts/play.sh --headless --seconds 3 --shots "
           "shots)\n"
           "which plays 3 seconds of virtual time and saves a screenshot in shots/.\n"
           "See " +
           program + " --help for more.\n";
}

namespace {
// How the user can start this very executable again.
std::string thisProgram() {
    // SDL_GetBasePath() may return null, and then the bare name has to do. The string belongs to
    // the caller, so it is freed once its text has been copied; SDL_free() accepts null.
    char* base = SDL_GetBasePath();
    std::string program = base ? std::string(base) + "woofdales" : "woofdales";
    SDL_free(base);
    return program;
}
}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : m_options(std::move(options)) {
    m_launch = &DesktopApp::launchDemo;
}

// run() has normally torn down already; the guards in tearDown() make this second call do nothing.
DesktopApp::~DesktopApp() {
    tearDown();
}

void DesktopApp::setBackgroundHooks(std::function<void()> onBackground,
                                    std::function<void()> onForeground) {
    m_onBackground = std::move(onBackground);
    m_onForeground = std::move(onForeground);
}

// Keeps the side that fits and stretches the other, so the design area has the screen's shape. For
// a nominal 640x960, a 480x853 screen is narrower (0.56 against 0.67), so the width stays 640 and
// the height becomes 853 / 480 * 640, about 1137. A 960x640 screen is wider, which keeps the
// height at 960 and gives a width of 1440. A screen without a positive size returns the nominal
// one.
engine::Size DesktopApp::widenedDesignSize(engine::Size nominal, engine::Size screen) {
    if (screen.width <= 0 || screen.height <= 0 || nominal.height <= 0) return nominal;
    if (screen.width / screen.height > nominal.width / nominal.height)
        return engine::Size(screen.width / screen.height * nominal.height, nominal.height);
    return engine::Size(nominal.width, screen.height / screen.width * nominal.width);
}

bool DesktopApp::launchDemo(DesktopApp& app) {
    (void)app;
    Director* director = Director::getInstance();
    // The frame size is read here, so setUpEngine() must have set it before it calls the launch
    // function.
    engine::Size design = widenedDesignSize(engine::Size(640, 960), director->getFrameSize());
    director->setDesignResolutionSize(design.width, design.height,
                                      engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0f / 60.0f);
    engine::Scene* scene = DemoScene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

// The order matters: the file paths, frame size and renderer are all in place before the launch
// function runs, since building a scene may load resources and ask for the screen size. An empty
// launch function counts as success and leaves the Director without a scene from here.
bool DesktopApp::setUpEngine(engine::Size pixelSize) {
    auto& files = engine::FileUtils::instance();
    std::string resources = m_options.resourcesDir;
    if (resources.empty()) {
        char* base = SDL_GetBasePath();
        resources = findResourcesDir(base ? std::string(base) + "woofdales" : "woofdales");
        SDL_free(base);
    }
    // Folder paths are given a closing slash here and for the data folder below, so that file
    // names can be appended directly.
    if (!resources.empty() && resources.back() != '/') resources += '/';
    files.setSearchPaths({resources});
    if (!m_options.dataDir.empty()) {
        std::string data = m_options.dataDir;
        if (data.back() != '/') data += '/';
        files.createDirectory(data);
        files.setWritablePath(data);
    } else {
        files.setWritablePath(defaultWritablePath());
    }

    Director* director = Director::getInstance();
    director->setFrameSize(pixelSize.width, pixelSize.height);
    director->setRenderer(m_renderer.get());
    director->startAnimation();
    return m_launch ? m_launch(*this) : true;
}

// Takes things down in the reverse order of their making: the Director is reset and lets go of the
// renderer before that is freed, the renderer goes before the window it draws to, and SDL goes
// last. Each block checks and then clears its own member, so this works after a start that failed
// halfway and when called twice.
void DesktopApp::tearDown() {
    if (m_renderer) {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        m_offscreen = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_sdlStarted) {
        IMG_Quit();
        SDL_Quit();
        m_sdlStarted = false;
    }
}

int DesktopApp::run() {
    int code = m_options.headless ? runHeadless() : runWindow();
    tearDown();
    return code;
}

bool DesktopApp::saveScreenshot(const std::string& path) {
    if (!m_offscreen) return false;
    if (!m_offscreen->savePNG(path)) return false;
    std::printf("screenshot %s\n", path.c_str());
    // Flushed at once so that a program reading the output through a pipe learns of each picture
    // as it is written.
    std::fflush(stdout);
    return true;
}

// Draws the scene again with drawScene(), without a mainLoop() step, so no frame time is passed
// on. Headless runs reuse their own surface; a window gets a temporary one of the same pixel size.
bool DesktopApp::savePicture(const std::string& path) {
    if (!m_renderer) return false;
    Director* director = Director::getInstance();
    std::unique_ptr<engine::OffscreenRenderer> own;
    engine::OffscreenRenderer* target = m_offscreen;
    if (!target) {
        const engine::Size px = m_renderer->pixelSize();
        own = std::make_unique<engine::OffscreenRenderer>(int(px.width), int(px.height));
        if (!own->isValid()) return false;
        target = own.get();
    }
    director->setRenderer(target);
    director->drawScene();
    const bool saved = target->savePNG(path);
    // The usual renderer goes back in before the temporary one is destroyed at the end of this
    // method, or the Director would be left with a dangling pointer.
    director->setRenderer(m_renderer.get());
    return saved;
}

int DesktopApp::runHeadless() {
    // Drawing goes to a memory surface, so no SDL subsystem is needed at all.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    m_sdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto offscreen = std::make_unique<engine::OffscreenRenderer>(m_options.width, m_options.height);
    if (!offscreen->isValid()) return 1;
    // The typed pointer is taken before ownership moves to m_renderer, which only knows the base
    // class. It is valid just as long as m_renderer holds the surface, so tearDown() clears both
    // together.
    m_offscreen = offscreen.get();
    m_renderer = std::move(offscreen);
    if (!setUpEngine(engine::Size(float(m_options.width), float(m_options.height)))) {
        std::fprintf(stderr, "The first scene could not be built.\n");
        return 1;
    }

    Director* director = Director::getInstance();
    // Read after setUpEngine(), because the launch function may have set the interval.
    const float dt =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0f / 60.0f;
    // Rounding matters here: 1/60 as a float is slightly too large, so 3 seconds divided by it
    // comes out just under 180, and plain truncation would lose a frame.
    uint64_t frames = m_options.frames >= 0    ? uint64_t(m_options.frames)
                      : m_options.seconds >= 0 ? uint64_t(std::llround(m_options.seconds / dt))
                                               : uint64_t(std::llround(1.0 / dt));
    std::vector<bool> shotAtTaken(m_options.shotAt.size(), false);
    const bool shots = !m_options.shotsDir.empty();
    const bool finalShot = shots && m_options.shotEvery == 0 && m_options.shotAt.empty();
    int failures = 0;
    auto shoot = [&](uint64_t frame) {
        char name[64];
        std::snprintf(name, sizeof name, "/frame_%05llu.png", (unsigned long long)frame);
        if (!saveScreenshot(m_options.shotsDir + name)) ++failures;
    };

    double time = 0;
    uint64_t ran = 0;
    for (; ran < frames && !m_quit; ++ran) {
        if (m_frameHook) m_frameHook(*this, ran, time);
        // A quit asked for by the hook stops the run before this frame is played, so ran counts
        // finished frames only.
        if (m_quit) break;
        director->mainLoop(dt);
        time += dt;
        // Sets the flag instead of leaving the loop, so that a screenshot due on this last frame
        // is still taken.
        if (director->isEnding()) m_quit = true;  // the game asked to close
        if (!shots) continue;
        // Screenshots are numbered by frames finished, from 1. With shotEvery at 60 they follow
        // frames 60, 120 and so on; a shotAt of 0.5 at 60 frames a second is met after frame 30
        // and saved as frame_00030.png. The 1e-6 absorbs rounding in the summed time. Several
        // times falling due in one frame share a single picture, and shotAtTaken keeps each from
        // firing again.
        bool take = m_options.shotEvery > 0 && (ran + 1) % uint64_t(m_options.shotEvery) == 0;
        for (size_t i = 0; i < m_options.shotAt.size(); ++i)
            if (!shotAtTaken[i] && time + 1e-6 >= m_options.shotAt[i]) {
                shotAtTaken[i] = true;
                take = true;
            }
        if (take) shoot(ran + 1);
    }
    // Without a schedule, one shot of the last frame (or of the first, unplayed one).
    if (finalShot) {
        if (ran == 0) director->drawScene();
        shoot(ran);
    }
    // A picture that cannot be saved does not stop the run; it only turns the exit code into 1.
    return failures ? 1 : 0;
}

int DesktopApp::runWindow() {
    std::string reason;
    if (!haveDisplay(reason)) {
        std::fputs(noDisplayMessage(thisProgram(), reason).c_str(), stderr);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fputs(noDisplayMessage(thisProgram(), SDL_GetError()).c_str(), stderr);
        return 2;
    }
    m_sdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    m_window = SDL_CreateWindow("Woofdales", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        std::fputs(noDisplayMessage(thisProgram(), SDL_GetError()).c_str(), stderr);
        return 2;
    }
    auto window = std::make_unique<engine::WindowRenderer>(m_window, true);
    if (!window->isValid()) return 1;
    m_renderer = std::move(window);
    if (!setUpEngine(m_renderer->pixelSize())) {
        std::fprintf(stderr, "The first scene could not be built.\n");
        return 1;
    }

    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double nextFrame = double(last) / frequency;
    uint64_t frame = 0;
    double time = 0;
    while (!m_quit) {
        if (!processEvents()) break;
        if (m_inBackground) {
            // Nothing runs while minimised; wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            // The clock starts afresh on every pass, so the time spent in the background never
            // reaches the scene as a frame step. The wait above passes null and so leaves the
            // event in the queue for processEvents().
            last = SDL_GetPerformanceCounter();
            nextFrame = double(last) / frequency;
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) is not made up in one jump.
        float dt = float(std::min(0.1, double(now - last) / frequency));
        last = now;
        if (m_frameHook) m_frameHook(*this, frame, time);
        director->mainLoop(dt);
        ++frame;
        time += dt;
        if (director->isEnding()) break;  // the game asked to close
        // Vsync paces presenting; when the animation interval is longer than the
        // display's refresh (or there is no vsync) the rest of the frame is waited here.
        double interval = director->getAnimationInterval();
        // The deadline advances by whole intervals and not from the current time, so small delays
        // do not add up. With an interval of 1/30 s and a frame done after 17 ms, about 16 ms are
        // slept. A wait of 2 ms or less is skipped, and a loop more than one interval behind
        // restarts its schedule, which avoids a burst of unpaced frames.
        nextFrame += interval;
        double current = double(SDL_GetPerformanceCounter()) / frequency;
        if (nextFrame > current + 0.002)
            SDL_Delay(Uint32((nextFrame - current) * 1000.0));
        else if (nextFrame < current - interval)
            nextFrame = current;
    }
    return 0;
}

// Several SDL events can report the same change, so m_inBackground lets only the first one
// through. Touches are cancelled because the release may never arrive here. A background hook
// replaces stopAnimation(), so it must stop the Director itself if that is wanted.
void DesktopApp::enterBackground() {
    if (m_inBackground) return;
    m_inBackground = true;
    Director* director = Director::getInstance();
    director->getEventDispatcher()->cancelAllTouches();
    m_mouseDown = false;
    if (m_onBackground)
        m_onBackground();
    else
        director->stopAnimation();
}

void DesktopApp::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    if (m_onForeground)
        m_onForeground();
    else
        Director::getInstance()->startAnimation();
}

// Drains the whole queue before each frame. The left button acts as touch 0, and m_mouseDown keeps
// the sequence whole: moves and an end are sent only after a began, and a cancel clears it.
bool DesktopApp::processEvents() {
    Director* director = Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    // Mouse positions come in window points; the Director works in drawable pixels.
    auto toPixels = [&](int x, int y) {
        // On a high-density display the two units differ: in a window 480 points wide with 960
        // pixels, x = 100 becomes 200. The minimum of 1 guards the division.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(m_window, &ww, &wh);
        engine::Size px = m_renderer->pixelSize();
        return engine::Vec2(float(x) * px.width / float(std::max(1, ww)),
                            float(y) * px.height / float(std::max(1, wh)));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_quit = true;
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !m_inBackground) {
                    m_mouseDown = true;
                    dispatcher->dispatchTouchBegan(
                        0, director->convertToGL(toPixels(e.button.x, e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown)
                    dispatcher->dispatchTouchMoved(
                        0, director->convertToGL(toPixels(e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    dispatcher->dispatchTouchEnded(
                        0, director->convertToGL(toPixels(e.button.x, e.button.y)));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Held keys repeat their down event; dropping the repeats gives one down and one
                // up per press.
                if (e.key.repeat) break;
                KeyCode key = toKeyCode(e.key.keysym.sym);
                if (key != KeyCode::None) dispatcher->dispatchKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        enterBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        enterForeground();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // A window manager may resize us anyway; the design area is re-fitted.
                        engine::Size px = m_renderer->pixelSize();
                        // A size of zero is ignored, keeping the last usable frame size.
                        if (px.width > 0 && px.height > 0)
                            director->setFrameSize(px.width, px.height);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The button may be released over another window, so the touch is
                        // cancelled here and not left hanging.
                        if (m_mouseDown) {
                            dispatcher->cancelAllTouches();
                            m_mouseDown = false;
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                enterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                enterForeground();
                break;
            default:
                break;
        }
    }
    // Also false when a handler called requestQuit() while the events were being sent out.
    return !m_quit;
}

}  // namespace desktop
