/*
 * Resets the shared Director around each test and drives it by hand. Frames run through mainLoop
 * with a delta the test picks, while touches and keys go straight to the event dispatcher. Scene
 * changes are applied at once instead of waiting for a frame. The log sink and the optional
 * offscreen renderer are hooked into the engine but owned here, so TearDown has to unhook both
 * before the fixture dies.
 */
#include "EngineFixture.h"

#include <cmath>

#include "OffscreenCapture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

// Constructor and destructor are defined here because the header only declares OffscreenCapture,
// and unique_ptr needs the full type to delete it.
EngineFixture::EngineFixture() = default;
EngineFixture::~EngineFixture() = default;

void EngineFixture::SetUp() {
    m_log.clear();
    setLogSink([this](const std::string& line) { m_log.push_back(line); });
    director()->reset();
    setResolution(Size(640, 960), Size(640, 960));
}

// Order matters: the renderer is detached before the capture that owns it is freed, and the pool
// is drained once the Director has been reset. The sink captures `this` and goes last, so lines
// logged during the reset still reach m_log.
void EngineFixture::TearDown() {
    if (m_capture) m_capture->detach();
    director()->reset();
    m_capture.reset();
    AutoreleasePool::current().drain();
    setLogSink(nullptr);
}

void EngineFixture::setResolution(Size frame, Size design, ResolutionPolicy policy) {
    director()->setFrameSize(frame.width, frame.height);
    director()->setDesignResolutionSize(design.width, design.height, policy);
}

// Applies a queued scene first, so a test gets the scene its code has just asked for, not the one
// being left.
Scene* EngineFixture::scene() {
    director()->applyPendingScene();
    if (!director()->getRunningScene()) runScene(Scene::create());
    return director()->getRunningScene();
}

void EngineFixture::runScene(Scene* scene) {
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    director()->applyPendingScene();
}

void EngineFixture::advance(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
}

void EngineFixture::advanceSeconds(float seconds, float dt) {
    // Whole frames, counted up front so float sums cannot add or lose one.
    int whole = int(std::floor(seconds / dt + 1e-4f));
    advance(whole, dt);
    // With 0.11 s and a dt of 0.05, two whole frames run and then one of 0.01. A remainder of a
    // microsecond or less, or slightly below zero from the rounding allowance, runs no frame.
    float rest = seconds - float(whole) * dt;
    if (rest > 1e-6f) director()->mainLoop(rest);
}

void EngineFixture::touchDown(Vec2 world, int id) {
    director()->getEventDispatcher()->dispatchTouchBegan(id, world);
}
void EngineFixture::touchMove(Vec2 world, int id) {
    director()->getEventDispatcher()->dispatchTouchMoved(id, world);
}
void EngineFixture::touchUp(Vec2 world, int id) {
    director()->getEventDispatcher()->dispatchTouchEnded(id, world);
}
void EngineFixture::touchCancel(Vec2 world, int id) {
    director()->getEventDispatcher()->dispatchTouchCancelled(id, world);
}

void EngineFixture::tap(Vec2 world, int id) {
    touchDown(world, id);
    touchUp(world, id);
}

// Moves start one step away from `from`: four steps from x = 0 to 100 send 25, 50, 75 and 100.
// With no steps, only the down and the up are sent.
void EngineFixture::drag(Vec2 from, Vec2 to, int steps, int id) {
    touchDown(from, id);
    for (int i = 1; i <= steps; ++i) touchMove(Vec2::lerp(from, to, float(i) / float(steps)), id);
    touchUp(to, id);
}

void EngineFixture::pressKey(KeyCode key) {
    director()->getEventDispatcher()->dispatchKey(key, true);
    director()->getEventDispatcher()->dispatchKey(key, false);
}

// A capture of the same size is reused; another size replaces it, which ends any reference
// returned earlier. Attaching again also restores the frame size if setResolution changed it.
OffscreenCapture& EngineFixture::enableCapture(int width, int height) {
    if (!m_capture || m_capture->width() != width || m_capture->height() != height) {
        if (m_capture) m_capture->detach();
        m_capture = std::make_unique<OffscreenCapture>(width, height);
    }
    m_capture->attach();
    return *m_capture;
}

bool EngineFixture::capture(const std::string& path) {
    if (!m_capture) enableCapture();
    return m_capture->capture(path);
}

bool EngineFixture::logContains(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
