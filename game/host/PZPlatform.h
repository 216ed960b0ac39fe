#pragma once
// The game's requests to its host application (share, rate, exit, rewarded
// videos, banners) and the two calls the host makes back into the game.
#include <functional>
#include <string>
#include <vector>

class PZPlatform {
  public:
    static void ShowShare();
    static void ShowRate();
    static void ShowExitDialog();
    static bool HasVideo();
    // The host later calls watchVideoComplete with the same key ("GiftAd").
    static void ShowVideo(const std::string& key);
    static void HideBanner();
    static void HideNative();

    // The game shows no interstitials, banners or native adverts.
    static bool ShowInterstitial() { return false; }
    static void ShowBannerAtBottom() {}
    static bool HasNative() { return false; }
    static void ShowNative(float, float, float, float) {}
    static bool IsIOS() { return false; }
    static bool isIphoneX() { return false; }

    static void SendEmail(const std::string& text);
    static void ShowParentsMail();
    static void flushCapturePicture(const std::string& path);
    static std::string CopyImageToPhotoForder(const std::string& path);
    static std::string getCaptureImgPath();
    static bool checkCanSaveImg();

    // Stops the music and effects, then ends the frame loop and the application.
    static void ExitApplication();

    // Runs on the game thread, one frame after the host reported the video.
    static void onFinishWatchVideo(const std::string& key, bool failed);

    // What shows the notice for a failed video (the game's start-up puts the
    // notice dialog here; without it a failure shows nothing).
    static std::function<void(int messageId)> m_ShowNotice;
    // The same notice with the host's own words (showHostNotice).
    static std::function<void(const std::string& text)> m_ShowNoticeText;
    // How the application ends (the desktop host sets it).
    static std::function<void()> m_EndApplication;
};

// Called by the host, possibly on its own thread: a rewarded video finished.
// code 0 means it was watched to the end.
void watchVideoComplete(int code, const std::string& key);
// Called by the host, possibly on its own thread: a line for the player about a
// request it answered (where a shared picture was saved, what rating does here).
// It shows in the notice dialog at the next frame, above whatever asked.
void showHostNotice(const std::string& text);
// Called by the host, on any thread: the current design resolution.
std::vector<float> getContentDesignSize();
