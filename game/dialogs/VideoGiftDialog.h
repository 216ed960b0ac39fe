#pragma once
// The video gift: a gift for watching a rewarded video, offered by the hub's random
// icon. A video watched to the end pays the rating table's gift once and shows it;
// without a video ready the player is told so and the offer closes; a video that
// fails is answered by the host bridge's notice and pays nothing.
#include "game/frame/PZUILayer.h"

class VideoGiftDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(VideoGiftDialog)

    // The key the host plays the video under and hands back when it ends.
    static constexpr const char* kVideoKey = "GiftAd";
    // The notice shown when no video is ready.
    static constexpr int kNoVideoMessage = 5;

    void onCreate() override;
    // Once the offer is on show, the back key closes it as its close button does.
    void onBackKeyClick() override;
    void onDialogBackKey() override;
    // The host's answer: result 0 is a video watched to the end.
    void onNotifyWatchVideoEnd(int* result);
    // The watch button's pulse, once a second, for ever.
    void runFreeButtonAction();

    bool isWaitingForVideo() const { return m_Waiting; }

  private:
    void watch();

    bool m_Waiting = false;
};
