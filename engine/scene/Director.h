#pragma once
// The director runs the frame loop: it owns the scene stack, the scheduler, the
// action manager and the event dispatcher, and maps the design area onto the window.
//
// Scene changes (runWithScene, pushScene, popScene, replaceScene) take effect at the
// start of the next frame, so a scene can replace itself from inside its own touch
// handler or job; getRunningScene() answers the old scene until then.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    // The whole design area is visible, scaled uniformly and centred; the rest is letterbox.
    ShowAll,
    // The design area fills the window, stretched on each axis.
    ExactFit,
    // The window is filled, scaled uniformly; part of the design area may be cut off.
    NoBorder,
};

class Director {
  public:
    static Director* getInstance();

    // --- scenes ---
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Drops the top scene; with nothing under it, no scene runs any more.
    void popScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    size_t getSceneCount() const { return m_stack.size(); }
    // Applies a pending scene change now (mainLoop does this at the start of each frame).
    void applyPendingScene();

    // --- frame loop ---
    // One frame of dt seconds: queued game-thread functions, the pending scene change,
    // the scheduler (actions first), drawing when a renderer is set, then the
    // autorelease pool drains. While stopped, nothing at all happens.
    void mainLoop(float dt);
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimationRunning() const { return m_animating; }
    // Asks the host to close the application after this frame (the host's loop checks it).
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    // Time passed through mainLoop while running, in seconds.
    double getTotalTime() const { return m_totalTime; }
    // The dt of the frame being run (or of the last one).
    float getDeltaTime() const { return m_deltaTime; }
    // Draws the running scene: beginFrame, visit, endFrame. Nothing without a renderer.
    void drawScene();
    // The colour the window is cleared to before drawing (letterbox bars included).
    void setClearColor(Color4B color) { m_clearColor = color; }
    Color4B getClearColor() const { return m_clearColor; }

    // Safe from any thread: fn runs on the game thread at the start of the next frame.
    void performFunctionInGameThread(std::function<void()> fn);

    // --- window and design resolution ---
    // Window size in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The design size (the size scenes are laid out in).
    const Size& getWinSize() const { return m_designSize; }
    // The part of the design area that shows in the window, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design unit on each axis.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area lies in the window, in pixels from the top-left corner.
    Rect getViewportInPixels() const;
    // Window pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 convertToGL(const Vec2& pixelPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;
    // Design (world) units to window pixels, origin top-left, y down; handed to the renderer.
    const AffineTransform& getViewTransform() const { return m_viewTransform; }

    // --- services ---
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return m_renderer; }
    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    // Tears everything down (scenes, jobs, actions, listeners, observers, queued
    // functions, the autorelease pool) and starts afresh with a 640 x 960 window and
    // design area. Tests call it between cases.
    void reset();

  private:
    Director();
    ~Director() = delete;
    void updateView();
    void setRunningScene(Scene* next);

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    Renderer* m_renderer = nullptr;

    std::vector<Scene*> m_stack;      // retained
    Scene* m_runningScene = nullptr;  // retained
    Scene* m_nextScene = nullptr;     // retained
    bool m_sceneChangePending = false;

    bool m_animating = true;
    bool m_ending = false;
    Color4B m_clearColor{0, 0, 0, 255};
    float m_animationInterval = 1.0f / 60.0f;
    uint64_t m_totalFrames = 0;
    double m_totalTime = 0;
    float m_deltaTime = 0;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_gameThreadQueue;

    Size m_frameSize{640, 960};
    Size m_designSize{640, 960};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1, m_scaleY = 1;
    Vec2 m_viewportOrigin;  // pixels, from the top-left corner
    AffineTransform m_viewTransform;
};

}  // namespace engine
