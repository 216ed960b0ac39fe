/*
 * Shows how a game ended and leads the player out of it. onCreate loads the form and starts the
 * two skeletons, onEntered copies the score, the best score and the new-best mark from the owning
 * game, and a timer brings the stars. Home, share and the back key all end in leave(), which acts
 * once.
 */
#include "game/minigames/Game_Result.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/host/PZPlatform.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/PZSmallGameBase.h"

void Game_Result::onCreate() {
    if (!loadFormFile("SmallGame/Common/UI_Result.csb", true)) return;
    playSound("Game_Pop_up");
    playSound("Game_Reward_Background");
    fitAroundNativeAd();
    onTap(
        "@Button_Home", [this](engine::Widget*) { leave(false); }, kPressSquash);
    onTap(
        "@Button_Share", [this](engine::Widget*) { leave(true); }, kPressSquash);
    if (engine::Widget* panel = find("@Panel_Spine")) {
        panel->setScale(1.5f);
        const engine::Size& size = panel->getContentSize();
        m_Banner = PZEngineHelper::CreateSkeleton(kBannerJson, kBannerAtlas, 1.0f);
        m_Caption = PZEngineHelper::CreateSkeleton(kCaptionJson, kCaptionAtlas, 1.0f);
        for (engine::SkeletonAnimation* skeleton : {m_Banner, m_Caption}) {
            skeleton->setPosition(size.width / 2, size.height / 2);
            panel->addChild(skeleton);
            skeleton->setAnimation(0, "chuxian", false);
            // Queued behind the first clip on the same track, so the loop starts when that clip
            // has ended.
            skeleton->addAnimation(0, "xunhuan", true);
        }
        scheduleOnce([this](float) { runStars(); }, 0.5f, "Game_Result.stars");
    }
    popIn("Panel_Dialog");
}

void Game_Result::runStars() {
    engine::Widget* panel = find("@Panel_Spine");
    if (!panel) return;
    const engine::Size& size = panel->getContentSize();
    const struct {
        const char* file;
        float x, y;
    } kStars[] = {
        {"SmallGame/Common/effect_game_shengli_right_star.plist", 1.0f, 0.5f},
        {"SmallGame/Common/effect_game_shengli_star.plist", 0.5f, 0.5f},
        {"SmallGame/Common/effect_game_shengli_left_star.plist", 0.0f, 0.5f},
    };
    // Places are fractions of the panel: on one of 600 by 400 the stars burst at (600, 200), (300,
    // 200) and (0, 200).
    for (const auto& star : kStars)
        PZEngineHelper::RunEffectAt(star.file, panel,
                                    engine::Vec2(size.width * star.x, size.height * star.y));
}

void Game_Result::onEntered() {
    PZSmallGameBase* owner = game();
    if (!owner) return;
    PZEngineHelper::SetTextString(find("@AtlasLabel_Score"), owner->getScore());
    PZEngineHelper::SetTextString(find("@AtlasLabel_MaxScore"), owner->getMaxScore());
    PZEngineHelper::SetNodeVisible(find("@Image_NewBest"), owner->isNewBest());
}

// The back key goes home, as the home button does.
void Game_Result::onBackKeyClick() {
    if (!m_Done) leave(false);
}

void Game_Result::leave(bool share) {
    if (m_Done) return;
    m_Done = true;
    playSound("Base_Button");
    if (share) PZPlatform::ShowShare();
    // The owner is told while its scene is still on the stack; the pop comes after.
    if (PZSmallGameBase* owner = game()) owner->_onResultHomeClick();
    Game_SelectGame::PopSmallGameScene(false);
    PZPlatform::HideNative();
}
