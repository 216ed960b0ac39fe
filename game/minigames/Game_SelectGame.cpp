#include "game/minigames/Game_SelectGame.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/Game_Loading.h"
#include "game/minigames/SmallGameCatalog.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/SmallGameResult.h"

int Game_SelectGame::SceneNumber = 0;
std::vector<engine::RefPtr<engine::Scene>> Game_SelectGame::m_Scenes;

namespace {

constexpr int kNoticeZ = 2000;

// The cards of the hall and the game each opens.
const struct {
    const char* name;
    int type;
} kCards[] = {
    {"@Button_DaYaZi", SmallGame_DaYaZi},         {"@Button_DiaoYu", SmallGame_DiaoYu},
    {"@Button_JieShuiGuo", SmallGame_JieShuiGuo}, {"@Button_QianShuiTing", SmallGame_QianShuiTing},
    {"@Button_TaiKong", SmallGame_TaiKong},
};

// The marks the rooms put on the dog; the hall always shows a clean, unhurt dog.
void hideMarks(engine::SkeletonAnimation* dog) {
    const struct {
        const char* format;
        int count;
    } kMarks[] = {{"ci_%02d", 4}, {"shangkou_%02d", 3}, {"shangba_%02d", 4}, {"wugou_%02d", 5}};
    for (const auto& mark : kMarks)
        for (int i = 1; i <= mark.count; ++i)
            dog->setSlotVisible(PZStdHelp::makeString(mark.format, i), false);
}

}  // namespace

// ---------------------------------------------------------------- the area

bool Game_SelectGame::LoadingGame(int smallGameType) {
    if (!SmallGameCatalog::HasGame(smallGameType)) {
        // A game that does not exist yet: say so where the player is, at once,
        // rather than fill a loading bar that leads nowhere.
        ShowComingSoon();
        return false;
    }
    Game_Config::getInstance();
    PZPlatform::HideBanner();
    Game_Loading* loading = Game_Loading::create();
    if (!loading) {
        if (!IsAreaOpen()) Game_Config::Release();
        return false;
    }
    loading->setCreateNextNode([smallGameType] { return SmallGameCatalog::Create(smallGameType); });
    PushSmallGameScene(loading, true);
    return true;
}

void Game_SelectGame::PushSmallGameScene(engine::Node* node, bool uncounted) {
    if (!node) return;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return;
    node->setPosition(engine::Vec2(0, 0));
    scene->addChild(node);
    engine::Director::getInstance()->pushScene(scene);
    // While the area covers the home screens, dialogs shown "on top" come here.
    if (m_Scenes.empty()) PZGameManager::m_ShowOnTopElsewhere = ShowNotice;
    m_Scenes.emplace_back(scene);
    if (!uncounted) ++SceneNumber;
}

void Game_SelectGame::PopSmallGameScene(bool uncounted) {
    // Only our own scenes are popped: a stray second pop never takes the home away.
    if (m_Scenes.empty()) return;
    PZAudioHelp::StopAllEffect();
    engine::Director::getInstance()->popScene();
    m_Scenes.pop_back();
    if (m_Scenes.empty()) PZGameManager::m_ShowOnTopElsewhere = nullptr;
    if (uncounted) return;
    if (SceneNumber > 0) --SceneNumber;
    if (SceneNumber == 0) {
        PZNotificationCenter::getInstance()->post(Notify::ExitFromSmallGame);
        Game_Config::Release();
    } else {
        Game_Config::Play("Game_Hall");
    }
}

bool Game_SelectGame::ShowNotice(engine::Node* dialog) {
    if (!dialog) return false;
    if (engine::Scene* scene = GetTopScene()) {
        scene->addChild(dialog, kNoticeZ);
        return true;
    }
    // Not through ShowOnTop's detour: the area is closed, the overlay takes it.
    engine::Node* top =
        PZGameManager::Instance() ? PZGameManager::Instance()->getTopNode() : nullptr;
    if (!top) return false;
    top->addChild(dialog);
    return true;
}

void Game_SelectGame::ShowComingSoon() {
    ShowNotice(ScreenLinks::CreateComingSoonDialog());
}

void Game_SelectGame::ResetArea() {
    m_Scenes.clear();
    PZGameManager::m_ShowOnTopElsewhere = nullptr;
    SceneNumber = 0;
    Game_Config::Release();
}

// ---------------------------------------------------------------- the hall

void Game_SelectGame::onCreate() {
    loadFormFile("SmallGame/SelectGame/UI_GameSelect.csb", true);
    for (const auto& card : kCards) {
        int type = card.type;
        onTap(
            card.name, [this, type](engine::Widget*) { openGame(type); }, kPressSquash);
    }
    onTap(
        "@Button_Close",
        [this](engine::Widget*) {
            Game_Config::Play("Base_Button");
            close();
        },
        kPressSquash);
    Game_Config::Play("Game_Hall");
    scheduleOnce([this](float) { addDogSpine(); }, 1.0f, "Game_SelectGame.dog");
    PZPlatform::HideBanner();
}

void Game_SelectGame::addDogSpine() {
    engine::Widget* panel = find("@Panel_Dog");
    if (!panel) return;
    if (m_Dog) m_Dog->removeFromParent();
    m_Dog = PZEngineHelper::CreateSkeleton("Spine/Dog/dog.json", "Spine/Dog/dog.atlas", 1.0f);
    panel->addChild(m_Dog);
    hideMarks(m_Dog);
    // The hall's own dog wears what the dressing room put on.
    DogSpine::DressFromSave(m_Dog);
    m_IntroPhase = 0;
    float middle = panel->getContentSize().width * 0.5f;
    m_Dog->setPosition(middle - 250, -300);
    m_Dog->setAnimation(0, "xuanguan01", false);
    m_Dog->setCompleteListener([this](engine::TrackEntry*, int) { onDogComplete(); });
}

void Game_SelectGame::onDogComplete() {
    engine::Widget* panel = find("@Panel_Dog");
    if (!panel || !m_Dog) return;
    float middle = panel->getContentSize().width * 0.5f;
    if (m_IntroPhase == 0) {
        // Peeked in from the left; now from the right.
        m_IntroPhase = 1;
        m_Dog->setPosition(middle + 250, -300);
        m_Dog->setAnimation(0, "xuanguan02", false);
        return;
    }
    // Then it drops into the middle of the stage and stays.
    m_Dog->setCompleteListener(nullptr);
    m_Dog->setPosition(middle, 500);
    m_Dog->runAction(
        engine::EaseBackOut::create(engine::MoveBy::create(0.6f, engine::Vec2(0, -500))));
    m_Dog->setAnimation(0, "stand", true);
}

void Game_SelectGame::openGame(int smallGameType) {
    Game_Config::Play("Base_Button");
    // One card at a time: a second tap before the loading screen shows would stack a
    // second game.
    if (m_Opening || m_Leaving) return;
    m_Opening = LoadingGame(smallGameType);
}

void Game_SelectGame::onEntered() {
    m_Opening = false;
}

void Game_SelectGame::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    // Whether a notice covered the hall is decided when the key goes up: the notice
    // closes itself on the same key, and must not take the hall with it.
    engine::Scene* scene = getScene();
    m_NoticeAtKey = scene && scene->getChildrenCount() > 1;
    PZUILayer::onKeyReleased(key, event);
}

void Game_SelectGame::onBackKeyClick() {
    if (m_NoticeAtKey || m_Opening) return;
    close();
}

void Game_SelectGame::close() {
    // A second tap or back press before the pop has taken effect must not pop the
    // scene under the hall.
    if (m_Leaving) return;
    m_Leaving = true;
    PopSmallGameScene(false);
}
