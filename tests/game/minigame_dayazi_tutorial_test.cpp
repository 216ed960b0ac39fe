// The tutorial's duck step end to end: after the living room's mouse the puppy asks for
// the duck pond; its bubble opens the game straight away, the new player plays it to its
// end, goes home from the result, is paid, and the tutorial goes on where it left off:
// the hurt puppy asks for medicine and that bubble opens the hospital.
#include <filesystem>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/minigames/Game_DaYaZi.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/YiYuanLayer.h"
#include "rooms_test_support.h"

namespace {

class DuckPondTutorialTest : public RoomsTest {
  protected:
    Game_DaYaZi* pond() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Game_DaYaZi*>(scene->getChildren().front());
    }
    template <class T>
    T* dialogOn(engine::Node* parent) const {
        if (parent)
            for (engine::Node* child : parent->getChildren())
                if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    template <class T>
    T* overlay() const {
        engine::Node* top = PZGameManager::getInstance()->getTopNode();
        if (!top) return nullptr;
        for (engine::Node* child : top->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    void shot(const std::string& name) {
        if (m_dir.empty()) m_dir = ShotsFolder("woof_dayazi_tutorial", m_keep);
        if (m_dir.empty()) return;
        std::filesystem::create_directories(m_dir);
        EXPECT_TRUE(driver->capture((m_dir / ("dayazi_tutorial_" + name + ".png")).string()));
    }
    void TearDown() override {
        RoomsTest::TearDown();
        if (!m_keep && !m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

TEST_F(DuckPondTutorialTest, FromTheToyThroughTheDuckPondToTheHospitalsBubble) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    bootToHub(options);
    ASSERT_TRUE(game()->getIsNeedGuide());
    // The toy step: the living room with a mouse to play with.
    game()->setIsNeedGuideToy(true);
    setToyCount(0, 1);
    KeTingLayer* living = openRoom<KeTingLayer>(true);
    ASSERT_NE(living, nullptr);
    readGuideLine("KeTing", 2);
    driver->advance(0.2);
    ASSERT_TRUE(driver->isShown("@Image_Hand"));
    driver->tapAt(handPoint());

    // After the mouse, the puppy wants the duck pond: the bubble leads straight there.
    ASSERT_TRUE(waitFor("@Panel_Need", 6.0)) << "no duck bubble after the mouse";
    ASSERT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedDuckShooting);
    shot("bubble");
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    for (double t = 0; t < 3.0 && !pond(); t += 0.1) driver->advance(0.1);
    Game_DaYaZi* duck = pond();
    ASSERT_NE(duck, nullptr) << "the bubble opens the duck pond";
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1) << "straight from the room, no hall";
    EXPECT_EQ(duck->getConfig().MinLevel, 1) << "a new player's row";
    EXPECT_EQ(duck->getHearts(), Game_DaYaZi::kMaxHearts);

    // A first try: shoot the ducks for a while, then the ducks get the better of them.
    double t = 0;
    for (; t < 40.0; t += 0.5) {
        for (engine::Sprite* target : duck->getTargets()) {
            engine::Vec2 at = duck->aimPointOf(target);
            if (duck->itemOf(target->getTag()).Score != 0 && at.x > 40 && at.x < 600 &&
                duck->canShoot()) {
                driver->tapAt(at);
                break;
            }
        }
        driver->advance(0.5);
    }
    int score = duck->getScore();
    EXPECT_GE(score, duck->getConfig().LeastFraction) << "enough for the reward";
    for (; t < 400.0 && duck->getState() == PZSmallGameBase::State_Playing; t += 0.5)
        driver->advance(0.5);
    ASSERT_EQ(duck->getState(), PZSmallGameBase::State_Result) << "the hearts ran out";
    driver->advance(1.5);
    ASSERT_NE(dialogOn<Game_Result>(duck), nullptr);
    shot("result");
    int gold = PZGameData::getInstance()->getGold();
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    driver->advance(0.3);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(),
              PZGameManager::getInstance()->getScene())
        << "back in the living room";
    EXPECT_GT(PZGameData::getInstance()->getGold(), gold) << "paid for the points";

    // The hub shows what was won; the tutorial goes on under it.
    ItemTipDialog* rewards = overlay<ItemTipDialog>();
    ASSERT_NE(rewards, nullptr);
    driver->advance(1.2);
    shot("rewards_over_the_tutorial");
    ASSERT_TRUE(driver->tap("@Button_OK")) << driver->lastError();
    driver->advance(0.6);

    // The puppy comes back hurt and asks for medicine; the bubble opens the hospital.
    ASSERT_TRUE(waitFor("@Panel_Need", 3.0)) << "no medicine bubble after the game";
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedMedicine);
    EXPECT_EQ(game()->getHealthyValue(), game()->getMaxHealthy() * 80 / 100);
    EXPECT_TRUE(DogSpine::getInstance()->isCiVisible(1));
    EXPECT_TRUE(game()->getIsNeedGuide());
    shot("medicine_bubble");
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    driver->advance(0.5);
    ASSERT_NE(topScreen<YiYuanLayer>(), nullptr) << "the medicine bubble opens the hospital";
    readGuideLine("YiYuan", 1);
}

}  // namespace
