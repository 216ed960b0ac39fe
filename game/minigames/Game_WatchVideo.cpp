/*
 * Runs a timed offer and hands one yes or no back to the owning game. A repeating one-second timer
 * lowers the time left; pressing the watch button stops that timer and asks the platform for a
 * video, whose outcome arrives through the notification center. Skipping, the back key, the
 * timeout and both video outcomes meet in finish, which sets m_Done so that later events return
 * without effect. m_Waiting marks the stretch between asking for the video and its outcome.
 */
#include "game/minigames/Game_WatchVideo.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZNotifications.h"
#include "game/host/PZPlatform.h"
#include "game/minigames/PZSmallGameBase.h"

namespace {
constexpr const char* kTimerKey = "Game_WatchVideo.countdown";
constexpr const char* kVideoKey = "GiftAd";
}  // namespace

void Game_WatchVideo::onCreate() {
    if (!loadFormFile("SmallGame/Common/UI_WatchVideo.csb", true)) return;
    onTouch("@Button_Video", [this](engine::Widget*, UITouchType type) {
        if (type == UITouchType::Canceled)
            runWatchButtonAction();  // slid off the button: back to the idle pulse
        else if (type == UITouchType::Ended)
            onWatch();
    });
    setPressStyle("@Button_Video", kPressSquash);
    onTap(
        "@Button_Skip", [this](engine::Widget*) { onSkip(); }, kPressSquash);
    playSound("Game_Pop_up");
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(this, Notify::Gift, [this](int* status) { onNotifyWatchVideoEnd(status); });
    center->observe(this, Notify::VideoFail,
                    [this](std::string* key) { onNotifyWatchVideoFail(key); });
    m_LeftTime = kSeconds;
    startCountdown();
    // A step of 0 shows the starting number at once: 10.5 is cut to 10 and no time is taken off.
    updateLeftTime(0);
    // Has to follow updateLeftTime(0): each stops the label's actions first, so the later call
    // decides which animation runs.
    runWatchButtonAction();
    popIn("Panel_Dialog");
}

void Game_WatchVideo::setAddType(int kind) {
    m_AddType = kind;
    if (auto* button = find<engine::Button>("@Button_Video"))
        button->loadTextureNormal(kind == 1 ? "ui_button_shipin_xuming.png"
                                            : "ui_button_shipin_xushi.png");
}

void Game_WatchVideo::startCountdown() {
    schedule([this](float dt) { updateLeftTime(dt); }, 1.0f, kTimerKey);
}

void Game_WatchVideo::stopCountdown() {
    unschedule(kTimerKey);
}

void Game_WatchVideo::updateLeftTime(float dt) {
    if (m_Done) return;
    m_LeftTime -= dt;
    // With steps of one second the tenth leaves 0.5 and shows 0; the eleventh gives -0.5 and turns
    // the offer down.
    if (m_LeftTime <= 0) {
        stopCountdown();
        finish(false);
        return;
    }
    engine::Widget* label = find("@AtlasLabel_LeftTime");
    if (!label) return;
    PZEngineHelper::SetTextString(label, static_cast<int>(m_LeftTime));
    // The idle pulse repeats forever and would fight over the scale. Both animations end at 2.0,
    // so switching between them leaves the label's resting size alone.
    label->stopAllActions();
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 3.0f),
                                              engine::ScaleTo::create(0.1f, 1.5f),
                                              engine::ScaleTo::create(0.1f, 2.0f)));
}

void Game_WatchVideo::runWatchButtonAction() {
    engine::Widget* label = find("@AtlasLabel_LeftTime");
    if (!label) return;
    using namespace engine;
    label->stopAllActions();
    label->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.1f, 2.4f),
                         ScaleTo::create(0.1f, 1.6f), ScaleTo::create(0.1f, 2.0f))));
}

void Game_WatchVideo::onSkip() {
    if (m_Done) return;
    playSound("Base_Button");
    stopCountdown();
    finish(false);
}

void Game_WatchVideo::onWatch() {
    if (m_Done) return;
    playSound("Base_Button");
    if (m_Waiting) return;  // one video per offer
    // Stopped before the platform is asked, so the time cannot run out on a video being shown.
    stopCountdown();
    if (!PZPlatform::HasVideo()) {
        // Nothing to show after all: the offer goes on counting, so the player is
        // never left waiting for a video that will not come.
        startCountdown();
        runWatchButtonAction();
        return;
    }
    // Set before the call, so an outcome reported from inside ShowVideo is already accepted by the
    // handlers.
    m_Waiting = true;
    PZPlatform::ShowVideo(kVideoKey);
}

void Game_WatchVideo::onNotifyWatchVideoEnd(int* status) {
    // Only the video this offer asked for counts.
    if (!m_Waiting || m_Done) return;
    // A null status counts as watched, just like 0.
    finish(!status || *status == 0);
}

void Game_WatchVideo::onNotifyWatchVideoFail(std::string* key) {
    // A failure without a key is taken as this offer's own; one with another key is ignored.
    if (m_Waiting && !m_Done && (!key || *key == kVideoKey)) finish(false);
}

// The back key turns the offer down.
void Game_WatchVideo::onBackKeyClick() {
    if (m_Done) return;
    stopCountdown();
    finish(false);
}

void Game_WatchVideo::finish(bool watched) {
    m_Done = true;
    // Fetched and held before the dialog leaves its parent. Removal may destroy the dialog, so the
    // lines after it use locals alone.
    engine::RefPtr<PZSmallGameBase> owner(game());
    removeFromParent();
    if (owner) owner->_onWatchVideoEnd(watched);
}
