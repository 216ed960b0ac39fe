/*
 * Runs the game without a window, under the control of a text script or of direct calls. boot()
 * sets up SDL, the file paths, an offscreen renderer, silent audio and the game session, and has
 * to succeed before the rest is used. Input methods find widgets by name in the running scene,
 * send touches or keys and then step the game through frames(), which also moves the scripted
 * clock. Pictures are drawn on request by lending the renderer to the director. Failures return
 * false, in most cases with the reason in m_lastError.
 */
#include "desktop/GameDriver.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "desktop/GameSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZStdHelp.h"

namespace desktop {
namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

// collect already leaves out hidden branches below the scene; this walk to the root covers the
// scene itself as well.
bool shownInTree(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Depth first in drawing order, so the last match is the one drawn on top.
void collect(engine::Node* node, const std::string& name, std::vector<engine::Widget*>& out) {
    // Sorting first puts the children in drawing order, which find relies on to pick the topmost
    // match. A node of the right name that isn't a widget is passed over, but its children are
    // still searched.
    node->sortAllChildren();
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name)
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) out.push_back(widget);
        collect(child, name, out);
    }
}

// "2026-03-02T23:59:58Z" (UTC) or plain Unix seconds; false for anything else.
bool parseClock(const std::string& text, int64_t& out) {
    struct tm fields {};
    char zone = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &fields.tm_year, &fields.tm_mon,
                    &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &zone) == 7 &&
        zone == 'Z') {
        // struct tm counts years from 1900 and months from 0, so 2026-03 becomes 126 and 2. timegm
        // then reads the fields as UTC, whatever the machine's time zone.
        fields.tm_year -= 1900;
        fields.tm_mon -= 1;
        out = static_cast<int64_t>(timegm(&fields));
        return true;
    }
    char* end = nullptr;
    long long seconds = std::strtoll(text.c_str(), &end, 10);
    // Text left after the digits, as in "12x", is refused. Empty text leaves nothing behind
    // either, so it needs its own test.
    if (text.empty() || *end) return false;
    out = seconds;
    return true;
}

std::string makeTempFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path dir = base / ("woofdales-run-" + std::to_string(::getpid()) + "-" +
                               std::to_string(std::rand() % 1000000));
        // True only for a folder this call has just made. That matters because the destructor
        // deletes the folder with its contents, so an existing one must not be taken over; a clash
        // tries another number.
        if (fs::create_directory(dir, ec)) return dir.string() + "/";
    }
    return "";
}

}  // namespace

GameDriver::GameDriver(GameDriverOptions options) : m_options(std::move(options)) {
    m_writablePath = m_options.writablePath;
    if (m_writablePath.empty()) {
        m_writablePath = makeTempFolder();
        // Marks the folder for removal by the destructor; one named in the options is left in
        // place.
        m_ownsWritablePath = true;
    }
    if (!m_writablePath.empty() && m_writablePath.back() != '/') m_writablePath += '/';
}

GameDriver::~GameDriver() {
    // The order matters. The session goes first because its callbacks point at this object, as
    // does the time source removed next. The director lets go of the renderer before it is freed,
    // SDL closes after that, and the data folder is deleted last, when nothing here uses it any
    // more.
    m_session.reset();
    if (m_clockSet) PZStdHelp::SetTimeSource(nullptr);
    Director::getInstance()->setRenderer(nullptr);
    m_renderer.reset();
    if (m_sdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
    if (m_ownsWritablePath && !m_writablePath.empty()) {
        std::error_code ec;
        fs::remove_all(m_writablePath, ec);
    }
}

bool GameDriver::boot() {
    if (SDL_Init(0) != 0) {
        m_lastError = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    // Set at once, so that the destructor shuts SDL down even if a later step of boot fails.
    m_sdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    auto& files = engine::FileUtils::instance();
    std::string resources = m_options.resourcesDir;
    if (!resources.empty() && resources.back() != '/') resources += '/';
    files.setSearchPaths({resources});
    files.createDirectory(m_writablePath);
    files.setWritablePath(m_writablePath);

    int width = int(m_options.screen.width), height = int(m_options.screen.height);
    m_renderer = std::make_unique<engine::OffscreenRenderer>(width, height);
    if (!m_renderer->isValid()) {
        m_lastError = "the offscreen surface could not be made";
        return false;
    }
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(float(width), float(height));
    // Frames are drawn only when captured (unless asked): virtual minutes stay quick.
    director->setRenderer(m_options.drawEveryFrame ? m_renderer.get() : nullptr);
    director->startAnimation();
    engine::AudioEngine::instance().setBackend(std::make_unique<engine::SilentAudioBackend>());
    // Done before launching, so the game starts on the scripted time. 0 means the clock is left
    // alone.
    if (m_options.clock != 0) setClock(m_options.clock);

    GameSessionConfig config;
    config.host = m_options.host;
    config.host.headless = true;
    // A scripted run leaves the player's own folders alone: shared pictures go into
    // the run's data folder.
    if (config.host.picturesDir.empty()) config.host.picturesDir = m_writablePath + "Pictures";
    config.saveScreenshot = [this](const std::string& path) { return capture(path); };
    config.quit = [this] { m_quit = true; };
    m_session = std::make_unique<GameSession>(config);
    if (!m_session->launch()) {
        m_lastError = "the game did not launch";
        return false;
    }
    // The first frame builds the scene that launching asked for.
    frames(1);
    return true;
}

void GameDriver::frames(int count, double dt) {
    for (int i = 0; i < count && !m_quit; ++i) {
        // The clock moves before the game does, so a frame already sees its own time. A quit
        // request ends the loop early, and later calls then run no frames.
        if (m_clockSet) m_clock += dt;
        if (m_session) m_session->beforeFrame(dt);
        Director::getInstance()->mainLoop(float(dt));
    }
}

void GameDriver::advance(double seconds, double dt) {
    // Rounds to the nearest whole frame and plays at least one: with dt at 1/60, 1 second is 60
    // frames, 0.01 is int(0.6 + 0.5) = 1, and 0 also becomes 1.
    int count = int(seconds / dt + 0.5);
    frames(count > 0 ? count : 1, dt);
}

engine::Widget* GameDriver::find(const std::string& name) const {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::vector<engine::Widget*> found;
    collect(scene, name, found);
    // Searches from the last match back, so of several widgets with one name the topmost shown one
    // wins. The pointer is borrowed from the scene; the callers here take its centre before they
    // run another frame.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if ((*it)->isRunning() && shownInTree(*it)) return *it;
    return nullptr;
}

Vec2 GameDriver::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

bool GameDriver::tap(const std::string& name) {
    engine::Widget* widget = find(name);
    if (!widget) {
        m_lastError = "no widget \"" + name + "\" is shown";
        return false;
    }
    tapAt(centreOf(widget));
    return true;
}

// The frame between press and release lets the game react to the press first; the one after lets
// it act on the release.
void GameDriver::tapAt(Vec2 world) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, world);
    frames(1);
    dispatcher->dispatchTouchEnded(0, world);
    frames(1);
}

void GameDriver::dragBetween(Vec2 from, Vec2 to, double seconds) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // One move per frame at 60 a second, and at least two: 0.5 seconds gives 30 moves, the last
    // exactly on the target.
    int steps = std::max(2, int(seconds * 60));
    dispatcher->dispatchTouchBegan(0, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        dispatcher->dispatchTouchMoved(0, Vec2::lerp(from, to, float(i) / float(steps)));
        frames(1);
    }
    dispatcher->dispatchTouchEnded(0, to);
    frames(1);
}

bool GameDriver::drag(const std::string& fromName, const std::string& toName, double seconds) {
    engine::Widget* from = find(fromName);
    engine::Widget* to = find(toName);
    if (!from || !to) {
        m_lastError = "no widget \"" + (from ? toName : fromName) + "\" is shown";
        return false;
    }
    dragBetween(centreOf(from), centreOf(to), seconds);
    return true;
}

void GameDriver::back() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(engine::KeyCode::Back, true);
    dispatcher->dispatchKey(engine::KeyCode::Back, false);
    frames(2);
}

void GameDriver::setClock(int64_t unixSeconds) {
    m_clock = static_cast<double>(unixSeconds);
    // The time source is installed once and reads m_clock through clock(), so later calls need
    // only change the value.
    if (m_clockSet) return;
    m_clockSet = true;
    PZStdHelp::SetTimeSource([this] { return clock(); });
}

void GameDriver::moveClock(int64_t seconds) {
    setClock(clock() + seconds);
}

// Rounds down, so half a second of frames after 1772495998 still reads 1772495998. Until a clock
// is set this gives the game's own time, from which moveClock then starts; afterwards it must not
// ask PZStdHelp, whose source calls this method.
int64_t GameDriver::clock() const {
    return m_clockSet ? static_cast<int64_t>(std::floor(m_clock)) : PZStdHelp::GetNowTime();
}

void GameDriver::enterBackground() {
    if (m_session) m_session->enterBackground();
}
void GameDriver::enterForeground() {
    if (m_session) m_session->enterForeground();
}

void GameDriver::draw() {
    if (!m_renderer) return;
    Director* director = Director::getInstance();
    director->setRenderer(m_renderer.get());
    director->drawScene();
    director->setRenderer(m_options.drawEveryFrame ? m_renderer.get() : nullptr);
}

bool GameDriver::capture(const std::string& path) {
    if (!m_renderer) return false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    Director* director = Director::getInstance();
    // The renderer is lent for this one drawing and taken away again afterwards, unless every
    // frame is to be drawn.
    director->setRenderer(m_renderer.get());
    director->drawScene();
    bool saved = m_renderer->savePNG(path);
    director->setRenderer(m_options.drawEveryFrame ? m_renderer.get() : nullptr);
    return saved;
}

// Reads one point and moves at past it: one word for a widget name, which keeps its "@", or two
// for x and y. For "drag @a 320 480 0.5" at goes from 1 to 2 to 4, where runLine then finds the
// duration.
bool GameDriver::parsePoint(const std::vector<std::string>& words, size_t& at, Vec2& point) {
    if (at >= words.size()) return false;
    const std::string& word = words[at];
    if (!word.empty() && word[0] == '@') {
        engine::Widget* widget = find(word);
        if (!widget) {
            m_lastError = "no widget \"" + word + "\" is shown";
            return false;
        }
        point = centreOf(widget);
        ++at;
        return true;
    }
    if (at + 1 >= words.size()) return false;
    char* end1 = nullptr;
    char* end2 = nullptr;
    double x = std::strtod(words[at].c_str(), &end1);
    double y = std::strtod(words[at + 1].c_str(), &end2);
    if (*end1 || *end2) {
        m_lastError = "expected a widget name or x y, got \"" + word + "\"";
        return false;
    }
    point = Vec2(float(x), float(y));
    at += 2;
    return true;
}

bool GameDriver::runLine(const std::string& line, const std::string& shotsDir) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return true;
    const std::string& verb = words[0];
    // Gives the fallback when the word is absent or isn't wholly a number.
    auto number = [&](size_t index, double fallback) {
        if (index >= words.size()) return fallback;
        char* end = nullptr;
        double value = std::strtod(words[index].c_str(), &end);
        return *end ? fallback : value;
    };
    if (verb == "wait") {
        advance(number(1, 1.0));
    } else if (verb == "frames") {
        frames(int(number(1, 1)));
    } else if (verb == "tap") {
        size_t at = 1;
        Vec2 point;
        if (!parsePoint(words, at, point)) return false;
        tapAt(point);
    } else if (verb == "drag") {
        size_t at = 1;
        Vec2 from, to;
        if (!parsePoint(words, at, from) || !parsePoint(words, at, to)) return false;
        dragBetween(from, to, number(at, 0.3));
    } else if (verb == "back") {
        back();
    } else if (verb == "date") {
        // date 2026-03-02T23:59:58Z | date 1772495998 | date +86400 | date -3600
        const std::string value = words.size() > 1 ? words[1] : "";
        int64_t seconds = 0;
        // The sign is cut off before parsing and put back afterwards: "-3600" is read as 3600 and
        // moves the clock by -3600.
        bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
        if (!parseClock(relative ? value.substr(1) : value, seconds)) {
            m_lastError = "expected a time such as 2026-03-02T23:59:58Z, got \"" + value + "\"";
            return false;
        }
        if (relative)
            moveClock(value[0] == '-' ? -seconds : seconds);
        else
            setClock(seconds);
    } else if (verb == "background") {
        enterBackground();
    } else if (verb == "foreground") {
        enterForeground();
    } else if (verb == "expect") {
        if (words.size() < 2 || !find(words[1])) {
            m_lastError = "expected \"" + (words.size() > 1 ? words[1] : "") + "\" to be shown";
            return false;
        }
    } else if (verb == "until") {
        // Frames until the widget shows, at most S seconds of game time (30 by default).
        double limit = number(2, 30.0), played = 0;
        const double dt = 1.0 / 60.0;
        // The widget is looked for before each frame, so one already shown costs no game time. The
        // loop may also end on the limit or on a quit, so the check after it decides the result.
        while (words.size() > 1 && !find(words[1]) && played < limit && !m_quit) {
            frames(1, dt);
            played += dt;
        }
        if (words.size() < 2 || !find(words[1])) {
            m_lastError = "\"" + (words.size() > 1 ? words[1] : "") + "\" never showed";
            return false;
        }
    } else if (verb == "draw") {
        draw();
    } else if (verb == "clock") {
        // For timing a whole process from outside: the system's monotonic clock.
        std::printf("clock %.6f\n", std::chrono::duration<double>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
        std::fflush(stdout);
    } else if (verb == "shot") {
        std::string name = words.size() > 1 ? words[1] : "shot";
        std::string dir = shotsDir.empty() ? "." : shotsDir;
        std::string path = dir + "/" + name + ".png";
        if (!capture(path)) {
            m_lastError = "could not write " + path;
            return false;
        }
        std::printf("screenshot %s\n", path.c_str());
    } else {
        m_lastError = "unknown step \"" + verb + "\"";
        return false;
    }
    return true;
}

bool GameDriver::runScript(const std::string& text, const std::string& shotsDir) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!runLine(line, shotsDir)) {
            // Lines count from 1, blank and comment lines included, so the number matches the
            // script's text.
            m_lastError = "line " + std::to_string(number) + ": " + m_lastError;
            engine::log("script: %s", m_lastError.c_str());
            return false;
        }
        // A quit asked for by the game ends the script early as a success.
        if (m_quit) break;
    }
    return true;
}

}  // namespace desktop
