// The bedroom end to end: the lamp puts a tired dog to sleep and a rested one refuses,
// a sleeping dog regains strength each second at the summed rates with the fraction
// carried over, the regain stops when the light goes on or the dog wakes, the potion
// fills strength for a gem, the "Sleep" task counts once per visit, the shop panel
// sells, unlocks and puts beds, caps and pacifiers on, and the everyday hat comes back
// when the dog leaves.
#include <set>
#include <string>
#include <vector>

#include "engine/scene/NotificationCenter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/tables/PZDataData.h"
#include "rooms_test_support.h"

namespace {

class BedroomTest : public RoomsTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();  // no decay: every change of strength is the room's
    }

    WoShiLayer* open() { return openRoom<WoShiLayer>(); }
    DogSpine* dog() { return DogSpine::getInstance(); }

    // The position of a bedroom group by its kind, and of an item in it by scene image.
    int groupOf(int kind) {
        const auto& groups = shop()->getBedroomList();
        for (size_t g = 0; g < groups.size(); ++g)
            if (groups[g].ID == kind) return int(g);
        return -1;
    }
    int itemOf(int group, const std::string& sceneImage) {
        const auto& items = shop()->getBedroomList()[group].Items;
        for (size_t j = 0; j < items.size(); ++j)
            if (items[j].SceneImage == sceneImage) return int(j);
        return -1;
    }
    const BedroomItem& item(int group, int j) { return shop()->getBedroomList()[group].Items[j]; }
    void own(int group, int j, int count = 1) {
        shop()->alertBedroomItemAt(group, j, count - item(group, j).Count);
    }
    void setStrength(int value) { game()->alterStrengthValue(value - game()->getStrengthValue()); }

    void tapGroup(WoShiLayer* room, int group) {
        engine::Widget* tile = room->groupTile(group);
        ASSERT_NE(tile, nullptr) << "no tile for group " << group;
        driver->tapAt(centre(tile));
        driver->frames(2);
    }
    void tapItem(WoShiLayer* room, int j) {
        engine::Widget* tile = room->itemTile(j);
        ASSERT_NE(tile, nullptr) << "no tile for item " << j;
        room->getItemList()->jumpToPercentHorizontal(
            j * 100.0f / std::max<size_t>(1, room->getItemList()->getItems().size() - 1));
        driver->frames(2);
        driver->tapAt(centre(tile));
        driver->frames(2);
    }
    bool badge(WoShiLayer* room, int j, const char* name) {
        engine::Widget* tile = room->itemTile(j);
        engine::Node* child = tile ? tile->getChildByName(name) : nullptr;
        return child && child->isVisible();
    }
    template <class T>
    T* topDialog() {
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
    bool sleeping() {
        const std::string& now = dog()->getAniName();
        return now == "shuijiao" || now == "shuijiao_shuomenghua";
    }
    bool slotShown(const std::string& slot) { return dog()->getDogNode()->isSlotVisible(slot); }

    // Puts the dog to bed with the lamp and waits for the first regain tick, so the
    // ticks after it fall exactly on whole seconds from here.
    void sleepAndSync(WoShiLayer* room) {
        ASSERT_TRUE(driver->tap("@Image_TaiDeng")) << driver->lastError();
        driver->frames(1);
        ASSERT_TRUE(room->isLightOff());
        ASSERT_TRUE(sleeping()) << dog()->getAniName();
        int before = game()->getStrengthValue();
        for (int f = 0; f < 130 && game()->getStrengthValue() == before; ++f) driver->frames(1);
        ASSERT_NE(game()->getStrengthValue(), before) << "no regain within two seconds";
    }
};

TEST_F(BedroomTest, ASleepingDogRegainsAtTheSummedRatesCarryingTheFraction) {
    struct Case {
        const char* bed;         // the bed chosen in the room
        float perSecond;         // strength a second it gives with the base rate
        std::vector<int> gains;  // what each of the next ticks adds
    };
    // The free rainbow bed adds nothing: one a second. The cloud bed ("EffectValue" 2
    // over "UseTimes" 4) adds half a point a second: 1.5, the half point carried.
    const Case cases[] = {
        {"caihong", 1.0f, {1, 1, 1, 1, 1, 1}},
        {"yunduo", 1.5f, {2, 1, 2, 1, 2, 1}},
    };
    int beds = groupOf(WoShiLayer::kKindBed);
    ASSERT_GE(beds, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bed);
        int j = itemOf(beds, c.bed);
        ASSERT_GE(j, 0);
        own(beds, j);
        game()->setWoShiBedFileName(c.bed);
        setStrength(10);
        WoShiLayer* room = open();
        ASSERT_NE(room, nullptr);
        EXPECT_FLOAT_EQ(room->getRatePerSecond(), c.perSecond);
        ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
        // The first tick after the lamp left the fraction of its own second.
        if (c.perSecond == 1.5f) {
            ASSERT_FLOAT_EQ(room->getRemainder(), 0.5f);
        }
        for (size_t k = 0; k < c.gains.size(); ++k) {
            int before = game()->getStrengthValue();
            driver->frames(60);
            EXPECT_EQ(game()->getStrengthValue() - before, c.gains[k]) << "tick " << k;
        }
        EXPECT_TRUE(sleeping());
    }
}

TEST_F(BedroomTest, HalfStrengthSleepsAndFiftyOneRefuses) {
    ASSERT_EQ(game()->getMaxStrength(), 100);
    struct Case {
        int strength;
        bool sleeps;
    };
    for (const Case& c : {Case{50, true}, Case{51, false}}) {
        SCOPED_TRACE(c.strength);
        setStrength(c.strength);
        WoShiLayer* room = open();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(driver->tap("@Image_TaiDeng"));
        driver->frames(1);
        EXPECT_TRUE(room->isLightOff()) << "the lamp goes off either way";
        if (c.sleeps) {
            EXPECT_EQ(dog()->getAniName(), "shuijiao");
            EXPECT_TRUE(driver->isShown("@Image_TiLiYaoShui")) << "the potion is offered";
            driver->advance(3.0);
            EXPECT_TRUE(room->isLightOff());
            EXPECT_GT(game()->getStrengthValue(), c.strength);
        } else {
            EXPECT_EQ(dog()->getAniName(), "kaideng") << "a rested dog switches it back on";
            EXPECT_FALSE(driver->isShown("@Image_TiLiYaoShui"));
            driver->advance(WoShiLayer::kLightOnDelay + 0.1);
            EXPECT_FALSE(room->isLightOff());
            EXPECT_EQ(game()->getStrengthValue(), c.strength);
        }
    }
}

TEST_F(BedroomTest, TheRegainStopsWhenTheLightGoesOnOrTheDogStopsSleeping) {
    setStrength(20);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);

    // The lamp again: light on, the dog up, nothing more.
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    ASSERT_TRUE(driver->tap("@Image_TaiDeng"));
    driver->frames(1);
    EXPECT_FALSE(room->isLightOff());
    EXPECT_FALSE(driver->isShown("@Image_TiLiYaoShui"));
    int lit = game()->getStrengthValue();
    driver->advance(3.0);
    EXPECT_EQ(game()->getStrengthValue(), lit);

    // In the dark, but the dog plays something else: no regain either.
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    dog()->runDogAni("daziji");
    int awake = game()->getStrengthValue();
    driver->advance(1.5);
    ASSERT_TRUE(room->isLightOff());
    EXPECT_FALSE(sleeping());
    EXPECT_EQ(game()->getStrengthValue(), awake);
    ASSERT_TRUE(driver->tap("@Image_TaiDeng"));  // light on
    driver->frames(1);
    ASSERT_FALSE(room->isLightOff());

    // A tap wakes a sleeping dog: it bonks its head and the room is lit.
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    ASSERT_TRUE(driver->tap("@Panel_Dog"));
    driver->frames(1);
    EXPECT_EQ(dog()->getAniName(), "daziji");
    EXPECT_FALSE(room->isLightOff());
}

TEST_F(BedroomTest, AFullDogWakesAndSwitchesTheLightOnItself) {
    setStrength(48);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    setStrength(game()->getMaxStrength());
    driver->frames(60);  // the next tick finds nothing to add
    EXPECT_EQ(dog()->getAniName(), "kaideng");
    EXPECT_FALSE(driver->isShown("@Image_TiLiYaoShui"));
    EXPECT_TRUE(room->isLightOff()) << "the room is lit a moment later";
    driver->advance(WoShiLayer::kLightOnDelay + 0.1);
    EXPECT_FALSE(room->isLightOff());
}

TEST_F(BedroomTest, ThePotionFillsStrengthForOneGem) {
    setStrength(30);
    setStone(0);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(driver->tap("@Image_TaiDeng"));
    driver->frames(2);
    ASSERT_TRUE(driver->isShown("@Image_TiLiYaoShui"));

    // No gem: nothing is spent or gained, and the plain tip says gems are short.
    std::vector<int> tips;
    int listener = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        &listener, Notify::DialogTip.name, [&tips](const engine::Notification& n) {
            if (auto* node = dynamic_cast<engine::Node*>(n.object)) tips.push_back(node->getTag());
        });
    ASSERT_TRUE(driver->tap("@Image_TiLiYaoShui"));
    driver->frames(2);
    engine::NotificationCenter::getInstance()->removeObserver(&listener, Notify::DialogTip.name);
    EXPECT_LE(game()->getStrengthValue(), 31);
    EXPECT_EQ(game()->getStone(), 0);
    EXPECT_EQ(tips, std::vector<int>{2}) << "\"You need more gems.\"";
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Close")) << "the notice: " << driver->lastError();
    driver->advance(0.5);

    setStone(3);
    ASSERT_TRUE(driver->tap("@Image_TiLiYaoShui"));
    driver->frames(2);
    EXPECT_EQ(game()->getStrengthValue(), game()->getMaxStrength());
    EXPECT_EQ(game()->getStone(), 2);
    // Full: at the next tick the dog gets up and the light comes on.
    driver->advance(1.0 + WoShiLayer::kLightOnDelay + 0.1);
    EXPECT_FALSE(room->isLightOff());
    EXPECT_FALSE(driver->isShown("@Image_TiLiYaoShui"));

    // Strength already full: the potion takes no gem.
    room->onPotionClick();
    EXPECT_EQ(game()->getStone(), 2);
}

TEST_F(BedroomTest, TheSleepTaskAdvancesOncePerVisitOnTheFirstTick) {
    // Today's sleep task is one with room for two visits, as a later level draws.
    PZConfData* conf = game()->getConfData();
    std::vector<int>& today = conf->getTaskIDs();
    std::erase_if(today, [conf](int id) {
        const TaskItem* task = conf->getTask(id);
        return task && task->TaskType == "Sleep";
    });
    for (int id = 1; id < 100; ++id)
        if (const TaskItem* task = conf->getTask(id);
            task && task->TaskType == "Sleep" && task->TaskMax >= 2) {
            today.push_back(id);
            break;
        }
    ASSERT_TRUE(taskIsToday("Sleep"));
    setStrength(10);
    int before = taskProgress("Sleep");
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->advance(2.0);
    EXPECT_EQ(taskProgress("Sleep"), before) << "no sleep yet";
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    EXPECT_EQ(taskProgress("Sleep"), before + 1);
    driver->advance(3.0);
    ASSERT_TRUE(driver->tap("@Image_TaiDeng"));  // up, and to bed again
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    EXPECT_EQ(taskProgress("Sleep"), before + 1) << "once per visit";

    // A new visit counts once more.
    room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    EXPECT_EQ(taskProgress("Sleep"), before + 2);
}

TEST_F(BedroomTest, TheHatComesBackAndCapAndPacifierComeOffWhenTheDogLeaves) {
    int caps = groupOf(WoShiLayer::kKindSleepCap);
    int pacifiers = groupOf(WoShiLayer::kKindPacifier);
    ASSERT_GE(caps, 0);
    ASSERT_GE(pacifiers, 0);
    own(caps, 0);
    own(pacifiers, 1);
    game()->setMaoZiFileName("dog_maozi_02.png");
    dog()->changeMaoZi("dog_maozi_02.png");
    ASSERT_TRUE(slotShown("skin_maozi"));

    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(slotShown("skin_maozi")) << "the everyday hat comes off in the bedroom";
    EXPECT_FALSE(slotShown("skin_woshi_maozi"));
    EXPECT_FALSE(slotShown("woshi_naizui"));

    // Put the cap and the pacifier on from the panel.
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, caps));
    ASSERT_TRUE(driver->isShown("@Panel_List"));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, 0));
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, pacifiers));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, 1));
    EXPECT_TRUE(slotShown("skin_woshi_maozi"));
    EXPECT_TRUE(slotShown("woshi_naizui"));
    EXPECT_EQ(game()->getShuiMaoFileName(), item(caps, 0).SceneImage);
    EXPECT_EQ(game()->getNaiZuiFileName(), item(pacifiers, 1).SceneImage);
    EXPECT_TRUE(badge(room, 1, "Image_Chosen"));
    EXPECT_FALSE(badge(room, 0, "Image_Chosen"));

    // Home: the hat is back, cap and pacifier are off.
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    driver->advance(0.5);
    ASSERT_EQ(PZGameManager::getInstance()->getNodeList().size(), 1u) << "back on the hub";
    EXPECT_TRUE(slotShown("skin_maozi"));
    EXPECT_FALSE(slotShown("skin_woshi_maozi"));
    EXPECT_FALSE(slotShown("woshi_naizui"));

    // The next visit puts them on again, and their rates count.
    room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(slotShown("skin_maozi"));
    EXPECT_TRUE(slotShown("skin_woshi_maozi"));
    EXPECT_TRUE(slotShown("woshi_naizui"));
    float expected =
        WoShiLayer::kBaseRate +
        WoShiLayer::ItemRate(item(caps, 0).EffectValue, item(caps, 0).UseTimes) +
        WoShiLayer::ItemRate(item(pacifiers, 1).EffectValue, item(pacifiers, 1).UseTimes);
    EXPECT_FLOAT_EQ(room->getRatePerSecond(), expected);
}

TEST_F(BedroomTest, TheBedIsDrawnInItsThreePiecesAndKeptForTheNextVisit) {
    int beds = groupOf(WoShiLayer::kKindBed);
    int castle = itemOf(beds, "chengbao");
    ASSERT_GE(castle, 0);
    own(beds, castle);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, beds));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, castle));
    EXPECT_EQ(game()->getWoShiBedFileName(), "chengbao");
    // Every catalogue bed has its three pictures; the chosen one shows in the room.
    const char* pieces[] = {"@Image_CT", "@Image_BZ", "@Image_CD"};
    for (int k = 0; k < 3; ++k) {
        auto* image =
            dynamic_cast<engine::ImageView*>(room->getFormNode()->findControlByName(pieces[k]));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getRenderFile().name,
                  "ui_chengbaochuang_0" + std::to_string(k + 1) + ".png");
    }
    room = open();
    ASSERT_NE(room, nullptr);
    auto* head =
        dynamic_cast<engine::ImageView*>(room->getFormNode()->findControlByName("@Image_CT"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getRenderFile().name, "ui_chengbaochuang_01.png");
}

TEST_F(BedroomTest, ItemsAreBoughtUnlockedOrOfferTheGoldExchangeAndTheirBadgesFollow) {
    int beds = groupOf(WoShiLayer::kKindBed);
    int pacifiers = groupOf(WoShiLayer::kKindPacifier);
    int pink = itemOf(pacifiers, "woshi_naizui_01.png");
    int cloud = itemOf(beds, "yunduo");
    int star = itemOf(beds, "xingxing");
    ASSERT_GE(pink, 0);
    ASSERT_GE(cloud, 0);
    ASSERT_GE(star, 0);
    ASSERT_LE(item(pacifiers, pink).Level_limit, game()->getLevel());
    ASSERT_GT(item(beds, cloud).Level_limit, game()->getLevel());
    setGold(0);
    setStone(0);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->getGroupList()->getItems().size(), 3u) << "beds, sleep caps, pacifiers";

    // Within reach but no gold: the gold exchange opens and nothing is bought.
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, pacifiers));
    EXPECT_EQ(room->getSelectedGroup(), pacifiers);
    EXPECT_TRUE(badge(room, pink, "Panel_Coin"));
    EXPECT_FALSE(badge(room, pink, "Panel_Lock"));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, pink));
    driver->advance(0.3);
    ASSERT_NE(topDialog<GetGoldDialog>(), nullptr);
    EXPECT_EQ(item(pacifiers, pink).Count, 0);
    topDialog<GetGoldDialog>()->removeFromParent();

    // With the gold: bought, and its price tag goes.
    setGold(item(pacifiers, pink).CoinValue);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, pink));
    EXPECT_EQ(item(pacifiers, pink).Count, 3);
    EXPECT_EQ(game()->getGold(), 0);
    EXPECT_FALSE(badge(room, pink, "Panel_Coin"));
    EXPECT_FALSE(badge(room, pink, "Panel_Lock"));

    // Above the level: locked; the offer costs a gem per ten gold and grants it.
    ASSERT_NO_FATAL_FAILURE(tapGroup(room, beds));
    EXPECT_TRUE(badge(room, cloud, "Panel_Lock"));
    EXPECT_FALSE(badge(room, cloud, "Panel_Coin"));
    ASSERT_NO_FATAL_FAILURE(tapItem(room, cloud));
    driver->advance(0.3);
    GetUnLockItemDialog* offer = topDialog<GetUnLockItemDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getStonePrice(), (item(beds, cloud).CoinValue + 9) / 10);
    setStone(offer->getStonePrice());
    ASSERT_TRUE(driver->tap("@Button_Yes"));
    driver->advance(0.6);
    EXPECT_EQ(item(beds, cloud).Count, 1);
    EXPECT_EQ(game()->getStone(), 0);
    EXPECT_FALSE(badge(room, cloud, "Panel_Lock"));

    // A bed priced in gems is offered for its own gem price, not a tenth of it.
    ASSERT_EQ(item(beds, star).CoinType, 1);
    ASSERT_NO_FATAL_FAILURE(tapItem(room, star));
    driver->advance(0.3);
    offer = topDialog<GetUnLockItemDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getStonePrice(), item(beds, star).CoinValue);
    offer->removeFromParent();

    // A level-up frees the items of that level: the lock gives way to the price.
    int castle = itemOf(beds, "chengbao");
    while (game()->getLevel() < item(beds, castle).Level_limit)
        game()->alterExperienceValue(game()->getMaxExperience());
    driver->frames(2);
    EXPECT_TRUE(badge(room, castle, "Panel_Coin"));
    EXPECT_FALSE(badge(room, castle, "Panel_Lock"));
}

TEST_F(BedroomTest, ThePanelSlidesAwayAndBackAndTheSleepingDogGetsTheRoom) {
    setStrength(20);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isPanelShown()) << "open when the room opens";
    engine::Widget* dir = room->getFormNode()->findControlByName("@Button_Dir");
    ASSERT_NE(dir, nullptr);
    EXPECT_TRUE(dir->isFlippedX());

    ASSERT_NO_FATAL_FAILURE(tapGroup(room, 0));
    ASSERT_TRUE(driver->isShown("@Panel_List"));
    ASSERT_TRUE(driver->tap("@Button_Dir"));
    driver->advance(0.5);
    EXPECT_FALSE(room->isPanelShown());
    EXPECT_FALSE(driver->isShown("@Panel_List"));
    EXPECT_FALSE(dir->isFlippedX());
    EXPECT_TRUE(driver->isShown("@Button_Dir")) << "the arrow stays in reach at the edge";
    EXPECT_EQ(room->getSelectedGroup(), 0) << "until the panel comes back";

    ASSERT_TRUE(driver->tap("@Button_Dir"));
    driver->advance(0.5);
    EXPECT_TRUE(room->isPanelShown());
    EXPECT_EQ(room->getSelectedGroup(), -1);
    EXPECT_TRUE(dir->isFlippedX());

    // A tap on the room hides it; so does putting the dog to bed.
    driver->tapAt({300, 700});
    driver->advance(0.5);
    EXPECT_FALSE(room->isPanelShown());
    ASSERT_TRUE(driver->tap("@Button_Dir"));
    driver->advance(0.5);
    ASSERT_TRUE(room->isPanelShown());
    ASSERT_TRUE(driver->tap("@Image_TaiDeng"));
    driver->advance(0.5);
    EXPECT_FALSE(room->isPanelShown());
}

TEST_F(BedroomTest, ChoicesSavedFromItemsNoLongerSoldAreLeftOut) {
    // A save from another version of the catalogue: nothing is put on, nothing adds.
    game()->setWoShiBedFileName("nosuchbed");
    game()->setShuiMaoFileName("woshi_maozi_99.png");
    game()->setNaiZuiFileName("");
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_FLOAT_EQ(room->getRatePerSecond(), WoShiLayer::kBaseRate);
    EXPECT_FALSE(slotShown("skin_woshi_maozi"));
    EXPECT_FALSE(slotShown("woshi_naizui"));
    auto* head =
        dynamic_cast<engine::ImageView*>(room->getFormNode()->findControlByName("@Image_CT"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getRenderFile().name, "ui_caihongchuang_01.png") << "the layout's own bed";
    EXPECT_FLOAT_EQ(WoShiLayer::ItemRate(2.0f, 0), 0.0f) << "a row without uses adds nothing";
}

TEST_F(BedroomTest, TheSleepingDogKeepsSleepingAndNowAndThenTalksInItsSleep) {
    PZStdHelp::SeedRandom(15);
    setStrength(10);
    WoShiLayer* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NO_FATAL_FAILURE(sleepAndSync(room));
    std::set<std::string> seen;
    for (int f = 0; f < 60 * 60; ++f) {  // a minute asleep: about twenty naps
        driver->frames(1);
        seen.insert(dog()->getAniName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"shuijiao", "shuijiao_shuomenghua"}));
    EXPECT_TRUE(room->isLightOff());
}

// The tutorial, from the bathroom's last step (the dog asks for sleep) to the living
// room's toy step: a line and a hand on the lamp, a fast nap, the dog switches the light
// on itself, feels low and asks for a toy; that bubble opens the living room on its toys.
class BedroomTutorialTest : public BedroomTest {
  protected:
    void SetUp() override { bootToHub(); }
    engine::Vec2 handPoint() {
        engine::Widget* window = driver->find("@Panel_Touch");
        return window ? centre(window) : engine::Vec2(-1, -1);
    }
    template <class T>
    T* topScreen() {
        const auto& list = PZGameManager::getInstance()->getNodeList();
        return list.empty() ? nullptr : dynamic_cast<T*>(list.back());
    }
};

TEST_F(BedroomTutorialTest, FromTheStrengthBubbleThroughTheNapToTheToyBubble) {
    ASSERT_TRUE(game()->getIsNeedGuide());
    // Where the bathroom leaves the tutorial: strength at a fifth, the sleep bubble
    // with its hand over the dog.
    PZGameManager* manager = PZGameManager::getInstance();
    while (manager->getNodeList().size() > 1) manager->PopSceneNode();
    game()->setLastScene(GameScene_HuWai);
    setStrength(game()->getMaxStrength() / 5);
    GuideLayer::m_Instance->showDogNeed(GuideLayer::NeedSleep, true);
    ASSERT_TRUE(driver->isShown("@Panel_Need"));
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    driver->advance(0.3);
    WoShiLayer* room = topScreen<WoShiLayer>();
    ASSERT_NE(room, nullptr) << "the sleep bubble opens the bedroom";
    EXPECT_EQ(game()->getLastScene(), GameScene_WoShi);
    EXPECT_EQ(room->getRates(), std::vector<float>{WoShiLayer::kTutorialRate}) << "fast sleep";

    // "Tap the lamp", then the hand on the lamp.
    std::vector<std::string> lines;
    ASSERT_TRUE(game()->getDataData()->getGuideStrings("WoShi", 1, lines));
    ASSERT_TRUE(waitFor("@Panel_Text", 2.0));
    EXPECT_FALSE(driver->isShown("@Image_Hand"));
    ASSERT_TRUE(waitFor("@Button_Next", 1.0));
    ASSERT_TRUE(driver->tap("@Button_Next"));
    driver->frames(2);
    ASSERT_TRUE(waitFor("@Image_Hand", 1.0));
    engine::Widget* lamp = room->getFormNode()->findControlByName("@Image_TaiDeng");
    EXPECT_NEAR(handPoint().x, centre(lamp).x, 1.0f);
    EXPECT_NEAR(handPoint().y, centre(lamp).y, 1.0f);
    driver->tapAt(handPoint());
    driver->frames(2);
    EXPECT_TRUE(room->isLightOff());
    EXPECT_TRUE(sleeping());
    EXPECT_FALSE(driver->isShown("@Image_Hand"));
    EXPECT_TRUE(driver->isShown("@Panel_DuiHuanBlack")) << "the player watches the nap";
    EXPECT_FALSE(driver->isShown("@Image_TiLiYaoShui")) << "no potion in the tutorial";

    // Fifteen a second: full in a few seconds, then the dog gets up and the light is on.
    ASSERT_TRUE(waitFor("@Panel_Need", 12.0)) << "no bubble after the nap";
    EXPECT_EQ(game()->getStrengthValue(), game()->getMaxStrength());
    EXPECT_FALSE(room->isLightOff());
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedToy);
    EXPECT_TRUE(driver->isShown("@Image_Hand"));
    EXPECT_EQ(game()->getMoodValue(), game()->getMaxMood() / 5);
    EXPECT_EQ(DogSpine::getInstance()->getDefaultAniName(), "ku01") << "the dog feels low";
    EXPECT_TRUE(game()->getIsNeedGuideToy());

    // The toy bubble leads to the living room's toy step.
    ASSERT_TRUE(driver->tap("@Panel_Need"));
    driver->advance(0.5);
    KeTingLayer* living = topScreen<KeTingLayer>();
    ASSERT_NE(living, nullptr) << "the toy bubble opens the living room";
    EXPECT_FALSE(DogSpine::getInstance()->getDogNode()->isSlotVisible("skin_woshi_maozi"));
    std::vector<std::string> toyLine;
    ASSERT_TRUE(game()->getDataData()->getGuideStrings("KeTing", 2, toyLine));
    ASSERT_TRUE(waitFor("@Panel_Text", 2.0)) << "the toy step's line";
    ASSERT_TRUE(driver->tap("@Button_Next"));
    ASSERT_TRUE(waitFor("@Image_Hand", 1.0));
    engine::Widget* mouse = living->getListView()->getItem(0);
    EXPECT_NEAR(handPoint().x, centre(mouse).x, 1.0f);
    EXPECT_NEAR(handPoint().y, centre(mouse).y, 1.0f);
}

TEST_F(BedroomTutorialTest, ARestedDogIsMadeSleepySoTheTutorialCanGoOn) {
    // However the player got here, the line says the puppy is sleepy: it is, and the
    // lamp puts it to bed instead of being refused.
    ASSERT_TRUE(game()->getIsNeedGuide());
    setStrength(game()->getMaxStrength());
    WoShiLayer* room = openRoom<WoShiLayer>(true);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(game()->getStrengthValue(), game()->getMaxStrength() / 5);
    EXPECT_EQ(DogSpine::getInstance()->getDefaultAniName(), "tili");
    ASSERT_TRUE(waitFor("@Button_Next", 2.0));
    ASSERT_TRUE(driver->tap("@Button_Next"));
    ASSERT_TRUE(waitFor("@Image_Hand", 1.0));
    driver->tapAt(handPoint());
    driver->frames(2);
    EXPECT_TRUE(sleeping());
}

}  // namespace
