#pragma once
// Shared steps of the minigame tests: the real game booted to the hub, the tests' own
// game (Game_TestBubbles) standing in for the duck pond (hearts) and fishing (time)
// with the tables of tests/game/minigame_fixtures, a clock that follows virtual time,
// and the ways in and out of the minigame area through the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/GameSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/minigames/Game_Config.h"
#include "game/minigames/Game_Loading.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/minigames/SmallGameCatalog.h"
#include "game/tables/PZConfData.h"
#include "tests/game/Game_TestBubbles.h"
#include "tests/game/ScreensTestSupport.h"

class MinigameTest : public ScreensTest {
  protected:
    // The types the tests' own game stands in for, with the tables of
    // tests/game/minigame_fixtures. A fixture testing a real game clears both in its
    // constructor and plays the game with its own tables.
    std::vector<int> testGameTypes = {SmallGame_DaYaZi, SmallGame_DiaoYu};
    bool useTestTables = true;
    // When the test game's bubbles come by themselves; the tests mostly place their own.
    bool autoSpawn = false;

    void SetUp() override {
        for (int type : testGameTypes)
            SmallGameCatalog::SetFactory(type, [this, type]() -> engine::Node* {
                return Game_TestBubbles::create(type, autoSpawn);
            });
        // Wall-clock seconds follow the virtual frames, so a minute played is a minute.
        PZStdHelp::SetTimeSource([] {
            return kClockStart +
                   static_cast<int64_t>(engine::Director::getInstance()->getTotalTime());
        });
    }
    void TearDown() override {
        ScreensTest::TearDown();
        SmallGameCatalog::ResetFactories();
        PZStdHelp::SetTimeSource(nullptr);
    }

    // The hub for a player past the tutorial, with the test tables in front of the game's.
    HuWaiLayer* startHub(desktop::GameDriverOptions options = {}) {
        if (!bootToTitle(options)) return nullptr;
        PZGameData* game = PZGameData::getInstance();
        game->setNeedGuideEnd();
        game->setLastScene(0);
        driver->frames(2);
        if (!driver->tap("@Panel_Start")) return nullptr;
        driver->frames(2);
        if (useTestTables) {
            auto& files = engine::FileUtils::instance();
            std::vector<std::string> paths = files.searchPaths();
            paths.insert(paths.begin(),
                         std::string(WOOF_SOURCE_DIR) + "/tests/game/minigame_fixtures/");
            files.setSearchPaths(paths);
        }
        return topScreen<HuWaiLayer>();
    }

    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    engine::Scene* homeScene() const { return PZGameManager::getInstance()->getScene(); }
    // The screen of the running scene (its first child) as T, or nullptr.
    template <class T>
    T* screen() const {
        engine::Scene* scene = running();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    template <class T>
    T* childOf(engine::Node* parent) const {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    Game_TestBubbles* game() const { return screen<Game_TestBubbles>(); }

    // The loading screen fills in about a second; then the next screen runs.
    void finishLoading() {
        advanceUntil([this] { return screen<Game_Loading>() == nullptr; }, 2.0);
        driver->frames(2);
    }
    // From the hub: page 3's arcade, the loading screen, the hall.
    Game_SelectGame* openHall() {
        if (!driver->isShown("@Image_SmallGame")) driver->tap("@Button_Right");
        if (!driver->tap("@Image_SmallGame")) return nullptr;
        driver->frames(2);
        finishLoading();
        return screen<Game_SelectGame>();
    }
    // From the hall: a card, the loading screen, the game.
    template <class Game = Game_TestBubbles>
    Game* openGame(const char* card = "@Button_DaYaZi") {
        if (!driver->tap(card)) return nullptr;
        driver->frames(2);
        finishLoading();
        return screen<Game>();
    }
    // Straight from a home screen, as the guide's bubbles do.
    template <class Game = Game_TestBubbles>
    Game* openGameDirectly(int type) {
        Game_SelectGame::LoadingGame(type);
        driver->frames(2);
        finishLoading();
        return screen<Game>();
    }

    // The host's clip plays on virtual time; its answer comes from the host's own
    // thread (a real moment later) and reaches the game a frame after that.
    void finishVideo() {
        advanceUntil([this] { return !driver->session().isVideoShowing(); }, 30.0);
        driver->session().services().video().waitIdle();
        driver->frames(3);
    }

    // Exactly the home screens again: one scene, the home scene, running; nothing
    // of the area left.
    void expectBackHome() {
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
        EXPECT_EQ(running(), homeScene());
        EXPECT_EQ(Game_SelectGame::SceneNumber, 0);
        EXPECT_FALSE(Game_SelectGame::IsAreaOpen());
        EXPECT_EQ(Game_Config::Instance(), nullptr) << "the sound table goes with the area";
        EXPECT_FALSE(PZGameManager::m_ShowOnTopElsewhere);
        EXPECT_EQ(PZGameManager::getInstance()->getNodeList().size(), 1u);
        EXPECT_NE(topScreen<HuWaiLayer>(), nullptr);
    }

    // Today's progress of the tasks of one kind, and whether one of them is today's.
    int taskProgress(const std::string& type) {
        int sum = 0;
        PZConfData* conf = PZGameData::getInstance()->getConfData();
        for (int id : conf->getTaskIDs())
            if (const TaskItem* task = conf->getTask(id); task && task->TaskType == type)
                sum += task->Process;
        return sum;
    }
    bool taskIsToday(const std::string& type) {
        PZConfData* conf = PZGameData::getInstance()->getConfData();
        for (int id : conf->getTaskIDs())
            if (const TaskItem* task = conf->getTask(id); task && task->TaskType == type)
                return true;
        return false;
    }

    engine::SilentAudioBackend* audio() const {
        return dynamic_cast<engine::SilentAudioBackend*>(
            &engine::AudioEngine::instance().backend());
    }

    static constexpr int64_t kClockStart = 1800000000;  // 2027-01-15 08:00:00 UTC
};
