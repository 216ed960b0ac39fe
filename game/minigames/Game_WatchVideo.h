#pragma once
// The revive offer at game over: watch a rewarded video for more hearts or more time,
// within about eleven seconds. The countdown runs on the dialog; "No, thanks", the back
// key or the end of the countdown go to the result, and so does a video that fails.
#include <string>

#include "game/minigames/SmallGameDialog.h"

class Game_WatchVideo : public SmallGameDialog {
  public:
    PZ_CREATE_FUNC(Game_WatchVideo)

    static constexpr float kSeconds = 10.5f;

    void onCreate() override;
    // 1: more hearts; any other value: more time.
    void setAddType(int kind);
    // One step of the countdown (every second).
    void updateLeftTime(float dt);
    // The label's idle pulse between the countdown's steps.
    void runWatchButtonAction();
    // "notify_gift": the video was watched (status 0) or not.
    void onNotifyWatchVideoEnd(int* status);
    // "notify_video_fail": the video did not play to the end.
    void onNotifyWatchVideoFail(std::string* key);

    void onBackKeyClick() override;

    float getLeftTime() const { return m_LeftTime; }
    bool isWaitingForVideo() const { return m_Waiting; }
    int getAddType() const { return m_AddType; }

  private:
    void startCountdown();
    void stopCountdown();
    void onWatch();
    void onSkip();
    // Closes the dialog and tells the game whether it was revived.
    void finish(bool watched);

    float m_LeftTime = kSeconds;
    int m_AddType = 1;
    bool m_Waiting = false;
    bool m_Done = false;
};
