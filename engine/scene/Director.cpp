/*
 * Runs the game frame by frame and keeps the stack of scenes, whose top is the one to show. Scene
 * calls only edit the stack and note the scene to show next; the switch itself happens in
 * mainLoop, after the queued functions and before the scheduler's update, so a scene that replaces
 * itself from an update finishes that update first. The frame and design sizes together give one
 * view transform, which drawing and the conversions between pixels and design points share. Scenes
 * are counted by hand: the stack, the pending scene and the running scene each hold a reference of
 * their own.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction may still ask for it.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    m_eventDispatcher = new EventDispatcher();
    m_scheduler->scheduleUpdate(m_actionManager, Scheduler::kSystemPriority, false,
                                [this](float dt) { m_actionManager->update(dt); });
    updateView();
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene || !m_stack.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    m_stack.push_back(scene);
    // A second reference, for m_nextScene; the one above belongs to the stack. Of two scenes
    // pushed between frames, only the last is entered, while the first waits on the stack.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    m_sceneChangePending = true;
}

void Director::popScene() {
    if (m_stack.empty()) return;
    Scene* top = m_stack.back();
    m_stack.pop_back();
    top->release();
    if (m_nextScene) m_nextScene->release();
    // Popping the last scene leaves this null, yet the change is still pending, so the next frame
    // exits the running scene and shows none.
    m_nextScene = m_stack.empty() ? nullptr : m_stack.back();
    if (m_nextScene) m_nextScene->retain();
    m_sceneChangePending = true;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_stack.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene by itself cannot free it in
    // between.
    scene->retain();
    m_stack.back()->release();
    m_stack.back() = scene;
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    m_sceneChangePending = true;
}

void Director::applyPendingScene() {
    if (!m_sceneChangePending) return;
    // Cleared first, so a change asked for in onExit or onEnter during the switch stays pending
    // for the next frame.
    m_sceneChangePending = false;
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    setRunningScene(next);
    if (next) next->release();
}

void Director::setRunningScene(Scene* next) {
    Scene* old = m_runningScene;
    // A push undone by a pop before the next frame ends here, and the running scene sees no exit
    // or enter.
    if (old == next) return;
    // Touches held by the old scene end as cancelled while its listeners are still there.
    m_eventDispatcher->cancelAllTouches();
    m_runningScene = nullptr;
    if (old) {
        // A scene left on the stack (covered by a push) only exits; a dropped one is cleaned up.
        bool stillStacked = std::find(m_stack.begin(), m_stack.end(), old) != m_stack.end();
        if (old->isRunning()) old->onExit();
        if (!stillStacked) old->cleanup();
        old->release();
    }
    m_runningScene = next;
    if (next) {
        next->retain();
        next->onEnter();
    }
}

// ---------------------------------------------------------------- frame loop

void Director::mainLoop(float dt) {
    if (!m_animating) return;
    m_deltaTime = std::max(0.0f, dt);
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // The functions are taken out under the lock and run without it, so one that queues
        // another does not deadlock; the new one waits for the next frame.
        queued.swap(m_gameThreadQueue);
    }
    for (auto& fn : queued) fn();
    applyPendingScene();
    m_scheduler->update(m_deltaTime);
    if (m_renderer) drawScene();
    AutoreleasePool::current().drain();
    ++m_totalFrames;
    m_totalTime += m_deltaTime;
}

void Director::drawScene() {
    if (!m_renderer) return;
    m_renderer->setViewTransform(m_viewTransform);
    m_renderer->beginFrame(m_clearColor);
    if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity());
    m_renderer->endFrame();
}

void Director::performFunctionInGameThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_gameThreadQueue.push_back(std::move(fn));
}

// ---------------------------------------------------------------- window and design resolution

void Director::setFrameSize(float width, float height) {
    // At least 1 each way keeps the scales above zero, since getVisibleSize divides by them and
    // convertToGL inverts the transform.
    m_frameSize = Size(std::max(1.0f, width), std::max(1.0f, height));
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("Director: ignoring design resolution %gx%g", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateView();
}

void Director::updateView() {
    // With a 640x960 design in a 960x960 frame, the scales are 1.5 and 1. ShowAll uses 1 for both
    // and leaves 160 pixels free at the left and right; NoBorder uses 1.5, so the origin's y is
    // -240 and the top and bottom are cut off.
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::NoBorder:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    m_viewportOrigin = Vec2((m_frameSize.width - m_designSize.width * sx) / 2,
                            (m_frameSize.height - m_designSize.height * sy) / 2);
    // Design y grows upwards from the bottom of the viewport; pixel y grows downwards.
    m_viewTransform = AffineTransform{
        sx, 0, 0, -sy, m_viewportOrigin.x, m_viewportOrigin.y + m_designSize.height * sy};
    if (m_renderer) m_renderer->setViewTransform(m_viewTransform);
}

Size Director::getVisibleSize() const {
    if (m_policy != ResolutionPolicy::NoBorder) return m_designSize;
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

Vec2 Director::getVisibleOrigin() const {
    if (m_policy != ResolutionPolicy::NoBorder) return Vec2(0, 0);
    Size visible = getVisibleSize();
    // In the NoBorder example of updateView, 640x640 of the design is visible, starting at (0,
    // 160).
    return Vec2((m_designSize.width - visible.width) / 2,
                (m_designSize.height - visible.height) / 2);
}

Rect Director::getViewportInPixels() const {
    return Rect(m_viewportOrigin,
                Size(m_designSize.width * m_scaleX, m_designSize.height * m_scaleY));
}

Vec2 Director::convertToGL(const Vec2& pixelPoint) const {
    return m_viewTransform.inverted().apply(pixelPoint);
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    return m_viewTransform.apply(designPoint);
}

// ---------------------------------------------------------------- services

void Director::setRenderer(Renderer* renderer) {
    m_renderer = renderer;
    if (m_renderer) m_renderer->setViewTransform(m_viewTransform);
}

void Director::reset() {
    // Scenes first, so their nodes' cleanup finds the services still in place.
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    m_sceneChangePending = false;
    setRunningScene(nullptr);  // still stacked, so it only exits here
    std::vector<Scene*> stack;
    // The stack is emptied before the cleanups run, so a popScene called from one of them finds
    // nothing to release twice.
    stack.swap(m_stack);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::current().drain();

    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->setTimeScale(1.0f);
    // unscheduleAll also drops the entry made in the constructor, without which actions would no
    // longer advance.
    m_scheduler->scheduleUpdate(m_actionManager, Scheduler::kSystemPriority, false,
                                [this](float dt) { m_actionManager->update(dt); });
    NotificationCenter::getInstance()->reset();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_gameThreadQueue.clear();
    }
    AutoreleasePool::current().drain();

    // Forgotten before updateView below, which would otherwise pass the default view on to the old
    // renderer.
    m_renderer = nullptr;
    m_animating = true;
    m_ending = false;
    m_clearColor = Color4B(0, 0, 0, 255);
    m_animationInterval = 1.0f / 60.0f;
    m_totalFrames = 0;
    m_totalTime = 0;
    m_deltaTime = 0;
    m_frameSize = Size(640, 960);
    m_designSize = Size(640, 960);
    m_policy = ResolutionPolicy::ShowAll;
    updateView();
}

}  // namespace engine
