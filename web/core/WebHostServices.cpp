/*
 * Answers the game's host methods through the page's storage, overlays and share sheet.
 * registerInto binds method names to lambdas that unpack their arguments and call WebHostServices
 * or its WebStorage. Videos and the exit question take two steps: a request raises a flag and
 * calls the Browser, then the page's videoFinished or exitAnswered lowers it and runs the config's
 * callbacks; an answer with no open request is dropped. Sharing waits too: share only raises a
 * flag, and afterFrame, called right after drawing, reads the frame, encodes it and hands it over.
 */
#include "web/core/WebHostServices.h"

#include "engine/base/Log.h"
#include "game/host/HostRegistry.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-function"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace web {

namespace {

using Args = std::vector<HostValue>;

// Yields null both when the argument is missing and when it holds another type, so callers need a
// single check. The pointer reaches into args and is valid only as long as that vector is.
const std::string* textArg(const Args& args, size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

std::string textArgOrEmpty(const Args& args, size_t index) {
    const std::string* text = textArg(args, index);
    return text ? *text : std::string();
}

// Write callback for stb_image_write: context is the vector passed by encodePng, and each chunk
// goes on its end, so the PNG is built in memory without a file.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> png;
    // Four bytes per pixel: a 2 x 2 picture needs 16. A shorter buffer would be read past its end,
    // while the tail of a longer one is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return png;
    // The last argument is the row stride in bytes; rows are packed without padding.
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4))
        png.clear();
    return png;
}

WebHostServices::WebHostServices(Browser& browser, WebHostConfig config)
    : m_browser(browser), m_config(std::move(config)), m_storage(browser) {}

void WebHostServices::playVideo(const std::string& key) {
    if (m_videoShowing) {
        engine::log("video: a clip is already showing; \"%s\" ignored", key.c_str());
        return;
    }
    // State is set before the calls below, so an end reported from inside m_browser.playVideo is
    // still matched to this clip.
    m_videoShowing = true;
    m_videoKey = key;
    if (m_config.pauseGame) m_config.pauseGame();
    m_browser.playVideo(key);
}

void WebHostServices::videoFinished(int code) {
    // A second report for the same clip stops here, so the game is not resumed or told twice.
    if (!m_videoShowing) return;
    // The flag is lowered and the key moved out before any callback runs, so a callback may start
    // another clip without this call overwriting its key.
    m_videoShowing = false;
    std::string key = std::move(m_videoKey);
    m_videoKey.clear();
    if (m_config.resumeGame) m_config.resumeGame();
    // Any code but 0 counts as closed early: a 7 from the page reaches the game as 1.
    const int reported = code == kVideoWatched ? kVideoWatched : kVideoClosedEarly;
    engine::log("video: \"%s\" %s", key.c_str(),
                reported == kVideoWatched ? "watched to the end" : "closed early");
    if (m_config.watchVideoComplete) m_config.watchVideoComplete(reported, key);
}

bool WebHostServices::afterFrame() {
    if (!m_sharePending) return false;
    // Lowered before the attempt, so a failed read or encoding drops the request instead of
    // repeating it on every frame.
    m_sharePending = false;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!m_config.readFrame || !m_config.readFrame(rgba, width, height)) {
        engine::log("share: the frame could not be read; nothing shared");
        return false;
    }
    std::vector<uint8_t> png = encodePng(rgba, width, height);
    if (png.empty()) {
        engine::log("share: the picture could not be made; nothing shared");
        return false;
    }
    m_browser.sharePicture(png, "Woofdales-" + localStamp() + ".png");
    return true;
}

void WebHostServices::comment() {
    m_browser.openRating();
}

void WebHostServices::exitGame() {
    if (m_askingExit) return;
    m_askingExit = true;
    m_browser.askExit();
}

void WebHostServices::exitAnswered(bool leave) {
    if (!m_askingExit) return;
    // Lowered for either answer, so a player who stays can be asked again later.
    m_askingExit = false;
    if (!leave) {
        engine::log("exit: the player stays");
        return;
    }
    engine::log("exit: the player leaves");
    if (m_config.quit) m_config.quit();
    m_browser.gameEnded();
}

// Signatures are JNI type descriptors, arguments in parentheses and then the result:
// (Ljava/lang/String;)V takes a string and returns nothing. A method added or changed here needs
// the same edit in webHostMethodSignatures, which is a separate list.
void WebHostServices::registerInto(HostRegistry& registry,
                                   const std::shared_ptr<WebHostServices>& self) {
    auto none = [](const Args&) { return HostValue{}; };

    // Local storage.
    registry.add("init", "(Ljava/lang/String;Ljava/lang/String;)Z", [self](const Args& args) {
        return HostValue{self->m_storage.init(textArgOrEmpty(args, 0), textArgOrEmpty(args, 1))};
    });
    registry.add("destory", "()V", [self](const Args&) {
        self->m_storage.destroy();
        return HostValue{};
    });
    registry.add("setItem", "(Ljava/lang/String;Ljava/lang/String;)V", [self](const Args& args) {
        const std::string* key = textArg(args, 0);
        if (!key) {
            engine::log("storage: setItem without a key; ignored");
            return HostValue{};
        }
        // Only the key is required: a missing or non-text value is stored as an empty string. The
        // method is void, so a refused write is not reported to the caller.
        self->m_storage.setItem(*key, textArgOrEmpty(args, 1));
        return HostValue{};
    });
    registry.add("getItem", "(Ljava/lang/String;)Ljava/lang/String;", [self](const Args& args) {
        const std::string* key = textArg(args, 0);
        if (!key) return HostValue{};
        std::optional<std::string> value = self->m_storage.getItem(*key);
        // An absent key gives an empty HostValue, distinct from one holding a stored empty string.
        return value ? HostValue{std::move(*value)} : HostValue{};
    });
    registry.add("removeItem", "(Ljava/lang/String;)V", [self](const Args& args) {
        if (const std::string* key = textArg(args, 0)) self->m_storage.removeItem(*key);
        return HostValue{};
    });
    registry.add("clear", "()V", [self](const Args&) {
        self->m_storage.clear();
        return HostValue{};
    });

    // The page's stand-ins for the activity's services.
    registry.add("share", "()V", [self](const Args&) {
        self->share();
        return HostValue{};
    });
    registry.add("comment", "()V", [self](const Args&) {
        self->comment();
        return HostValue{};
    });
    registry.add("ExitGame", "()V", [self](const Args&) {
        self->exitGame();
        return HostValue{};
    });
    registry.add("hasVideoAd", "()Z", [self](const Args&) { return HostValue{self->hasVideo()}; });
    registry.add("playVideo", "(Ljava/lang/String;)V", [self](const Args& args) {
        self->playVideo(textArgOrEmpty(args, 0));
        return HostValue{};
    });

    // No banners, native views, mail or photo library in a browser: answered as a
    // host with nothing to offer (null strings, no).
    registry.add("hideBannerAD", "()V", none);
    registry.add("hideNativeAd", "()V", none);
    registry.add("sendEmail", "(Ljava/lang/String;)V", none);
    registry.add("showParentsMail", "()V", none);
    registry.add("flushCameraEnviroment", "(Ljava/lang/String;)V", none);
    registry.add("CopyImageToPhotoForder", "(Ljava/lang/String;)Ljava/lang/String;", none);
    registry.add("getCaptureImgPath", "()Ljava/lang/String;", none);
    registry.add("checkCanSaveImg", "()Z", [](const Args&) { return HostValue{false}; });
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const std::vector<std::pair<std::string, std::string>>& webHostMethodSignatures() {
    static const std::vector<std::pair<std::string, std::string>> methods = {
        {"init", "(Ljava/lang/String;Ljava/lang/String;)Z"},
        {"destory", "()V"},
        {"setItem", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"getItem", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"removeItem", "(Ljava/lang/String;)V"},
        {"clear", "()V"},
        {"share", "()V"},
        {"comment", "()V"},
        {"ExitGame", "()V"},
        {"hasVideoAd", "()Z"},
        {"playVideo", "(Ljava/lang/String;)V"},
        {"hideBannerAD", "()V"},
        {"hideNativeAd", "()V"},
        {"sendEmail", "(Ljava/lang/String;)V"},
        {"showParentsMail", "()V"},
        {"flushCameraEnviroment", "(Ljava/lang/String;)V"},
        {"CopyImageToPhotoForder", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"getCaptureImgPath", "()Ljava/lang/String;"},
        {"checkCanSaveImg", "()Z"},
    };
    return methods;
}

}  // namespace web
