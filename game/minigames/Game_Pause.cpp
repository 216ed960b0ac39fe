#include "game/minigames/Game_Pause.h"

#include "game/host/PZPlatform.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/PZSmallGameBase.h"

void Game_Pause::onCreate() {
    if (!loadDialog("SmallGame/Common/UI_Pause.csb")) return;
    playSound("Game_Pop_up");
    fitAroundNativeAd();
    for (const char* name : {"@Button_Continue", "@Button_Restart", "@Button_Home"})
        m_buttonActions[name] = kPressSquash;
    popIn("@Panel_BG");
}

void Game_Pause::onDestroy() {
    PZPlatform::HideNative();
}

void Game_Pause::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended || m_Done) return;
    if (name == "@Button_Continue")
        onContinue();
    else if (name == "@Button_Restart")
        onRestart();
    else if (name == "@Button_Home")
        onHome();
}

// The phone's back key on the pause dialog carries on playing.
void Game_Pause::onBackKeyClick() {
    if (!m_Done) onContinue();
}

void Game_Pause::onContinue() {
    m_Done = true;
    playSound("Base_Button");
    engine::RefPtr<PZSmallGameBase> owner(game());
    removeFromParent();
    if (owner) owner->_onPauseContinueClick();
}

void Game_Pause::onRestart() {
    m_Done = true;
    playSound("Base_Button");
    engine::RefPtr<PZSmallGameBase> owner(game());
    removeFromParent();
    if (owner) owner->_onPauseRestartClick();
}

void Game_Pause::onHome() {
    m_Done = true;
    playSound("Base_Button");
    if (PZSmallGameBase* owner = game()) owner->_onPauseHomeClick();
    Game_SelectGame::PopSmallGameScene(false);
}
