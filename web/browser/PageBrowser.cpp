// The page's side of the web host: localStorage for the store, and the shell's
// overlays (web/shell/shell.js) for the video, rating, exit and share stand-ins.
// A page without the shell still answers: the video counts as watched at once,
// the exit question as yes, and a share or rating as done.
#include "web/browser/PageBrowser.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, woof_page_load, (const char* name), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(name));
        if (text === null) return 0;
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
});

// A tab that another tab took the game from writes nothing more, so it cannot put
// back an older dog over the newer one (web/shell/shell.js sets woofShell.lost).
EM_JS(int, woof_page_save, (const char* name, const char* text), {
    if (window.woofShell && window.woofShell.lost) return 0;
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        console.warn("storage: " + e);
        return 0;
    }
});

EM_JS(void, woof_page_remove, (const char* name), {
    if (window.woofShell && window.woofShell.lost) return;
    try { window.localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});

EM_JS(int, woof_page_has, (const char* name), {
    try { return window.localStorage.getItem(UTF8ToString(name)) !== null ? 1 : 0; } catch (e) { return 0; }
});

EM_JS(void, woof_page_play_video, (const char* key), {
    var name = UTF8ToString(key);
    if (window.woofShell && window.woofShell.playVideo) {
        window.woofShell.playVideo(name, function(code) { Module._woof_video_finished(code); });
    } else {
        setTimeout(function() { Module._woof_video_finished(0); }, 0);
    }
});

EM_JS(void, woof_page_share, (const unsigned char* png, int size, const char* name), {
    var bytes = HEAPU8.slice(png, png + size);
    if (window.woofShell && window.woofShell.sharePicture)
        window.woofShell.sharePicture(bytes, UTF8ToString(name));
});

EM_JS(void, woof_page_rate, (), {
    if (window.woofShell && window.woofShell.openRating) window.woofShell.openRating();
});

EM_JS(void, woof_page_ask_exit, (), {
    if (window.woofShell && window.woofShell.askExit) {
        window.woofShell.askExit(function(leave) { Module._woof_exit_answered(leave ? 1 : 0); });
    } else {
        setTimeout(function() { Module._woof_exit_answered(1); }, 0);
    }
});

EM_JS(void, woof_page_game_ended, (), {
    if (window.woofShell && window.woofShell.gameEnded) window.woofShell.gameEnded();
});
// clang-format on

namespace web {

std::optional<std::string> PageBrowser::loadEntry(const std::string& name) {
    char* text = woof_page_load(name.c_str());
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

bool PageBrowser::saveEntry(const std::string& name, const std::string& text) {
    return woof_page_save(name.c_str(), text.c_str()) != 0;
}

void PageBrowser::removeEntry(const std::string& name) {
    woof_page_remove(name.c_str());
}

bool PageBrowser::hasEntry(const std::string& name) {
    return woof_page_has(name.c_str()) != 0;
}

void PageBrowser::playVideo(const std::string& key) {
    woof_page_play_video(key.c_str());
}

void PageBrowser::sharePicture(const std::vector<uint8_t>& png, const std::string& fileName) {
    woof_page_share(png.data(), int(png.size()), fileName.c_str());
}

void PageBrowser::openRating() {
    woof_page_rate();
}

void PageBrowser::askExit() {
    woof_page_ask_exit();
}

void PageBrowser::gameEnded() {
    woof_page_game_ended();
}

}  // namespace web
