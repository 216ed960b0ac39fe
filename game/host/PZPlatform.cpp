/*
 * Turns each request of the game into a lookup by name and signature in the host registry, and
 * brings the host's reports back onto the game thread. A finished video travels from
 * watchVideoComplete through the game-thread queue and a keyed scheduler job to
 * onFinishWatchVideo, which posts a notification. The static functions may be left unset and are
 * tested before each use.
 */
#include "game/host/PZPlatform.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZNotifications.h"
#include "game/host/HostRegistry.h"

std::function<void(int)> PZPlatform::m_ShowNotice;
std::function<void(const std::string&)> PZPlatform::m_ShowNoticeText;
std::function<void()> PZPlatform::m_EndApplication;

namespace {
HostRegistry& host() {
    return HostRegistry::instance();
}
// Arguments stand inside the brackets and the return type after them, V for void and Z for
// boolean. These strings are half of the lookup key, so they must match the host's own to the
// letter.
constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
}  // namespace

void PZPlatform::ShowShare() {
    host().callVoid("share", kVoid);
}
void PZPlatform::ShowRate() {
    host().callVoid("comment", kVoid);
}
void PZPlatform::ShowExitDialog() {
    host().callVoid("ExitGame", kVoid);
}
bool PZPlatform::HasVideo() {
    return host().callBool("hasVideoAd", kBool);
}
void PZPlatform::ShowVideo(const std::string& key) {
    host().callVoid("playVideo", kStringToVoid, {key});
}
void PZPlatform::HideBanner() {
    host().callVoid("hideBannerAD", kVoid);
}
void PZPlatform::HideNative() {
    host().callVoid("hideNativeAd", kVoid);
}
void PZPlatform::SendEmail(const std::string& text) {
    host().callVoid("sendEmail", kStringToVoid, {text});
}
void PZPlatform::ShowParentsMail() {
    host().callVoid("showParentsMail", kVoid);
}
void PZPlatform::flushCapturePicture(const std::string& path) {
    host().callVoid("flushCameraEnviroment", kStringToVoid, {path});
}
std::string PZPlatform::CopyImageToPhotoForder(const std::string& path) {
    return host().callString("CopyImageToPhotoForder", "(Ljava/lang/String;)Ljava/lang/String;",
                             {path});
}
std::string PZPlatform::getCaptureImgPath() {
    return host().callString("getCaptureImgPath", "()Ljava/lang/String;");
}
bool PZPlatform::checkCanSaveImg() {
    return host().callBool("checkCanSaveImg", kBool);
}

void PZPlatform::ExitApplication() {
    PZAudioHelp::StopMusic(true);
    PZAudioHelp::StopAllEffect();
    engine::Director::getInstance()->stopAnimation();
    // The end function comes last, so sound and frame loop are stopped even if it never returns.
    if (m_EndApplication) m_EndApplication();
}

void PZPlatform::onFinishWatchVideo(const std::string& key, bool failed) {
    if (failed) {
        if (m_ShowNotice) m_ShowNotice(100);
        // Whoever waits for this video (the minigames' revive offer) learns that it
        // will not come; the payload is the video's key.
        std::string tag = key;
        // tag lives only until this function returns, so an observer that needs the key later must
        // copy it.
        PZNotificationCenter::getInstance()->post(Notify::VideoFail, &tag);
        return;
    }
    int zero = 0;
    if (key == "VideoAd")
        PZNotificationCenter::getInstance()->post(Notify::WatchVideo, &zero);
    else if (key == "GiftAd")
        PZNotificationCenter::getInstance()->post(Notify::Gift, &zero);
}

void watchVideoComplete(int code, const std::string& key) {
    // The host may call from its own thread: touch nothing of the game here. The
    // hand-off queue is thread-safe; on the game thread the result becomes a keyed
    // one-shot job, so a second report before the first has run adds no second job.
    engine::Director* director = engine::Director::getInstance();
    director->performFunctionInGameThread([director, code, key] {
        // Key and code are captured by value, because the host's string may be gone by the time
        // this runs. Code 0 arrives as failed = false, and another such as 1 as true.
        director->getScheduler()->schedule(
            [key, code](float) { PZPlatform::onFinishWatchVideo(key, code != 0); }, director, 0.0f,
            0, 0.0f, false, "video_callback_key");
    });
}

void showHostNotice(const std::string& text) {
    engine::Director::getInstance()->performFunctionInGameThread([text] {
        // Tested here and not when the host calls, so a function set in between is still used.
        if (PZPlatform::m_ShowNoticeText) PZPlatform::m_ShowNoticeText(text);
    });
}

std::vector<float> getContentDesignSize() {
    const engine::Size& size = engine::Director::getInstance()->getDesignResolutionSize();
    return {size.width, size.height};
}
