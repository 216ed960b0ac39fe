#pragma once
// The browser build's answer to web::Browser: the page it runs in.
#include "web/core/Browser.h"

namespace web {

class PageBrowser : public Browser {
  public:
    std::optional<std::string> loadEntry(const std::string& name) override;
    bool saveEntry(const std::string& name, const std::string& text) override;
    void removeEntry(const std::string& name) override;
    bool hasEntry(const std::string& name) override;
    void playVideo(const std::string& key) override;
    void sharePicture(const std::vector<uint8_t>& png, const std::string& fileName) override;
    void openRating() override;
    void askExit() override;
    void gameEnded() override;
};

}  // namespace web
