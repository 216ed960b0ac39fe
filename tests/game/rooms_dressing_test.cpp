// The dressing room end to end: the group tiles and their shelves, buying a piece puts it
// on at once and "DressUp" counts once a visit, owned pieces go on and come off, short of
// gold the exchange opens and short of gems the price shakes and the hub is told, locked
// pieces are offered for their gem price and worn once paid, the badges follow counts and
// level-ups, what is worn stays on through the other rooms (the bedroom's sleep cap and
// the hospital's and the bath's undressing put it back, the minigame hall's dog wears it
// too) and through a restart of the game.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZNotifications.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/WeiShengJianLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/screens/YiYuanLayer.h"
#include "rooms_dressing_support.h"

namespace {

using Kind = int;
constexpr Kind kHat = HuanYiJianLayer::kKindHat;
constexpr Kind kClothes = HuanYiJianLayer::kKindClothes;
constexpr Kind kShoes = HuanYiJianLayer::kKindShoes;

class DressingRoomTest : public DressingTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();
    }

    int effectsPlayed(const std::string& file) {
        auto* audio =
            dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioEngine::instance().backend());
        if (!audio) return -1;
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.op == "playEffect" && call.path.size() >= file.size() &&
                call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
                ++count;
        return count;
    }

    // Whether the dog wears the piece, on every slot of its kind; with `worn` false, whether
    // those slots show nothing.
    bool dogWears(Kind kind, const FashionItem& piece, bool worn = true) {
        auto frame = [worn](const std::string& name) { return worn ? name : std::string(); };
        switch (kind) {
            case kHat:
                return wears(DogNames::kMaoZiSlot, frame(piece.SpineSkinFileName1));
            case kClothes:
                return wears(DogNames::kYiFuSlot, frame(piece.SpineSkinFileName1));
            default: {
                // Standing now: the front pair on the feet, the soles' pair waiting on its
                // slots (shown when the dog sits).
                bool feet = wears(DogNames::kXieZi1Left, frame(piece.SpineSkinFileName1)) &&
                            wears(DogNames::kXieZi1Right, frame(piece.SpineSkinFileName1));
                engine::Slot* sole = node()->findSlot(DogNames::kXieZi2Left);
                bool soles = sole && (worn ? sole->attachment != nullptr : !sole->attachment);
                return feet && soles;
            }
        }
    }
    // The names the pet state keeps for a kind.
    std::vector<std::string> saved(Kind kind) {
        switch (kind) {
            case kHat:
                return {game()->getMaoZiFileName()};
            case kClothes:
                return {game()->getYiFuFileName()};
            default:
                return {game()->getXieZi1FileName(), game()->getXieZi2FileName()};
        }
    }
    std::vector<std::string> namesOf(Kind kind, const FashionItem& piece) {
        if (kind == kShoes) return {piece.SpineSkinFileName1, piece.SpineSkinFileName2};
        return {piece.SpineSkinFileName1};
    }

    // Today's "DressUp" task is one with room for two visits, as a later level draws.
    void dressUpTaskToday() {
        PZConfData* conf = game()->getConfData();
        std::vector<int>& today = conf->getTaskIDs();
        std::erase_if(today, [conf](int id) {
            const TaskItem* task = conf->getTask(id);
            return task && task->TaskType == "DressUp";
        });
        for (int id = 1; id < 100; ++id)
            if (const TaskItem* task = conf->getTask(id);
                task && task->TaskType == "DressUp" && task->TaskMax >= 2) {
                today.push_back(id);
                break;
            }
        ASSERT_TRUE(taskIsToday("DressUp"));
    }

    // Listens for the hub's plain tips while it lives.
    struct TipLog {
        TipLog() {
            engine::NotificationCenter::getInstance()->addObserver(
                this, Notify::DialogTip.name, [this](const engine::Notification& n) {
                    if (auto* tip = dynamic_cast<engine::Node*>(n.object))
                        tags.push_back(tip->getTag());
                });
        }
        ~TipLog() {
            engine::NotificationCenter::getInstance()->removeObserver(this, Notify::DialogTip.name);
        }
        std::vector<int> tags;
    };
};

TEST_F(DressingRoomTest, TheGroupTilesEachShowTheirShelfAndTheChosenOneIsNotRebuilt) {
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    const auto& groups = shop()->getFashionList();
    ASSERT_EQ(groups.size(), 3u) << "hats, clothes and shoes";
    for (size_t g = 0; g < groups.size(); ++g) {
        engine::Widget* tile = room->groupTile(int(g));
        ASSERT_NE(tile, nullptr) << g;
        EXPECT_TRUE(tile->isVisible());
    }
    // The tiles stand in one row, evenly spaced, left to right in catalogue order.
    float step = centre(room->groupTile(1)).x - centre(room->groupTile(0)).x;
    EXPECT_GT(step, 100.0f);
    EXPECT_NEAR(centre(room->groupTile(2)).x - centre(room->groupTile(1)).x, step, 1.5f);
    EXPECT_FLOAT_EQ(centre(room->groupTile(2)).y, centre(room->groupTile(0)).y);

    // The first group is chosen, and the shelf holds its pieces in catalogue order.
    EXPECT_EQ(room->getSelectedGroup(), 0);
    for (int g : {1, 2, 0}) {
        SCOPED_TRACE(g);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));
        EXPECT_EQ(room->getSelectedGroup(), g);
        const auto& items = room->getListView()->getItems();
        ASSERT_EQ(int(items.size()), itemCount(g));
        for (int j = 0; j < itemCount(g); ++j) {
            EXPECT_EQ(items[size_t(j)]->getTag(), j);
            EXPECT_EQ(PZEngineHelper::GetTextString(
                          engine::seekWidgetByName(items[size_t(j)], "AtlasLabel_Coin")),
                      std::to_string(item(g, j).CoinValue));
            EXPECT_EQ(PZEngineHelper::GetTextString(
                          engine::seekWidgetByName(items[size_t(j)], "AtlasLabel_Level")),
                      std::to_string(item(g, j).Level_limit));
        }
    }

    // The chosen group's tile again: the shelf is the same one (not rebuilt), and the tap
    // still answers with its sound and slides the shelf back to its first piece.
    engine::Widget* first = room->getListView()->getItem(0);
    room->getListView()->jumpToRight();
    int sounds = effectsPlayed("Sound/Base_Button.ogg");
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, 0));
    driver->advance(0.5);
    EXPECT_EQ(room->getListView()->getItem(0), first);
    EXPECT_EQ(effectsPlayed("Sound/Base_Button.ogg"), sounds + 1);
    EXPECT_NEAR(room->getListView()->getScrolledPercentHorizontal(), 0.0f, 1.0f);
}

TEST_F(DressingRoomTest, BuyingAPieceWearsItAtOnceAndDressUpCountsOncePerVisit) {
    ASSERT_NO_FATAL_FAILURE(dressUpTaskToday());
    int before = taskProgress("DressUp");
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    bool first = true;
    for (Kind kind : {kHat, kClothes, kShoes}) {
        SCOPED_TRACE(kind);
        int g = groupOf(kind);
        ASSERT_GE(g, 0);
        int j = firstItem(g, false);
        ASSERT_GE(j, 0);
        levelUpTo(item(g, j).Level_limit);
        setGold(item(g, j).CoinValue + 7);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));
        int putOn = effectsPlayed("Sound/Fashion_PutOn.ogg");
        ASSERT_NO_FATAL_FAILURE(tapItem(room, j));

        EXPECT_EQ(item(g, j).Count, 1);
        EXPECT_EQ(game()->getGold(), 7) << "the price is paid once";
        EXPECT_TRUE(dogWears(kind, item(g, j))) << "a bought piece goes on at once";
        EXPECT_EQ(saved(kind), namesOf(kind, item(g, j)));
        EXPECT_EQ(dog()->getAniName(), "xiao01") << "the dog giggles";
        EXPECT_EQ(effectsPlayed("Sound/Fashion_PutOn.ogg"), putOn + 1);
        EXPECT_TRUE(badge(room, j, "Image_Worn"));
        EXPECT_FALSE(badge(room, j, "Panel_Coin"));
        EXPECT_FALSE(badge(room, j, "Panel_Lock"));
        EXPECT_TRUE(room->isDressCredited());
        EXPECT_EQ(taskProgress("DressUp"), before + 1)
            << (first ? "the first piece counts" : "once per visit");
        first = false;
        driver->advance(2.0);
    }

    // A new visit counts once more.
    room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->isDressCredited());
    int g = groupOf(kHat);
    int other = -1;
    for (int j = 0; j < itemCount(g) && other < 0; ++j)
        if (item(g, j).Count == 0) other = j;
    ASSERT_GE(other, 0);
    own(g, other);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, other));
    EXPECT_TRUE(dogWears(kHat, item(g, other)));
    EXPECT_EQ(taskProgress("DressUp"), before + 2);
}

TEST_F(DressingRoomTest, AnOwnedPieceGoesOnAndATapOnWhatIsWornTakesItOff) {
    for (Kind kind : {kHat, kClothes, kShoes}) {
        SCOPED_TRACE(kind);
        int g = groupOf(kind);
        ASSERT_GE(g, 0);
        ASSERT_GE(itemCount(g), 2);
        own(g, 0);
        own(g, 1);
        setGold(0);  // owned pieces cost nothing more
        HuanYiJianLayer* room = open();
        ASSERT_NE(room, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));

        ASSERT_NO_FATAL_FAILURE(tapItem(room, 0));
        EXPECT_TRUE(dogWears(kind, item(g, 0)));
        ASSERT_NO_FATAL_FAILURE(tapItem(room, 1));
        EXPECT_TRUE(dogWears(kind, item(g, 1))) << "one piece of a kind at a time";
        EXPECT_EQ(saved(kind), namesOf(kind, item(g, 1)));
        EXPECT_FALSE(badge(room, 0, "Image_Worn"));
        EXPECT_TRUE(badge(room, 1, "Image_Worn"));

        // The worn piece again: it comes off, with a shake of the head and a whoosh.
        int whoosh = effectsPlayed("Sound/Fashion_TakeOff.ogg");
        ASSERT_NO_FATAL_FAILURE(tapItem(room, 1));
        EXPECT_TRUE(dogWears(kind, item(g, 1), false));
        EXPECT_EQ(saved(kind), std::vector<std::string>(kind == kShoes ? 2 : 1, ""));
        EXPECT_EQ(dog()->getAniName(), "yaotou_buchi");
        EXPECT_EQ(effectsPlayed("Sound/Fashion_TakeOff.ogg"), whoosh + 1);
        EXPECT_FALSE(badge(room, 1, "Image_Worn"));
        EXPECT_EQ(item(g, 1).Count, 1) << "taken off, still owned";
        EXPECT_EQ(game()->getGold(), 0);
    }
}

TEST_F(DressingRoomTest, ShortOfGoldOpensTheGoldExchangeAndChangesNothing) {
    int g = groupOf(kHat);
    int j = firstItem(g, false, 1);
    ASSERT_GE(j, 0);
    setGold(item(g, j).CoinValue - 1);
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
    EXPECT_NE(topDialog<GetGoldDialog>(), nullptr);
    EXPECT_EQ(item(g, j).Count, 0);
    EXPECT_EQ(game()->getGold(), item(g, j).CoinValue - 1);
    EXPECT_TRUE(dogWears(kHat, item(g, j), false));
    EXPECT_EQ(game()->getMaoZiFileName(), "");
    EXPECT_FALSE(room->isDressCredited());
    EXPECT_TRUE(badge(room, j, "Panel_Coin")) << "still for sale";
}

TEST_F(DressingRoomTest, ShortOfGemsThePriceShakesASoundPlaysAndTheHubIsTold) {
    int g = groupOf(kHat);
    int j = firstItem(g, true);
    ASSERT_GE(j, 0) << "the hats have a gem-priced one";
    levelUpTo(item(g, j).Level_limit);
    setStone(item(g, j).CoinValue - 1);
    setGold(100000);  // gold does not pay for it
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    int denied = effectsPlayed("Sound/Base_Denied.ogg");
    TipLog tips;
    ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
    EXPECT_EQ(tips.tags, std::vector<int>{2}) << "\"You need more gems.\"";
    EXPECT_EQ(effectsPlayed("Sound/Base_Denied.ogg"), denied + 1);
    engine::Node* price = engine::seekWidgetByName(room->itemTile(j), "Panel_Coin");
    ASSERT_NE(price, nullptr);
    EXPECT_GT(price->getNumberOfRunningActions(), 0u) << "the price tag shakes";
    EXPECT_EQ(topDialog<GetGoldDialog>(), nullptr) << "gold cannot help";
    EXPECT_EQ(item(g, j).Count, 0);
    EXPECT_EQ(game()->getStone(), item(g, j).CoinValue - 1);
    EXPECT_EQ(game()->getGold(), 100000);
    driver->advance(0.5);
    EXPECT_FLOAT_EQ(price->getRotation(), 0.0f) << "and stops shaking straight";
    ASSERT_TRUE(driver->tap("@Button_Close")) << "the notice: " << driver->lastError();
    driver->advance(0.5);

    // With the gems it is bought and worn.
    setStone(item(g, j).CoinValue);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
    EXPECT_EQ(game()->getStone(), 0);
    EXPECT_TRUE(dogWears(kHat, item(g, j)));
}

TEST_F(DressingRoomTest, ALockedPieceIsOfferedForItsGemPriceAndWornOncePaid) {
    struct Case {
        Kind kind;
        bool gems;  // a gem-priced piece, or a gold one
    };
    for (const Case& c : {Case{kClothes, false}, Case{kHat, true}}) {
        SCOPED_TRACE(c.kind);
        int g = groupOf(c.kind);
        int j = -1;
        for (int k = 0; k < itemCount(g) && j < 0; ++k)
            if ((item(g, k).CoinType == 1) == c.gems && item(g, k).Level_limit > game()->getLevel())
                j = k;
        ASSERT_GE(j, 0);
        const FashionItem& piece = item(g, j);
        // One gem per ten gold of a gold price (rounded up); a gem price is asked as it is.
        int gems = c.gems ? piece.CoinValue : (piece.CoinValue + 9) / 10;
        HuanYiJianLayer* room = open();
        ASSERT_NE(room, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));
        EXPECT_TRUE(badge(room, j, "Panel_Lock"));
        EXPECT_FALSE(badge(room, j, "Panel_Coin"));

        // No: nothing changes.
        setStone(gems);
        ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
        GetUnLockItemDialog* offer = topDialog<GetUnLockItemDialog>();
        ASSERT_NE(offer, nullptr) << "a locked piece offers its unlock";
        EXPECT_EQ(offer->getStonePrice(), gems);
        ASSERT_TRUE(driver->tap("@Button_No"));
        driver->advance(0.5);
        EXPECT_EQ(topDialog<GetUnLockItemDialog>(), nullptr);
        EXPECT_EQ(piece.Count, 0);
        EXPECT_EQ(game()->getStone(), gems);

        // Too few gems on "yes": the offer stays, its price shakes and a soft sound says no.
        setStone(gems - 1);
        ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
        offer = topDialog<GetUnLockItemDialog>();
        ASSERT_NE(offer, nullptr);
        driver->advance(0.4);
        int denied = effectsPlayed("Sound/Base_Denied.ogg");
        ASSERT_TRUE(driver->tap("@Button_Yes"));
        driver->frames(2);
        EXPECT_EQ(effectsPlayed("Sound/Base_Denied.ogg"), denied + 1);
        engine::Widget* stones = offer->find("@AtlasLabel_Stone");
        ASSERT_NE(stones, nullptr);
        EXPECT_GT(stones->getNumberOfRunningActions(), 0u) << "the gem price shakes";
        EXPECT_NE(topDialog<GetUnLockItemDialog>(), nullptr);
        EXPECT_EQ(piece.Count, 0);
        EXPECT_EQ(game()->getStone(), gems - 1);
        driver->advance(0.5);

        // Enough: paid, owned and on the dog.
        setStone(gems);
        ASSERT_TRUE(driver->tap("@Button_Yes"));
        driver->advance(0.5);
        EXPECT_EQ(game()->getStone(), 0);
        EXPECT_EQ(piece.Count, 1);
        EXPECT_TRUE(dogWears(c.kind, piece));
        EXPECT_EQ(saved(c.kind), namesOf(c.kind, piece));
        EXPECT_TRUE(badge(room, j, "Image_Worn"));
        EXPECT_FALSE(badge(room, j, "Panel_Lock"));
    }
}

TEST(DressingRules, TheUnlockOfferAsksAGemPieceItsOwnPriceAndSaturates) {
    struct Case {
        int coinType, coinValue, offered, gems;
    };
    // Gold prices go as they are (one gem per ten gold, rounded up); a gem price is given
    // as ten gold a gem, so the offer asks the piece's own gem price.
    const Case cases[] = {{2, 80, 80, 8},
                          {2, 95, 95, 10},
                          {1, 15, 150, 15},
                          {1, 25, 250, 25},
                          {1, 2147483647, 2147483647, 214748365}};
    for (const Case& c : cases) {
        FashionItem piece;
        piece.CoinType = c.coinType;
        piece.CoinValue = c.coinValue;
        EXPECT_EQ(HuanYiJianLayer::UnlockPriceOf(piece), c.offered) << c.coinValue;
        EXPECT_EQ(GetUnLockItemDialog::GemPriceFor(HuanYiJianLayer::UnlockPriceOf(piece)), c.gems)
            << c.coinValue;
    }
}

TEST_F(DressingRoomTest, BadgesFollowCountsAndLevelUpsWhileTheRoomIsOpen) {
    int g = groupOf(kShoes);
    // The first piece one level up.
    int j = -1;
    for (int k = 0; k < itemCount(g) && j < 0; ++k)
        if (item(g, k).Level_limit > game()->getLevel()) j = k;
    ASSERT_GE(j, 0);
    levelUpTo(item(g, j).Level_limit - 1);
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));
    EXPECT_TRUE(badge(room, j, "Panel_Lock"));
    EXPECT_FALSE(badge(room, j, "Panel_Coin"));
    engine::Widget* tile = room->itemTile(j);

    // The level the piece waits for: the lock goes, the price shows.
    levelUpTo(item(g, j).Level_limit);
    driver->frames(2);
    EXPECT_EQ(room->itemTile(j), tile) << "the shelf is updated, not rebuilt";
    EXPECT_FALSE(badge(room, j, "Panel_Lock"));
    EXPECT_TRUE(badge(room, j, "Panel_Coin"));

    // Given from elsewhere (a reward): owned, no price, no lock; taken away: for sale again.
    shop()->alertFashionItemAt(g, j, 1);
    EXPECT_FALSE(badge(room, j, "Panel_Lock"));
    EXPECT_FALSE(badge(room, j, "Panel_Coin"));
    shop()->alertFashionItemAt(g, j, -1);
    EXPECT_TRUE(badge(room, j, "Panel_Coin"));
    // A change in another group leaves this shelf alone.
    int hats = groupOf(kHat);
    shop()->alertFashionItemAt(hats, j, 1);
    EXPECT_TRUE(badge(room, j, "Panel_Coin"));
}

TEST_F(DressingRoomTest, WhatIsWornStaysOnEverywhereAndComesBackAfterBedHospitalAndBath) {
    levelUpTo(30);
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    std::vector<std::pair<Kind, int>> outfit;
    for (Kind kind : {kHat, kClothes, kShoes}) {
        int g = groupOf(kind);
        int j = itemCount(g) - 1;
        own(g, j);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));
        ASSERT_NO_FATAL_FAILURE(tapItem(room, j));
        outfit.push_back({kind, j});
    }
    auto allOn = [&](const char* where) {
        for (auto [kind, j] : outfit)
            EXPECT_TRUE(dogWears(kind, item(groupOf(kind), j))) << where << ", kind " << kind;
    };
    allOn("in the room");

    // Home, and into the other rooms from the hub's windows.
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    driver->advance(0.5);
    allOn("back home");
    HuWaiLayer::m_Instance->gotoGameScene(GameScene_CanTing);
    driver->advance(0.5);
    allOn("in the dining room");
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);

    // The bedroom takes the hat off for the night and gives it back on the way out.
    HuWaiLayer::m_Instance->gotoGameScene(GameScene_WoShi);
    driver->advance(0.5);
    ASSERT_NE(topScreen<WoShiLayer>(), nullptr);
    EXPECT_TRUE(wears(DogNames::kMaoZiSlot, "")) << "no everyday hat in bed";
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);
    allOn("after the bedroom");

    // The hospital treats the dog bare and dresses it again.
    HuWaiLayer::m_Instance->gotoGameScene(GameScene_YiYuan);
    driver->advance(0.5);
    ASSERT_NE(topScreen<YiYuanLayer>(), nullptr);
    EXPECT_TRUE(wears(DogNames::kMaoZiSlot, ""));
    EXPECT_TRUE(wears(DogNames::kYiFuSlot, ""));
    EXPECT_TRUE(wears(DogNames::kXieZi1Left, ""));
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);
    allOn("after the hospital");

    // The bath takes everything off, and the way out puts it back.
    HuWaiLayer::m_Instance->gotoGameScene(GameScene_WeiShengJian2);
    driver->advance(0.5);
    ASSERT_NE(topScreen<WeiShengJianLayer>(), nullptr);
    EXPECT_TRUE(wears(DogNames::kMaoZiSlot, ""));
    EXPECT_TRUE(wears(DogNames::kYiFuSlot, ""));
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->advance(0.5);
    allOn("after the bath");

    // The minigame hall's own dog wears it too.
    if (!driver->isShown("@Image_SmallGame")) driver->tap("@Button_Right");
    ASSERT_TRUE(driver->tap("@Image_SmallGame")) << driver->lastError();
    Game_SelectGame* hall = nullptr;
    for (int f = 0; f < 600 && !(hall && hall->getDog()); ++f) {
        driver->frames(1);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        hall = scene && !scene->getChildren().empty()
                   ? dynamic_cast<Game_SelectGame*>(scene->getChildren().front())
                   : nullptr;
    }
    ASSERT_TRUE(hall && hall->getDog()) << "the hall and its dog";
    for (auto [kind, j] : outfit) {
        const FashionItem& piece = item(groupOf(kind), j);
        const char* slot = kind == kHat       ? DogNames::kMaoZiSlot
                           : kind == kClothes ? DogNames::kYiFuSlot
                                              : DogNames::kXieZi1Left;
        engine::Slot* s = hall->getDog()->findSlot(slot);
        ASSERT_NE(s, nullptr) << slot;
        EXPECT_TRUE(s->visible && s->attachment) << "the hall's dog wears " << piece.IconImage;
    }
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);

    // In the dressing room again, the ticks are on what is worn.
    room = open();
    ASSERT_NE(room, nullptr);
    for (auto [kind, j] : outfit) {
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, groupOf(kind)));
        EXPECT_TRUE(badge(room, j, "Image_Worn")) << kind;
    }
}

TEST_F(DressingRoomTest, TheDogAnswersTapsOnItsHeadAndBody) {
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->advance(0.5);
    engine::Widget* panel = driver->find("@Panel_Dog");
    ASSERT_NE(panel, nullptr);
    engine::Rect box = PZEngineHelper::GetNodeWordRect(panel);
    driver->tapAt({box.midX(), box.minY() + box.size.height * 0.8f});
    driver->frames(2);
    EXPECT_NE(dog()->getAniName(), dog()->getDefaultAniName()) << "a tap on the head answers";
    driver->advance(3.0);
    driver->tapAt({box.midX(), box.minY() + box.size.height * 0.25f});
    driver->frames(2);
    EXPECT_NE(dog()->getAniName(), dog()->getDefaultAniName()) << "and one on the body";
}

// An outfit chosen here is still worn when the game starts again: on the dog the hub
// makes, and in the dressing room with its ticks.
class DressingRestartTest : public DressingTest {
  protected:
    void TearDown() override {
        DressingTest::TearDown();
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    std::string m_folder;
};

TEST_F(DressingRestartTest, AnOutfitChosenHereIsStillWornAfterARestart) {
    m_folder = (std::filesystem::temp_directory_path() /
                ("woof_dressing_restart_" + std::to_string(::getpid())))
                   .string() +
               "/";
    std::filesystem::remove_all(m_folder);
    desktop::GameDriverOptions options;
    options.writablePath = m_folder;
    ASSERT_NO_FATAL_FAILURE(bootToHub(options));
    game()->stopTimer();
    levelUpTo(30);
    HuanYiJianLayer* room = open();
    ASSERT_NE(room, nullptr);
    for (int kind : {kHat, kClothes, kShoes}) {
        int g = groupOf(kind);
        own(g, 1);
        ASSERT_NO_FATAL_FAILURE(tapGroup(room, g));
        ASSERT_NO_FATAL_FAILURE(tapItem(room, 1));
    }
    const FashionItem hat = item(groupOf(kHat), 1);
    const FashionItem clothes = item(groupOf(kClothes), 1);
    const FashionItem shoes = item(groupOf(kShoes), 1);
    game()->setLastScene(GameScene_HuanYiJian);  // the game reopens where the player was
    driver.reset();  // the game closes; a folder given by the caller stays

    boot(options);
    ASSERT_TRUE(waitFor("@Panel_Start", 30.0)) << "the title screen never showed";
    ASSERT_TRUE(driver->tap("@Panel_Start")) << driver->lastError();
    driver->advance(0.5);
    EXPECT_EQ(game()->getMaoZiFileName(), hat.SpineSkinFileName1);
    EXPECT_EQ(game()->getYiFuFileName(), clothes.SpineSkinFileName1);
    EXPECT_EQ(game()->getXieZi1FileName(), shoes.SpineSkinFileName1);
    EXPECT_EQ(game()->getXieZi2FileName(), shoes.SpineSkinFileName2);
    // The hub's new dog, in the dressing room the hub reopened, with the ticks on.
    room = topScreen<HuanYiJianLayer>();
    ASSERT_NE(room, nullptr) << "the hub reopens the dressing room";
    EXPECT_TRUE(wears(DogNames::kMaoZiSlot, hat.SpineSkinFileName1));
    EXPECT_TRUE(wears(DogNames::kYiFuSlot, clothes.SpineSkinFileName1));
    EXPECT_TRUE(wears(DogNames::kXieZi1Right, shoes.SpineSkinFileName1));
    EXPECT_TRUE(badge(room, 1, "Image_Worn"));
    // The first room of the run: the dog waves hello.
    driver->advance(HuanYiJianLayer::kHelloDelay + 0.1);
    EXPECT_EQ(dog()->getAniName(), "dazhaohu");
    EXPECT_TRUE(wears(DogNames::kMaoZiSlot, hat.SpineSkinFileName1));
}

}  // namespace
