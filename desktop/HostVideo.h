#pragma once
// Rewarded videos on the desktop. A phone would hand the screen to an advertising
// network's video activity; here the host shows its own short clip instead.
//
// The game asks through "playVideo" on its thread. The clip then takes the screen:
// the game is paused (pauseGame), the desktop app advances the clip with its clock
// (real time in a window, virtual time headless) and draws it, either as an overlay
// in its own frame loop (drawVideoClip) or by handing over to runVideoClipLoop.
// When the clip ends or is closed, the game resumes (resumeGame) and the host's own
// thread, like a network's callback thread, reports the outcome through
// watchVideoComplete. The game must hop back to its own thread from there.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "desktop/HostSettings.h"

struct SDL_Renderer;

namespace desktop {

// Codes given to watchVideoComplete.
inline constexpr int kVideoWatched = 0;
inline constexpr int kVideoClosedEarly = 1;
inline constexpr int kVideoUnavailable = 2;

struct VideoCallbacks {
    std::function<void()> pauseGame;   // on the game thread, when the clip takes the screen
    std::function<void()> resumeGame;  // on the game thread, when it gives the screen back
    // On the host's thread, never the game's.
    std::function<void(int code, const std::string& key)> watchVideoComplete;
};

class RewardedVideo {
  public:
    RewardedVideo(HostSettings settings, VideoCallbacks callbacks);
    // A clip still showing is dropped without a callback: the game is going away.
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    // "hasVideoAd": windowed always; headless unless the setting says there is none.
    bool hasVideo() const;
    // "playVideo". A second request while a clip shows is ignored (with a log line).
    void play(const std::string& key);

    // The desktop app's clock, in seconds; call once a frame while isShowing().
    void advance(double seconds);
    // The close button: ends the clip early.
    void close();
    // A press in window pixels; true (and the clip closes) when it hit the close button.
    bool pressAt(int x, int y, int width, int height);

    bool isShowing() const;
    double elapsed() const;
    double duration() const { return m_settings.videoSeconds; }

    // Blocks until the host thread has made its last callback. For tests and shutdown.
    void waitIdle();

  private:
    void finish(int code);          // game thread, with m_mutex not held
    void deliver(std::string key);  // host thread

    HostSettings m_settings;
    VideoCallbacks m_callbacks;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_showing = false;
    bool m_finished = false;
    bool m_quitting = false;
    int m_code = kVideoWatched;
    double m_elapsed = 0.0;
    std::thread m_thread;
};

// Plain rectangles in window pixels, so the drawing stays testable without SDL.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where the clip's close button sits in a window of this size (top right).
PixelRect videoCloseButton(int width, int height);

// Draws one frame of the host's clip over the whole target: a puppy's paw bouncing
// over a meadow, a progress bar and the close button. Plain SDL drawing.
void drawVideoClip(SDL_Renderer* renderer, int width, int height, double elapsed, double duration);

// For a desktop app that does not draw the clip in its own loop: takes over the
// renderer, reads SDL events (a click on the close button or Escape closes the
// clip; a window close request does too), advances on real time and presents,
// until the clip has ended.
void runVideoClipLoop(SDL_Renderer* renderer, RewardedVideo& video);

}  // namespace desktop
