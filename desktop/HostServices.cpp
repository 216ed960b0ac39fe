/*
 * Answers the calls the game makes to its host. registerHostServices creates one shared
 * HostServices and registers a handler for each method name and signature; handlers that need the
 * services hold a shared pointer to them. A handler unpacks its arguments from a vector of
 * variants and passes the work to the storage, the video player, or the share, rating and exit
 * code here. Those last three reach the application only through the callbacks in the config, most
 * of which may be empty.
 */
#include "desktop/HostServices.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"
#include "game/host/HostRegistry.h"

namespace desktop {
namespace fs = std::filesystem;

namespace {

using Args = std::vector<HostValue>;

// Null means either too few arguments or a value that is not a string. The pointer looks into
// args, so it must not outlive the call.
const std::string* textArg(const Args& args, size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

// For callers that need not tell a missing argument from an empty one.
std::string textArgOrEmpty(const Args& args, size_t index) {
    const std::string* text = textArg(args, index);
    return text ? *text : std::string();
}

// An unset HOME and an empty one both give "", which callers take as no home folder.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "";
}

// `xdg-user-dir PICTURES`, or "" when the tool is missing or names no folder of its own.
std::string xdgPicturesFolder() {
    // The && makes the shell's exit status non-zero when the tool is missing, so that case is
    // caught by the status test below.
    FILE* pipe =
        popen("command -v xdg-user-dir >/dev/null 2>&1 && xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!pipe) return "";
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // Closed before any of the tests so that no early return leaves the child process or the pipe
    // behind.
    const int status = pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // Only an absolute path is accepted; "Pictures" alone would depend on the working directory.
    if (status != 0 || out.empty() || out.front() != '/') return "";
    // The tool answers the home folder itself when no pictures folder is configured.
    if (fs::path(out) == fs::path(homeFolder())) return "";
    return out;
}

// Local time as eight digits, a dash and six digits: 15 characters, well within the buffer and
// free of characters a file name cannot hold. It resolves to one second, so two shares can get the
// same stamp; share() sorts that out.
std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// m_video is built from m_config, not from the parameter, which has been moved from by then. This
// relies on m_config being declared before m_video in the class.
HostServices::HostServices(HostServicesConfig config)
    : m_config(std::move(config)), m_video(m_config.settings, m_config.video) {}

// The first non-empty answer wins, and the system's temporary folder is the last resort when there
// is no home folder. Without a configured folder, each call starts a shell.
std::string HostServices::picturesFolder() const {
    if (!m_config.settings.picturesDir.empty()) return m_config.settings.picturesDir;
    if (std::string xdg = xdgPicturesFolder(); !xdg.empty()) return xdg;
    if (std::string home = homeFolder(); !home.empty())
        return (fs::path(home) / "Pictures").string();
    return fs::temp_directory_path().string();
}

// The file's name and its folder on lines of their own, so a long folder never splits
// the name.
std::string HostServices::SharedText(const std::string& path) {
    // "/home/pup/a.png" puts "/home/pup" on the second line and "as a.png" on the third.
    const fs::path file(path);
    return "Say cheese! Your puppy's picture is saved in\n" + file.parent_path().string() +
           "\nas " + file.filename().string();
}

std::string HostServices::ShareFailedText(const std::string& folder) {
    return "The picture could not be saved in\n" + folder;
}

std::string HostServices::RateText() {
    return "Thank you! On a phone this opens the store's page to rate Woofdales. A computer "
           "has no store, so nothing was sent.";
}

// Each way out tells the player exactly one thing: where the picture went, or which folder failed.
// The returned path is for direct callers; the registered "share" method drops it.
std::string HostServices::share() {
    auto tell = [this](const std::string& text) {
        if (m_config.notice) m_config.notice(text);
    };
    const fs::path folder = picturesFolder();
    if (!m_config.saveScreenshot) {
        engine::log("share: no screenshot source; nothing shared");
        tell(ShareFailedText(folder.string()));
        return "";
    }
    // The error_code overloads report trouble without throwing. The code is not examined, so
    // success rests on what saveScreenshot answers.
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string base = "Woofdales-" + stamp();
    fs::path file = folder / (base + ".png");
    // If base.png is taken, this tries base-2.png, then base-3.png, so an earlier picture is not
    // overwritten. An error while checking counts as "does not exist" and ends the loop.
    for (int n = 2; fs::exists(file, ec); ++n)
        file = folder / (base + "-" + std::to_string(n) + ".png");
    if (!m_config.saveScreenshot(file.string())) {
        engine::log("share: the screenshot could not be saved to \"%s\"", file.c_str());
        tell(ShareFailedText(folder.string()));
        return "";
    }
    engine::log("share: screenshot saved to \"%s\"", file.c_str());
    tell(SharedText(file.string()));
    return file.string();
}

void HostServices::comment() {
    engine::log("comment: the store's rating page would open here (the desktop has no store)");
    if (m_config.notice) m_config.notice(RateText());
}

// An askExit callback overrides everything, even in headless mode. Headless runs answer from the
// settings because nobody is there to press a button.
bool HostServices::askToLeave() {
    if (m_config.askExit) return m_config.askExit();
    if (m_config.settings.headless) return m_config.settings.confirmExit;
    // Escape picks button 0 and Return picks button 1; the ids come back in chosen.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = m_config.window ? m_config.window() : nullptr;
    box.title = "Woofdales";
    box.message = "Leave the game? Your puppy will be waiting for you.";
    box.numbuttons = 2;
    box.buttons = buttons;
    // SDL leaves -1 here when the box is closed without a button, and only 1 counts as yes, so
    // closing it keeps the player in the game.
    int chosen = -1;
    // Without a usable message box the configured answer decides, so a call to leave is still
    // settled.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engine::log("exit: no message box could be shown (%s); answering %s", SDL_GetError(),
                    m_config.settings.confirmExit ? "yes" : "no");
        return m_config.settings.confirmExit;
    }
    return chosen == 1;
}

void HostServices::exitGame() {
    if (!askToLeave()) {
        engine::log("exit: the player stays");
        return;
    }
    engine::log("exit: the player leaves");
    if (m_config.quit) m_config.quit();
}

// The signatures follow the JNI form: "(Ljava/lang/String;)V" takes one string and returns
// nothing, and a final Z is a boolean. Each name and signature is written out again in
// hostMethodSignatures(), so a change here needs the same change there. The lambdas copy self,
// which keeps the services alive for as long as the registry holds them.
void HostServices::registerInto(HostRegistry& registry, const std::shared_ptr<HostServices>& self) {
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
        // A null value is stored as the empty string, which the game reads as missing.
        self->m_storage.setItem(*key, textArgOrEmpty(args, 1));
        return HostValue{};
    });
    registry.add("getItem", "(Ljava/lang/String;)Ljava/lang/String;", [self](const Args& args) {
        const std::string* key = textArg(args, 0);
        // A call without a key and a key with no stored value both answer the empty HostValue, so
        // the caller cannot tell them apart.
        if (!key) return HostValue{};
        std::optional<std::string> value = self->m_storage.getItem(*key);
        return value ? HostValue{std::move(*value)} : HostValue{};
    });
    registry.add("removeItem", "(Ljava/lang/String;)V", [self](const Args& args) {
        // A missing key is passed over silently here, whereas setItem logs it.
        if (const std::string* key = textArg(args, 0)) self->m_storage.removeItem(*key);
        return HostValue{};
    });
    registry.add("clear", "()V", [self](const Args&) {
        self->m_storage.clear();
        return HostValue{};
    });
    // Why the last write did not reach the disk; "" when it did.
    registry.add("getStorageError", "()Ljava/lang/String;",
                 [self](const Args&) { return HostValue{self->m_storage.lastError()}; });

    // The activity's services.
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
    registry.add("hasVideoAd", "()Z",
                 [self](const Args&) { return HostValue{self->m_video.hasVideo()}; });
    registry.add("playVideo", "(Ljava/lang/String;)V", [self](const Args& args) {
        // A call without a key still starts play, with an empty string as the key.
        self->m_video.play(textArgOrEmpty(args, 0));
        return HostValue{};
    });

    // No banners, native views, mail or photo library on the desktop: accepted and
    // answered as a host with nothing to offer (null strings, no).
    registry.add("hideBannerAD", "()V", none);
    registry.add("hideNativeAd", "()V", none);
    registry.add("sendEmail", "(Ljava/lang/String;)V", none);
    registry.add("showParentsMail", "()V", none);
    registry.add("flushCameraEnviroment", "(Ljava/lang/String;)V", none);
    registry.add("CopyImageToPhotoForder", "(Ljava/lang/String;)Ljava/lang/String;", none);
    registry.add("getCaptureImgPath", "()Ljava/lang/String;", none);
    // The signature promises a boolean, so this answers an explicit false where the others return
    // an empty value.
    registry.add("checkCanSaveImg", "()Z", [](const Args&) { return HostValue{false}; });
}

std::shared_ptr<HostServices> registerHostServices(HostRegistry& registry,
                                                   const HostServicesConfig& config) {
    // The services take their own copy of config. The caller and the registered handlers share
    // ownership, so dropping the returned pointer does not end them.
    auto services = std::make_shared<HostServices>(config);
    HostServices::registerInto(registry, services);
    return services;
}

// Lists the methods in the order registerInto adds them. The table is built on the first call and
// lasts until the program ends, so the reference can be kept.
const std::vector<std::pair<std::string, std::string>>& hostMethodSignatures() {
    static const std::vector<std::pair<std::string, std::string>> methods = {
        {"init", "(Ljava/lang/String;Ljava/lang/String;)Z"},
        {"destory", "()V"},
        {"setItem", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"getItem", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"removeItem", "(Ljava/lang/String;)V"},
        {"clear", "()V"},
        {"getStorageError", "()Ljava/lang/String;"},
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

}  // namespace desktop
