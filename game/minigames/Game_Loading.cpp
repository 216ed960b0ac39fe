#include "game/minigames/Game_Loading.h"

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/Game_SelectGame.h"

namespace {
constexpr const char* kTimerKey = "Game_Loading.bar";
}

void Game_Loading::onCreate() {
    m_Progress = 0;
    m_CreateNext = nullptr;
    // Every minigame screen draws from the shared sheet; it is in the cache from here on.
    PZGameManager::preloadPlistImage("Images/SmallGame");
    loadFormFile("SmallGame/Common/UI_Loading.csb", true);
    if (engine::Widget* panel = find("@Panel_Ani")) {
        panel->removeAllChildren();
        engine::Sprite* puppy = engine::Sprite::create();
        puppy->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
        panel->addChild(puppy);
        if (engine::Animate* run =
                PZEngineHelper::CreateAnimate("smallgame_loading_gou_huo_0%d.png", 1, 0.1f))
            puppy->runAction(engine::RepeatForever::create(run));
    }
    schedule([this](float dt) { updateProcessBar(dt); }, 0.02f, kTimerKey);
    updateProcessBar(0);
    PZPlatform::HideBanner();
}

void Game_Loading::updateProcessBar(float) {
    if (m_Done) return;
    m_Progress += 2;
    int lit = LitDots(m_Progress);
    for (int i = 1; i <= 6; ++i)
        PZEngineHelper::SetNodeVisible(find(PZStdHelp::makeString("@Image_%d", i)), i - 1 < lit);
    if (auto* bar = find<engine::LoadingBar>("@LoadingBar"))
        bar->setPercent(static_cast<float>(m_Progress > 100 ? 100 : m_Progress));
    if (m_Progress >= 100) finish();
}

void Game_Loading::finish() {
    m_Done = true;
    unschedule(kTimerKey);
    PZPlatform::HideNative();
    engine::Node* next = m_CreateNext ? m_CreateNext() : nullptr;
    // The loading screen's place is taken over; its pop is not counted.
    engine::RefPtr<engine::Node> keep(next);
    Game_SelectGame::PopSmallGameScene(true);
    if (next) {
        Game_SelectGame::PushSmallGameScene(next, false);
        return;
    }
    // The game could not be built: the player is back where the loader started, told
    // so, and an area left empty drops its sound table.
    if (!Game_SelectGame::IsAreaOpen()) Game_Config::Release();
    Game_SelectGame::ShowComingSoon();
}
