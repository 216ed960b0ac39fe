// Pictures of the rooms, the three shop dialogs and every toy scene, at the
// smallest and the tallest phone, for looking at by eye. Each capture must be
// written; the folder is WOOF_SHOTS_DIR when set (kept), else a temporary one.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/ListView.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/WoShiLayer.h"
#include "rooms_test_support.h"

namespace {

// Drives the game through its rooms, dialogs and toy scenes and saves pictures along the way, once
// per screen size. The fixture makes a folder for the size, boots to the hub and sets the gold and
// stone counts. Each test then puts the shared game data into a chosen state, opens a room, and
// alternates taps, stretches of game time and captures. State must be set before the room opens,
// and each wait decides which moment a picture catches. Few values are checked: the assertions
// mostly guard the steps that later pictures depend on.
struct Screen {
    const char* name;
    engine::Size size;
};
// The name becomes the subfolder for that size, so it must be unique and valid in a path, or one
// size would overwrite the other's pictures.
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class RoomsShotsTest : public RoomsTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        m_dir = ShotsFolder("woof_rooms_shots", m_keep);
        ASSERT_FALSE(m_dir.empty());
        m_dir /= GetParam().name;
        std::filesystem::create_directories(m_dir);
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        bootToHub(options);
        game()->stopTimer();
        setGold(1234);
        setStone(56);
    }
    // m_dir is the subfolder for one size, so its parent is removed to take the whole temporary
    // folder away. A kept folder is left alone.
    void TearDown() override {
        RoomsTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    // A failed capture is reported with its path but does not stop the test, so the remaining
    // pictures are still attempted.
    void shot(const std::string& name) {
        std::string path = (m_dir / (name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }
    void ownAllToys(int count) {
        for (size_t i = 0; i < shop()->getToyList().size(); ++i) setToyCount(int(i), count);
    }
    // Returns the position in the toy list, not the type, because counts and tile tags go by
    // position. The first match wins; -1 means no such toy.
    int toyOfType(int type) {
        for (size_t i = 0; i < shop()->getToyList().size(); ++i)
            if (shop()->getToyList()[i].Type == type) return int(i);
        return -1;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

TEST_P(RoomsShotsTest, DiningRoomAndItsFoodShop) {
    // Foods 0, 3, 6 and so on get 12 and the rest none, so the tray shows both stocked and empty
    // slots.
    for (size_t i = 0; i < shop()->getFoodList().size(); ++i) setCount(int(i), i % 3 == 0 ? 12 : 0);
    // The call takes a change, not a target: with a maximum of 100 and a current value of 70 it
    // adds -70 + 25, leaving 25.
    game()->alterHungerValue(-game()->getHungerValue() + game()->getMaxHunger() / 4);
    CanTingLayer* room = openRoom<CanTingLayer>();
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("dining");
    // Halfway through a drag the food hangs under the finger.
    engine::Widget* first = room->getListView()->getItem(0);
    ASSERT_NE(first, nullptr);
    const engine::Rect& mouth = room->getDropRect();
    driver->dragBetween(centre(first), {mouth.midX(), mouth.midY()}, 0.5);
    driver->advance(0.6);
    shot("dining_eating");
    driver->advance(3.0);
    // The next page of the tray, with the cart slot after the last food.
    ASSERT_TRUE(driver->tap("@Button_Right")) << driver->lastError();
    driver->advance(0.8);
    shot("dining_page2");

    auto* food = GetFoodDialog::create();
    ASSERT_TRUE(PZGameManager::ShowOnTop(food));
    driver->advance(0.6);
    shot("dialog_food");
    // Taken down before the next dialog goes up, so that one is not pictured over this one.
    food->removeFromParent();
    driver->advance(0.2);

    auto* gold = GetGoldDialog::create();
    ASSERT_TRUE(PZGameManager::ShowOnTop(gold));
    driver->advance(0.6);
    shot("dialog_gold");
    gold->removeFromParent();
    driver->advance(0.2);

    auto* unlock = GetUnLockItemDialog::create();
    ASSERT_TRUE(PZGameManager::ShowOnTop(unlock));
    // Filled in after it is on screen. The action passed does nothing, and the last food lends its
    // icon.
    unlock->initDialog(
        150, [] {}, shop()->getFoodList().back().IconImage);
    driver->advance(0.6);
    shot("dialog_unlock");
}

TEST_P(RoomsShotsTest, LivingRoomAndEveryToyScene) {
    ownAllToys(3);
    KeTingLayer* room = openRoom<KeTingLayer>();
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("living");
    ASSERT_TRUE(driver->tap("@Button_Dir")) << driver->lastError();
    driver->advance(0.8);
    shot("living_panel_away");
    // The second tap brings the panel back, since the toy tiles in it are tapped next.
    ASSERT_TRUE(driver->tap("@Button_Dir")) << driver->lastError();
    driver->advance(0.8);
    struct Scene {
        int type;
        const char* name;
        double first, second;  // seconds into the scene for its two pictures
    };
    const Scene scenes[] = {
        {KeTingLayer::kToyMouse, "toy_mouse", 0.5, 1.0},
        {KeTingLayer::kToyGhost, "toy_ghost", 0.5, 1.2},
        {KeTingLayer::kToyFirecracker, "toy_firecracker", 1.0, 1.9},
        {KeTingLayer::kToyLightBulb, "toy_lightbulb", 0.5, 1.5},
        {KeTingLayer::kToyDance, "toy_dance", 0.8, 1.5},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        int toy = toyOfType(scene.type);
        ASSERT_GE(toy, 0);
        engine::Widget* tile = nullptr;
        // Tiles are matched by tag, which holds the toy's position in the shop list.
        for (engine::Widget* t : room->getListView()->getItems())
            if (t->getTag() == toy) tile = t;
        ASSERT_NE(tile, nullptr);
        // Spreads positions 0 to 4 over the scroll range: toy 1 gives 25 percent, toy 4 gives 100.
        // The tile's centre is read only after this, because scrolling moves it.
        room->getListView()->jumpToPercentVertical(toy * 100.0f / 4);
        driver->frames(2);
        game()->alterMoodValue(-game()->getMoodValue() + 5);  // so the gain shows
        driver->tapAt(centre(tile));
        driver->advance(scene.first);
        shot(std::string(scene.name) + "_1");
        // Both times count from the tap, so only the difference is left to wait: 0.5 and 1.2 give
        // 0.7 more.
        driver->advance(scene.second - scene.first);
        shot(std::string(scene.name) + "_2");
        // Waits until the room accepts another action, so the next toy's tap is not lost; the 12
        // second cap keeps a stuck scene from hanging the run.
        for (double t = 0; t < 12 && !room->canNewAction(); t += 0.1) driver->advance(0.1);
        driver->advance(0.5);
    }
}

TEST_P(RoomsShotsTest, TheToyStepOfTheTutorial) {
    ASSERT_TRUE(game()->getIsNeedGuide());
    // Set before the room is created, so that it opens on the toy step; openRoom(true) leaves the
    // tutorial on.
    game()->setIsNeedGuideToy(true);
    setToyCount(0, 1);
    KeTingLayer* room = openRoom<KeTingLayer>(true);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitFor("@Button_Next", 3.0));
    shot("tutorial_toy_line");
    ASSERT_TRUE(driver->tap("@Button_Next"));
    driver->advance(0.6);
    shot("tutorial_toy_hand");
    ASSERT_TRUE(driver->tap("@Panel_Touch"));
    driver->advance(4.0);
    shot("tutorial_toy_next");
}

TEST_P(RoomsShotsTest, BedroomByDayAndByNightWithItsShop) {
    // Something owned and something locked in each group.
    const auto& groups = shop()->getBedroomList();
    // Brings item 1 of each group to exactly one owned: a count of 0 changes by 1, a count of 3 by
    // -2.
    for (size_t g = 0; g < groups.size(); ++g)
        shop()->alertBedroomItemAt(int(g), 1, 1 - groups[g].Items[1].Count);
    game()->alterStrengthValue(30 - game()->getStrengthValue());
    WoShiLayer* room = openRoom<WoShiLayer>();
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("bedroom");
    const char* names[] = {"bedroom_beds", "bedroom_caps", "bedroom_pacifiers"};
    // The limit of 3 keeps g inside names if the shop has more groups.
    for (size_t g = 0; g < groups.size() && g < 3; ++g) {
        driver->tapAt(centre(room->groupTile(int(g))));
        driver->advance(0.3);
        driver->tapAt(centre(room->itemTile(1)));  // put the owned one on
        driver->advance(0.5);
        shot(names[g]);
    }
    ASSERT_TRUE(driver->tap("@Image_TaiDeng")) << driver->lastError();
    driver->advance(0.6);
    shot("bedroom_night_potion");
    driver->advance(1.6);
    shot("bedroom_night_asleep");
    // A draw that talks soon, so the dog is still tired enough for the potion after.
    PZStdHelp::SeedRandom(7);
    // Polls in tenths of a second for the talking animation, for at most 12 seconds.
    for (double t = 0; t < 12 && DogSpine::getInstance()->getAniName() != "shuijiao_shuomenghua";
         t += 0.1)
        driver->advance(0.1);
    driver->advance(1.2);
    shot("bedroom_night_sleeptalk");
    ASSERT_TRUE(driver->tap("@Image_TiLiYaoShui")) << driver->lastError();
    driver->advance(0.3);
    shot("bedroom_potion_drunk");
    driver->advance(1.0);
    shot("bedroom_wakes_up");
    driver->advance(1.5);
    ASSERT_TRUE(driver->tap("@Button_Dir")) << driver->lastError();
    driver->advance(0.8);
    shot("bedroom_panel_away");
}

TEST_P(RoomsShotsTest, TheBedroomStepOfTheTutorial) {
    ASSERT_TRUE(game()->getIsNeedGuide());
    // The bubble opens the room here, so openRoom is not used and its clearing of the stack down
    // to the bottom screen is repeated.
    PZGameManager* manager = PZGameManager::getInstance();
    while (manager->getNodeList().size() > 1) manager->PopSceneNode();
    game()->setLastScene(GameScene_HuWai);
    // Leaves a fifth of the maximum: with 100 and a current 80, the change is 20 - 80 = -60.
    game()->alterStrengthValue(game()->getMaxStrength() / 5 - game()->getStrengthValue());
    GuideLayer::m_Instance->showDogNeed(GuideLayer::NeedSleep, true);
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    ASSERT_TRUE(waitFor("@Button_Next", 3.0));
    shot("tutorial_bedroom_line");
    ASSERT_TRUE(driver->tap("@Button_Next"));
    driver->advance(0.6);
    shot("tutorial_bedroom_hand");
    ASSERT_TRUE(driver->tap("@Panel_Touch"));
    driver->advance(2.5);
    shot("tutorial_bedroom_nap");
    ASSERT_TRUE(waitFor("@Panel_Need", 12.0));
    driver->advance(0.6);
    shot("tutorial_bedroom_toy_bubble");
}

INSTANTIATE_TEST_SUITE_P(Phones, RoomsShotsTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             // Width 640 gives Small and 1080 gives Tall. GoogleTest needs unique
                             // suffixes, so another size needs its own name here.
                             return info.param.size.width < 1000 ? std::string("Small")
                                                                 : std::string("Tall");
                         });

}  // namespace
