#pragma once
// The web host's answers to the game's host methods: the browser's persistent
// storage, and stand-ins that answer where a phone would hand over to a video
// network, its share sheet, the store or its exit question:
// - "playVideo": the page shows a short clip over the game (paused meanwhile);
//   watched to the end it reports code 0, closed early code 1.
// - "share": the frame on screen as a PNG through the page's share sheet, or a
//   download where the browser has none.
// - "comment": the page's own thank-you card in place of a store page.
// - "ExitGame": the page asks; on yes the game ends and the page says goodbye.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "web/core/Browser.h"
#include "web/core/WebStorage.h"

class HostRegistry;

namespace web {

// Codes given to watchVideoComplete.
inline constexpr int kVideoWatched = 0;
inline constexpr int kVideoClosedEarly = 1;

struct WebHostConfig {
    // Reads the frame on screen, rows top to bottom, RGBA; false when it cannot.
    std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)> readFrame;
    // The clip takes the screen / gives it back (on the game's thread).
    std::function<void()> pauseGame;
    std::function<void()> resumeGame;
    // Reports the clip's end to the game (the game hops to its frame itself).
    std::function<void(int code, const std::string& key)> watchVideoComplete;
    // The player agreed to leave.
    std::function<void()> quit;
};

class WebHostServices {
  public:
    WebHostServices(Browser& browser, WebHostConfig config);

    WebStorage& storage() { return m_storage; }

    bool hasVideo() const { return true; }
    // A second request while a clip shows is ignored (with a log line).
    void playVideo(const std::string& key);
    bool isVideoShowing() const { return m_videoShowing; }
    // The page's clip ended: code 0 watched, anything else closed early.
    void videoFinished(int code);

    // The picture is taken from the next drawn frame: a browser keeps a frame's
    // pixels only until the page has shown them, so the app calls afterFrame()
    // right after drawing.
    void share() { m_sharePending = true; }
    bool isSharePending() const { return m_sharePending; }
    // True when a pending picture was handed to the page.
    bool afterFrame();
    void comment();
    void exitGame();
    // The page's answer to the exit question.
    void exitAnswered(bool leave);

    // Adds every host method to the registry; the methods keep `self` alive.
    static void registerInto(HostRegistry& registry, const std::shared_ptr<WebHostServices>& self);

  private:
    Browser& m_browser;
    WebHostConfig m_config;
    WebStorage m_storage;
    bool m_videoShowing = false;
    std::string m_videoKey;
    bool m_askingExit = false;
    bool m_sharePending = false;
};

// PNG bytes of an RGBA picture (rows top to bottom); empty on failure.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height);

// The name and type signature of every method registerInto adds.
const std::vector<std::pair<std::string, std::string>>& webHostMethodSignatures();

}  // namespace web
