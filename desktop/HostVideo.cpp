/*
 * Runs one rewarded clip at a time as a small state machine shared by the game thread and a
 * delivery thread. play() sets the state and starts the delivery thread, which waits on a
 * condition variable until finish() records a code; advance(), close() and pressAt() end a clip
 * through finish(). The mutex guards the flags, the code and the elapsed time, and is released
 * before a callback runs. The drawing code works only from the sizes and times it is given, and
 * runVideoClipLoop joins events, clock and drawing until the clip is over.
 */
#include "desktop/HostVideo.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"

namespace desktop {

RewardedVideo::RewardedVideo(HostSettings settings, VideoCallbacks callbacks)
    : m_settings(std::move(settings)), m_callbacks(std::move(callbacks)) {}

RewardedVideo::~RewardedVideo() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that deliver() cannot miss it between testing its condition and
        // going to sleep. The join below is required, because destroying a joinable std::thread
        // ends the program.
        m_quitting = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool RewardedVideo::hasVideo() const {
    return !m_settings.headless || m_settings.video != HeadlessVideo::None;
}

bool RewardedVideo::isShowing() const {
    std::lock_guard lock(m_mutex);
    return m_showing;
}

double RewardedVideo::elapsed() const {
    std::lock_guard lock(m_mutex);
    return m_elapsed;
}

void RewardedVideo::play(const std::string& key) {
    {
        // The lock covers only this test. It must be released before the join below, since
        // deliver() needs the same mutex to read its code and the two threads would otherwise wait
        // for each other.
        std::lock_guard lock(m_mutex);
        if (m_showing) {
            engine::log("video: \"%s\" asked while a video is showing; ignored", key.c_str());
            return;
        }
    }
    // The previous clip's callback has been decided already; wait for it to go out.
    if (m_thread.joinable()) m_thread.join();

    const bool available = hasVideo();
    {
        std::lock_guard lock(m_mutex);
        // These fields are reset before the new thread starts; otherwise it would see m_finished
        // left true by the previous clip and report the old code. When no video is available
        // m_finished starts true, so deliver() passes its wait at once and reports
        // kVideoUnavailable, with no pause or resume of the game.
        m_showing = available;
        m_finished = !available;
        m_code = available ? kVideoWatched : kVideoUnavailable;
        m_elapsed = 0.0;
    }
    m_thread = std::thread(&RewardedVideo::deliver, this, key);
    if (!available) {
        engine::log("video: no video is ready for \"%s\"", key.c_str());
        return;
    }
    engine::log("video: playing the host's clip for \"%s\" (%.1f s)", key.c_str(),
                m_settings.videoSeconds);
    if (m_callbacks.pauseGame) m_callbacks.pauseGame();
}

void RewardedVideo::advance(double seconds) {
    // -1 means the clip goes on, as the real codes start at 0. finish() locks the mutex itself, so
    // it is called only after the block below has released it.
    int code = -1;
    {
        std::lock_guard lock(m_mutex);
        if (!m_showing) return;
        // Zero and negative steps are dropped, so the clip's time never runs backwards.
        if (seconds > 0.0) m_elapsed += seconds;
        const bool closesEarly = m_settings.headless && m_settings.video == HeadlessVideo::Fail;
        // The early close is tested first, so it wins when one step passes both limits: with the
        // defaults of 1.0 and 5.0, a single step of 6 seconds still ends as closed early.
        if (closesEarly && m_elapsed >= m_settings.videoFailAfterSeconds)
            code = kVideoClosedEarly;
        else if (m_elapsed >= m_settings.videoSeconds)
            code = kVideoWatched;
    }
    if (code >= 0) finish(code);
}

void RewardedVideo::close() {
    bool showing;
    {
        std::lock_guard lock(m_mutex);
        // Copied out because finish() takes the same non-recursive mutex; finish() tests the flag
        // again for itself.
        showing = m_showing;
    }
    if (showing) finish(kVideoClosedEarly);
}

bool RewardedVideo::pressAt(int x, int y, int width, int height) {
    // Width and height must be those the clip was drawn with, because the button's place is
    // computed from them again.
    if (!isShowing() || !videoCloseButton(width, height).contains(x, y)) return false;
    close();
    return true;
}

void RewardedVideo::finish(int code) {
    {
        std::lock_guard lock(m_mutex);
        // This second test makes a repeated finish do nothing, so a clip resumes the game once and
        // keeps its first code.
        if (!m_showing) return;
        m_showing = false;
        m_finished = true;
        m_code = code;
    }
    engine::log("video: clip %s", code == kVideoWatched ? "watched to the end" : "closed early");
    // The game gets its screen back first, as when a phone's video activity finishes;
    // the network's answer arrives afterwards from its own thread.
    if (m_callbacks.resumeGame) m_callbacks.resumeGame();
    m_changed.notify_all();
}

void RewardedVideo::deliver(std::string key) {
    int code;
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested before sleeping as well as after waking, so a finish() that came
        // before this thread reached the wait is still seen, and a spurious wake-up is ignored.
        m_changed.wait(lock, [this] { return m_finished || m_quitting; });
        // Shutdown drops only an undecided clip. One that has finished is still reported, and the
        // destructor's join waits for that callback.
        if (m_quitting && !m_finished) return;
        code = m_code;
    }
    // A network's answer never comes back in the same instant; a short pause keeps
    // the game honest about not expecting it synchronously.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (m_callbacks.watchVideoComplete) m_callbacks.watchVideoComplete(code, key);
}

void RewardedVideo::waitIdle() {
    {
        std::lock_guard lock(m_mutex);
        // Joining now would block for good if the caller is also the thread that advances the
        // clip.
        if (m_showing) return;  // nothing decided yet; the caller must advance or close
    }
    if (m_thread.joinable()) m_thread.join();
}

// ---- drawing ----

PixelRect videoCloseButton(int width, int height) {
    // A tenth of the shorter side, but at least 32. In a 640x960 window the size is 64 and the
    // margin 21, which puts the button at x = 640 - 64 - 21 = 555, y = 21.
    const int size = std::max(32, std::min(width, height) / 10);
    const int margin = size / 3;
    return PixelRect{width - size - margin, margin, size, size};
}

namespace {

void fillCircle(SDL_Renderer* renderer, int cx, int cy, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        // Half the width of the circle at this row, by Pythagoras: radius 5 at dy 3 gives 4, so
        // the line runs from cx - 4 to cx + 4.
        const int half =
            static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
        SDL_RenderDrawLine(renderer, cx - half, cy + dy, cx + half, cy + dy);
    }
}

void drawThickLine(SDL_Renderer* renderer, int x0, int y0, int x1, int y1, int thickness) {
    // Copies are shifted along both axes, so the line gains width whatever its slope. Integer
    // division makes the count odd: thickness 3 runs from -1 to 1, thickness 4 from -2 to 2.
    for (int t = -thickness / 2; t <= thickness / 2; ++t) {
        SDL_RenderDrawLine(renderer, x0 + t, y0, x1 + t, y1);
        SDL_RenderDrawLine(renderer, x0, y0 + t, x1, y1 + t);
    }
}

}  // namespace

void drawVideoClip(SDL_Renderer* renderer, int width, int height, double elapsed, double duration) {
    if (!renderer || width <= 0 || height <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Sky fading from soft blue to cream towards the horizon.
    const int horizon = height * 2 / 3;
    for (int y = 0; y < horizon; ++y) {
        const double t = static_cast<double>(y) / horizon;
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(150 + 100 * t),
                               static_cast<Uint8>(205 + 40 * t), static_cast<Uint8>(245 - 15 * t),
                               255);
        SDL_RenderDrawLine(renderer, 0, y, width, y);
    }
    SDL_SetRenderDrawColor(renderer, 134, 200, 110, 255);
    SDL_Rect meadow{0, horizon, width, height - horizon};
    SDL_RenderFillRect(renderer, &meadow);
    SDL_SetRenderDrawColor(renderer, 255, 222, 120, 255);
    fillCircle(renderer, width / 5, height / 6, std::max(8, width / 12));
    // Two clouds drifting slowly to the right.
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 230);
    for (int cloud = 0; cloud < 2; ++cloud) {
        const int r = std::max(6, width / (18 + cloud * 6));
        // The remainder wraps the cloud round, and subtracting r * 2 lets it enter and leave out
        // of sight, as its side puffs reach less than 2r from the centre. At width 640 the first
        // cloud has r = 35, starts at 288 % 780 - 70 = 218 and drifts 21 pixels a second.
        const int cx =
            static_cast<int>(width * (0.45 + 0.3 * cloud) + elapsed * r * 0.6) % (width + r * 4) -
            r * 2;
        const int cy = height / (cloud == 0 ? 5 : 3);
        fillCircle(renderer, cx, cy, r);
        fillCircle(renderer, cx + r, cy + r / 3, r * 3 / 4);
        fillCircle(renderer, cx - r, cy + r / 3, r * 3 / 4);
    }
    // A gentle hill behind the meadow's edge.
    SDL_SetRenderDrawColor(renderer, 112, 180, 96, 255);
    // The circle's centre lies 17/20 of the width below the horizon and its radius is the full
    // width, so only a low cap shows above: at width 640, 640 - 544 = 96 pixels.
    fillCircle(renderer, width * 3 / 4, horizon + width * 17 / 20, width);

    // A paw hopping across the meadow, one hop per second.
    const double progress = duration > 0.0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
    const int unit = std::max(6, std::min(width, height) / 24);
    const int pawX = static_cast<int>(width * (0.15 + 0.7 * progress));
    // The absolute sine touches zero at whole seconds and peaks at half seconds. At 640x960 the
    // unit is 26, so pawY goes from 588 on the ground up to 458.
    const double hop = std::fabs(std::sin(elapsed * M_PI));
    const int pawY = horizon - unit * 2 - static_cast<int>(hop * unit * 5);
    SDL_SetRenderDrawColor(renderer, 120, 84, 60, 255);
    fillCircle(renderer, pawX, pawY, unit * 2);
    for (int toe = 0; toe < 4; ++toe) {
        // The toes sit at 36, 72, 108 and 144 degrees. The sine is subtracted because y grows
        // downwards.
        const double angle = M_PI * (0.2 + 0.2 * toe);
        fillCircle(renderer, pawX + static_cast<int>(std::cos(angle) * unit * 3.4),
                   pawY - static_cast<int>(std::sin(angle) * unit * 3.2), unit * 9 / 10);
    }

    // Progress bar along the bottom.
    const int barHeight = std::max(6, height / 60);
    SDL_Rect track{unit, height - barHeight - unit, width - unit * 2, barHeight};
    SDL_SetRenderDrawColor(renderer, 60, 60, 70, 160);
    SDL_RenderFillRect(renderer, &track);
    SDL_Rect done = track;
    done.w = static_cast<int>(track.w * progress);
    SDL_SetRenderDrawColor(renderer, 255, 170, 60, 255);
    SDL_RenderFillRect(renderer, &done);

    // Close button: a dark round-ish badge with a white cross.
    const PixelRect button = videoCloseButton(width, height);
    SDL_SetRenderDrawColor(renderer, 40, 40, 50, 200);
    fillCircle(renderer, button.x + button.w / 2, button.y + button.h / 2, button.w / 2);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    const int inset = button.w / 4;
    const int thickness = std::max(2, button.w / 10);
    drawThickLine(renderer, button.x + inset, button.y + inset, button.x + button.w - inset,
                  button.y + button.h - inset, thickness);
    drawThickLine(renderer, button.x + button.w - inset, button.y + inset, button.x + inset,
                  button.y + button.h - inset, thickness);
}

void runVideoClipLoop(SDL_Renderer* renderer, RewardedVideo& video) {
    if (!renderer) return;
    // Draw in window coordinates so mouse positions and the close button agree,
    // whatever logical size the app's own drawing uses; restored afterwards.
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    // With a texture still bound as the target, the clip would be drawn into it and not into the
    // window.
    SDL_SetRenderTarget(renderer, nullptr);
    int windowW = 0;
    int windowH = 0;
    // Window size is preferred over output size because on a high-density display the two differ,
    // and mouse events are given in window units.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer))
        SDL_GetWindowSize(window, &windowW, &windowH);
    else
        SDL_GetRendererOutputSize(renderer, &windowW, &windowH);
    SDL_RenderSetLogicalSize(renderer, windowW, windowH);
    bool quitRequested = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (video.isShowing()) {
        const int width = windowW;
        const int height = windowH;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                quitRequested = true;
                // Closing only clears the showing flag: the rest of the queue is still read and
                // one more frame is drawn before the outer loop stops.
                video.close();
            } else if (event.type == SDL_MOUSEBUTTONDOWN &&
                       event.button.button == SDL_BUTTON_LEFT) {
                video.pressAt(event.button.x, event.button.y, width, height);
            } else if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_ESCAPE ||
                                                     event.key.keysym.sym == SDLK_AC_BACK)) {
                video.close();
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Time is measured from the counter and not assumed from the delay below, so slow frames
        // do not lengthen the clip.
        video.advance(static_cast<double>(now - last) / frequency);
        last = now;
        drawVideoClip(renderer, width, height, video.elapsed(), video.duration());
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    SDL_SetRenderTarget(renderer, target);
    if (quitRequested) {
        // The window's close request belongs to the app; hand it back.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace desktop
