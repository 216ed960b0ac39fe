// Pictures of the dressing room at the smallest and the tallest phone, for looking at by
// eye: each group's shelf with prices, locks and the tick on what is worn, the dog in a
// full outfit giggling in its sparkles, the unlock offer and the gold exchange over the
// room. Each capture must be written; the folder is WOOF_SHOTS_DIR when set (kept), else a
// temporary one of its own.
#include <filesystem>
#include <string>

#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/screens/HuWaiLayer.h"
#include "rooms_dressing_support.h"

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class DressingShotsTest : public DressingTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        m_dir = ShotsFolder("woof_dressing_shots", m_keep);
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
    void TearDown() override {
        DressingTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    void shot(const std::string& name) {
        std::string path = (m_dir / (name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

TEST_P(DressingShotsTest, EachGroupTheOutfitAndTheShopDialogs) {
    levelUpTo(4);
    // Something owned in every group, so each shelf shows a tick, prices and locks.
    int hats = groupOf(HuanYiJianLayer::kKindHat);
    int clothes = groupOf(HuanYiJianLayer::kKindClothes);
    int shoes = groupOf(HuanYiJianLayer::kKindShoes);
    ASSERT_GE(hats, 0);
    ASSERT_GE(clothes, 0);
    ASSERT_GE(shoes, 0);
    own(hats, 0);
    own(clothes, 1);
    own(shoes, 1);
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("dressing");

    // The straw hat on: the dog giggles in its sparkles.
    ASSERT_NO_FATAL_FAILURE(tapItem(room, 0));
    driver->advance(0.35);
    shot("dressing_hat_on");
    driver->advance(2.0);

    ASSERT_NO_FATAL_FAILURE(tapGroup(room, clothes));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, 1));
    driver->advance(2.0);
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, shoes));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, 1));
    driver->advance(0.5);
    shot("dressing_shoes");
    driver->advance(2.0);
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, clothes));
    room->getListView()->jumpToRight();
    driver->advance(0.5);
    shot("dressing_clothes_end");

    // A piece above the player's level: the unlock offer.
    int locked = -1;
    for (int j = 0; j < itemCount(clothes) && locked < 0; ++j)
        if (item(clothes, j).Level_limit > game()->getLevel() && item(clothes, j).CoinType == 2)
            locked = j;
    ASSERT_GE(locked, 0);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, locked));
    driver->advance(0.5);
    ASSERT_NE(topDialog<GetUnLockItemDialog>(), nullptr);
    shot("dressing_unlock_offer");
    ASSERT_TRUE(driver->tap("@Button_No"));
    driver->advance(0.5);

    // Short of gold: the gold exchange over the room.
    setGold(0);
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, hats));
    int affordable = firstItem(hats, false, game()->getLevel());
    ASSERT_GE(affordable, 0);
    own(hats, affordable, 0);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, affordable));
    driver->advance(0.5);
    ASSERT_NE(topDialog<GetGoldDialog>(), nullptr);
    shot("dressing_gold_exchange");
}

// The dog in every hat, top and pair of shoes of the catalogue, in the room.
TEST_P(DressingShotsTest, EveryPieceOnTheDogInTheRoom) {
    levelUpTo(30);
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    for (int kind :
         {HuanYiJianLayer::kKindHat, HuanYiJianLayer::kKindClothes, HuanYiJianLayer::kKindShoes}) {
        int group = groupOf(kind);
        ASSERT_GE(group, 0);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, group));
        for (int j = 0; j < itemCount(group); ++j) {
            own(group, j);
            ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
            driver->advance(1.0);
            shot("piece_" + std::to_string(kind) + "_" + std::to_string(j + 1));
        }
    }
    // Short of gems for the golden shoes: the price shakes and the game says why.
    int shoes = groupOf(HuanYiJianLayer::kKindShoes);
    int golden = firstItem(shoes, true);
    ASSERT_GE(golden, 0);
    own(shoes, golden, 0);
    setStone(0);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, golden));
    driver->advance(0.1);
    shot("short_of_gems");
    driver->advance(3.0);

    // The tallest hat in the other rooms, and in the minigame hall, where the dog pops up
    // in its outfit.
    ASSERT_TRUE(driver->tap("@Button_Close")) << "the notice: " << driver->lastError();
    driver->advance(0.5);
    int hats = groupOf(HuanYiJianLayer::kKindHat);
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, hats));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, 4));
    driver->advance(2.0);
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    driver->advance(0.5);
    for (int scene : {GameScene_KeTing, GameScene_CanTing, GameScene_WeiShengJian3}) {
        HuWaiLayer::m_Instance->gotoGameScene(scene);
        driver->advance(1.5);
        shot("outfit_in_scene_" + std::to_string(scene));
        ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
        driver->advance(0.5);
    }
    if (!driver->isShown("@Image_SmallGame")) driver->tap("@Button_Right");
    ASSERT_TRUE(driver->tap("@Image_SmallGame")) << driver->lastError();
    driver->advance(4.0);
    shot("minigame_hall_popup");
    driver->advance(4.0);
    shot("minigame_hall");
}

INSTANTIATE_TEST_SUITE_P(Phones, DressingShotsTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name[0] == '6' ? "Small" : "Tall");
                         });

}  // namespace
