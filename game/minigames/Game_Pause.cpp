/*
 * Turns the three buttons and the back key of the pause dialog into one answer to the running
 * game. Each handler sets m_Done before acting, so a second tap or key press does nothing.
 * Continue and restart take the dialog away and then tell the owner; home tells the owner and then
 * pops the whole game scene.
 */
#include "game/minigames/Game_Pause.h"

#include "game/host/PZPlatform.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/PZSmallGameBase.h"

void Game_Pause::onCreate() {
    if (!loadFormFile("SmallGame/Common/UI_Pause.csb", true)) return;
    playSound("Game_Pop_up");
    fitAroundNativeAd();
    onTap(
        "@Button_Continue", [this](engine::Widget*) { onContinue(); }, kPressSquash);
    onTap(
        "@Button_Restart", [this](engine::Widget*) { onRestart(); }, kPressSquash);
    onTap(
        "@Button_Home", [this](engine::Widget*) { onHome(); }, kPressSquash);
    popIn("@Panel_BG");
}

void Game_Pause::onDestroy() {
    PZPlatform::HideNative();
}

// The phone's back key on the pause dialog carries on playing.
void Game_Pause::onBackKeyClick() {
    if (!m_Done) onContinue();
}

void Game_Pause::onContinue() {
    if (m_Done) return;
    m_Done = true;
    playSound("Base_Button");
    // Taken before removeFromParent, which may release this dialog; from there on the code touches
    // nothing but this local.
    engine::RefPtr<PZSmallGameBase> owner(game());
    removeFromParent();
    if (owner) owner->_onPauseContinueClick();
}

void Game_Pause::onRestart() {
    if (m_Done) return;
    m_Done = true;
    playSound("Base_Button");
    engine::RefPtr<PZSmallGameBase> owner(game());
    removeFromParent();
    if (owner) owner->_onPauseRestartClick();
}

void Game_Pause::onHome() {
    if (m_Done) return;
    m_Done = true;
    playSound("Base_Button");
    if (PZSmallGameBase* owner = game()) owner->_onPauseHomeClick();
    Game_SelectGame::PopSmallGameScene(false);
}
