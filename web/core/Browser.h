#pragma once
// What the web host needs of the page around it. The browser build answers it
// with the page's own storage, overlays and share sheet (web/browser/); the tests
// answer it with a fake, so everything above it runs and is tested natively.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

class Browser {
  public:
    virtual ~Browser() = default;

    // Persistent storage that survives a reload and a closed tab: named text entries.
    virtual std::optional<std::string> loadEntry(const std::string& name) = 0;
    // False when the browser refused (storage full or turned off); the old text stays.
    virtual bool saveEntry(const std::string& name, const std::string& text) = 0;
    virtual void removeEntry(const std::string& name) = 0;
    virtual bool hasEntry(const std::string& name) { return loadEntry(name).has_value(); }

    // The page's stand-in for a rewarded video: shows it over the game and, when it
    // ends or is closed, calls back into the host (WebHostServices::videoFinished).
    virtual void playVideo(const std::string& key) = 0;
    // Offers one picture (PNG bytes) through the share sheet, or as a download where
    // the browser has none.
    virtual void sharePicture(const std::vector<uint8_t>& png, const std::string& fileName) = 0;
    // Stands in for the store's rating page.
    virtual void openRating() = 0;
    // Asks whether to leave; the answer comes back through WebHostServices::exitAnswered.
    virtual void askExit() = 0;
    // The game ended (the player left): the page shows its goodbye.
    virtual void gameEnded() = 0;
};

}  // namespace web
