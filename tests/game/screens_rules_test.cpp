// The rules the home screens fix, checked on the running game: loading progress,
// the check-in badge, the status bar's need bars, the hub's arrows and gift
// countdown, minigame rewards, guide texts and touches, and reward-dialog chains.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/LeveUnLockDialog.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/SmallGameResult.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// The unnamed namespace gives this test file a guard of its own, so a type of the same name
// elsewhere in the test program does not clash with it. The reset sits in the destructor because a
// failed ASSERT_ returns from the test body at once.
struct ClockOverride {
    ~ClockOverride() { PZStdHelp::SetTimeSource(nullptr); }
};

}  // namespace

TEST_F(ScreensTest, TheLoadingBarShowsEntriesStartedAndTheDotsCountToSix) {
    boot();
    LoadingLayer* loading = topScreen<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    PZFormNode* form = loading->getFormNode();
    auto* bar = form->findControl<engine::LoadingBar>("@LoadingBar");
    ASSERT_NE(bar, nullptr);
    const int count = static_cast<int>(loading->getPreloadList().size());
    // The exact count also protects the lookups below, where 30 is the last valid index. Adding or
    // removing an entry means updating this number and perhaps the positions checked with it.
    ASSERT_EQ(count, 31);
    EXPECT_EQ(loading->getPreloadList()[0].path, "Images/RewardIcon");
    EXPECT_EQ(loading->getPreloadList()[11].path, "BGImages/HuWai_BG.jpg");
    EXPECT_EQ(loading->getPreloadList()[30].path, "Fonts/Font_Time.png");
    EXPECT_EQ(PZGameData::getInstance()->getConfData(), nullptr) << "tables wait for the end";

    int lastIndex = -1;
    bool saw7 = false, saw8 = false;
    // The order of the two conditions matters: the index is read from the loading screen after it
    // is known to be still on top, so a screen that has been replaced is not touched.
    while (topScreen<LoadingLayer>() == loading && loading->getLoadIndex() < count) {
        driver->frames(1);
        int index = loading->getLoadIndex();
        // Frames that started no new entry are skipped. Index 0 is skipped too, since the formula
        // below would give a negative percentage for it. At index 12 of 31 the bar must read 11 *
        // 100 / 31 = 35.
        if (index == lastIndex || index == 0) continue;
        lastIndex = index;
        // The bar was set before this tick's entry: entries started before it.
        EXPECT_EQ(static_cast<int>(bar->getPercent()), (index - 1) * 100 / count) << index;
        // Each visible dot adds 1, as a bool counts as 0 or 1 in the sum.
        int dots = 0;
        for (int k = 1; k <= 6; ++k)
            dots += form->findControlByName("@Image_" + std::to_string(k))->isVisible();
        // The dots run in a cycle of seven: index 6 shows six, 7 shows none, 8 shows one again.
        EXPECT_EQ(dots, index % 7) << index;
        saw7 |= index == 7 && dots == 0;
        saw8 |= index == 8 && dots == 1;
    }
    // The two flags prove that the loop really sampled the point where the dots start over; a loop
    // that stepped past 7 or 8 would otherwise pass unnoticed.
    EXPECT_TRUE(saw7 && saw8);
    // The highest value the loop can meet is 30 * 100 / 31 = 96, so 100 arrives on a later tick,
    // and the tables must be there by then.
    ASSERT_TRUE(advanceUntil([&] { return bar->getPercent() == 100; }, 1.0));
    EXPECT_NE(PZGameData::getInstance()->getConfData(), nullptr) << "set up after the last entry";
    EXPECT_EQ(topScreen<LoginLayer>(), nullptr) << "the title follows 0.3 s later";
    ASSERT_TRUE(advanceUntil([this] { return topScreen<LoginLayer>() != nullptr; }, 1.0));
}

TEST(LoadingRules, PercentAndDotTable) {
    // The division drops the fraction: 1 * 100 / 29 is 3 and 28 * 100 / 29 is 96, so 100 is not
    // reached before the last entry. An empty list counts as finished, which also keeps the count
    // of zero out of the division.
    const struct {
        int index, count, percent;
    } cases[] = {{0, 29, 0}, {1, 29, 3}, {2, 29, 6}, {28, 29, 96}, {29, 29, 100}, {0, 0, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(LoadingLayer::PercentFor(c.index, c.count), c.percent) << c.index;
    // The first argument is the dot, the second the load index. A dot shows while its number is at
    // most the index modulo 7: index 7 leaves 0 and shows none, index 8 leaves 1 and shows dot 1
    // but not dot 2.
    EXPECT_FALSE(LoadingLayer::DotVisibleFor(1, 7));
    EXPECT_TRUE(LoadingLayer::DotVisibleFor(1, 8));
    EXPECT_FALSE(LoadingLayer::DotVisibleFor(2, 8));
    EXPECT_TRUE(LoadingLayer::DotVisibleFor(6, 6));
}

TEST_F(ScreensTest, TheCheckInBadgeShowsWhileACheckInIsDue) {
    LoginLayer* title = bootToTitle();
    ASSERT_NE(title, nullptr);
    PZConfData* conf = PZGameData::getInstance()->getConfData();
    engine::Widget* badge = title->getFormNode()->findControlByName("@Panel_CheckInTop");
    // The first half of the test depends on a check-in being due, so it stops here if the starting
    // data says otherwise.
    ASSERT_TRUE(conf->canCheckIn()) << "a fresh player has a check-in due";
    driver->frames(1);
    EXPECT_TRUE(badge->isVisible());
    // The check-in is made directly on the table, without the dialog. One frame later the badge
    // has to agree, so the title must pick up the state by itself.
    conf->checkIn();
    driver->frames(1);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ScreensTest, TheTitleDogDancesCleanThroughItsThreeSteps) {
    // The three steps form a ring, with the third leading back to the first. NextDance is called
    // on the class, so this part runs before any screen exists.
    EXPECT_EQ(LoginLayer::NextDance("tiaowu01"), "tiaowu02");
    EXPECT_EQ(LoginLayer::NextDance("tiaowu02"), "tiaowu03");
    EXPECT_EQ(LoginLayer::NextDance("tiaowu03"), "tiaowu01");
    EXPECT_EQ(LoginLayer::NextDance("stand"), "");
    ASSERT_NE(bootToTitle(), nullptr);
    DogSpine* dog = DogSpine::getInstance();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getAniName(), "tiaowu01");
    EXPECT_FALSE(dog->getCanUpdateItem());
    // Both sets of parts are numbered from 1, so the loops start there and not at 0.
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(dog->isWuGouVisible(n)) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(dog->isCiVisible(n)) << n;
}

TEST_F(ScreensTest, TheStatusBarFollowsTheRoomsNeedAndItsFullBarEffect) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    CommonUILayer* bar = CommonUILayer::m_Instance;
    PZFormNode* form = bar->getFormNode();
    auto* need = form->findControl<engine::LoadingBar>("@LoadingBar");
    engine::Widget* effect = form->findControlByName("@Panel_ShuXingEffect");
    auto* home = form->findControl<engine::Button>("@Button_Home");
    EXPECT_FALSE(form->findControlByName("@Panel_Type")->isVisible());
    EXPECT_EQ(home->getNormalFile().name, "ui_tubiao_Back.png");

    PZGameData* game = PZGameData::getInstance();
    // One call has to change several things together: the type panel appears, the bar starts to
    // observe the hunger notification, and the Home button and the icon get new pictures.
    bar->setUIType(CommonUILayer::Hunger);
    EXPECT_TRUE(form->findControlByName("@Panel_Type")->isVisible());
    EXPECT_EQ(bar->getObservedName(), "notify_hunger_change");
    EXPECT_EQ(home->getNormalFile().name, "ui_tubiao_home.png");
    auto* icon = form->findControl<engine::ImageView>("@Image_UIIcon");
    EXPECT_EQ(icon->getRenderFile().name, "shiwai_jindutiao_jie.png");

    const int max = game->getMaxHunger();
    // A maximum of zero would make the percentages below meaningless, so the test stops here
    // instead.
    ASSERT_GT(max, 0);
    // alterHungerValue takes a change and not a new value, so the helper passes the target minus
    // the present value. With a maximum of 200 and the need full, asking for 90 gives 180 - 200 =
    // -20.
    auto setPercent = [&](int percent) {
        game->alterHungerValue(max * percent / 100 - game->getHungerValue());
    };
    setPercent(100);
    EXPECT_EQ(static_cast<int>(need->getPercent()), 100);
    EXPECT_TRUE(effect->isVisible());
    setPercent(96);
    // The expected value is worked out from the stored points, since whole points cannot hit each
    // percentage. With a maximum of 70, 96 percent becomes 67 points, which is 95 percent when
    // rounded down.
    EXPECT_EQ(static_cast<int>(need->getPercent()),
              CommonUILayer::PercentOf(game->getHungerValue(), max));
    EXPECT_TRUE(effect->isVisible()) << "95 to 99 keep the effect as it was";
    // The effect has separate points for going on and off: 100 switches it on, 90 switches it off,
    // and the band between keeps the last state, so it does not flicker near the top.
    setPercent(90);
    EXPECT_FALSE(effect->isVisible());

    bar->setUIType(CommonUILayer::Hub);
    EXPECT_EQ(bar->getObservedName(), "");
    // The bar's value is read after the switch to the hub. The need then goes from 90 to 100
    // percent, and an unchanged bar shows that the old observation has really ended.
    float before = need->getPercent();
    setPercent(100);
    EXPECT_EQ(need->getPercent(), before) << "the hub observes no need";

    const struct {
        int type;
        const char* name;
    } rows[] = {{3, "notify_hygiene_change"},
                {4, "notify_mood_change"},
                {5, "notify_healthy_change"},
                {6, "notify_strength_change"},
                {0, ""}};
    // The rows go straight from one need to the next, so setUIType must replace the observed
    // notification and cannot rely on a visit to the hub in between to clear it.
    for (const auto& row : rows) {
        bar->setUIType(row.type);
        EXPECT_EQ(bar->getObservedName(), row.name) << row.type;
    }
    // With a maximum of zero the two helpers go opposite ways: a need counts as full, experience
    // as empty. Otherwise the height is the share of the full height, here 3 of 4 parts of 80,
    // which is 60.
    EXPECT_EQ(CommonUILayer::PercentOf(5, 0), 100);
    EXPECT_EQ(CommonUILayer::ExperienceHeight(5, 0, 80), 0);
    EXPECT_EQ(CommonUILayer::ExperienceHeight(3, 4, 80), 60);
}

// Each need's bar keeps the need's own colour in the rooms, as on the hub.
TEST_F(ScreensTest, TheNeedBarInARoomHasItsNeedsColour) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    CommonUILayer* bar = CommonUILayer::m_Instance;
    engine::Node* need = bar->getFormNode()->findControlByName("@LoadingBar");
    ASSERT_NE(need, nullptr);
    PZFormNode* hubForm = hub->getFormNode();
    // The expected colours are read from the hub's own bars and not written down here, so a new
    // colour passes as long as both places get it.
    const struct {
        int type;
        const char* hubBar;
    } rows[] = {{CommonUILayer::Hunger, "@LoadingBar_CanTing"},
                {CommonUILayer::Hygiene, "@LoadingBar_WeiShengJian"},
                {CommonUILayer::Mood, "@LoadingBar_KeTing"},
                {CommonUILayer::Health, "@LoadingBar_YiYuan"},
                {CommonUILayer::Strength, "@LoadingBar_WoShi"}};
    for (const auto& row : rows) {
        bar->setUIType(row.type);
        engine::Node* onHub = hubForm->findControlByName(row.hubBar);
        ASSERT_NE(onHub, nullptr) << row.hubBar;
        EXPECT_EQ(need->getColor(), onHub->getColor()) << row.type;
    }
}

TEST_F(ScreensTest, ShowTipsFlashesTheGainForOneSecond) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    CommonUILayer* bar = CommonUILayer::m_Instance;
    engine::Widget* tip = bar->getFormNode()->findControlByName("@AtlasLabel_Tip");
    bar->showTips(5);
    // The label's text carries a slash in front of the number, the same form
    // PZCountText::ForCharMap gives.
    EXPECT_EQ(PZEngineHelper::GetTextString(tip), "/5");
    // The two waits make 1.6 s since the first call but 0.8 s since the second, so a tip still
    // timed from the first call would be gone by now. The last wait brings it to 1.4 s after the
    // second call, past its end.
    driver->advance(0.8);
    bar->showTips(7);
    driver->advance(0.8);
    EXPECT_TRUE(tip->isVisible()) << "the second call starts the second over";
    // Full opacity shows that a fade begun for the first tip does not go on dimming the second.
    EXPECT_EQ(tip->getOpacity(), 255);
    driver->advance(0.6);
    EXPECT_FALSE(tip->isVisible());
}

// The gift takes taps at any time (before it is due a tap says "not yet",
// tests/game/refusals_test.cpp); the countdown shows until it is due.
TEST_F(ScreensTest, TheGiftCountdownFollowsTheSecondsLeft) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    PZFormNode* form = hub->getFormNode();
    engine::Widget* panel = form->findControlByName("@Panel_OnLine");
    engine::Widget* label = form->findControlByName("@BitmapFontLabel_OnLine");
    int64_t due = PZGameData::getInstance()->getConfData()->getNextOnlineTime();
    ClockOverride restore;
    // The rows are seconds left until the gift is due: 3725 is one hour, two minutes and five
    // seconds. At exactly 0 the label still shows; it goes away one second later. A null text
    // means the row does not check the wording.
    const struct {
        int64_t left;
        bool touch, label;
        const char* text;
    } cases[] = {{3725, true, true, "1:02:05"},
                 {1, true, true, "0:00:01"},
                 {0, true, true, nullptr},
                 {-1, true, false, nullptr}};
    for (const auto& c : cases) {
        // Taking the seconds left from the due time gives the clock its value, so -1 puts it one
        // second past due. Both values are captured by copy, since the clock stays installed after
        // this pass of the loop has ended.
        PZStdHelp::SetTimeSource([due, c] { return due - c.left; });
        // The check is called directly rather than waited for, so the label and the panel reflect
        // this row's clock at once.
        hub->onUpdateCheckOnline(0);
        EXPECT_EQ(panel->isTouchEnabled(), c.touch) << c.left;
        EXPECT_EQ(label->isVisible(), c.label) << c.left;
        if (c.text) {
            EXPECT_EQ(PZEngineHelper::GetTextString(label), c.text);
        }
    }
}

TEST_F(ScreensTest, TheArrowsNudgeEveryFiveSecondsAndComeBack) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    engine::Widget* right = hub->getFormNode()->findControlByName("@Button_Right");
    engine::Vec2 start = right->getPosition();
    // 5.1 s is a tenth of a second into the first nudge, while the arrow is still on its way out.
    // At 5.5 s it must be back to within half a unit.
    driver->advance(5.1);
    EXPECT_GT(right->getPositionX(), start.x) << "moving out";
    driver->advance(0.4);
    EXPECT_NEAR(right->getPositionX(), start.x, 0.5);
}

TEST_F(ScreensTest, MinigameGoldIsMergedAndPaysABonusOnReturn) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    PZConfData* conf = PZGameData::getInstance()->getConfData();
    ASSERT_NE(conf->getRewardGoldItem(), nullptr) << "the reward table has a gold entry";
    int gold = PZGameData::getInstance()->getGold();
    SmallGameResult first{0, 0, -1, 12}, second{0, 0, -1, 3};
    // The results are locals passed by pointer, and the hub's list is read right afterwards with
    // no frame in between, so the hub has to deal with them inside the call.
    PZNotificationCenter::getInstance()->postNotification("notify_smallgame_result", &first);
    PZNotificationCenter::getInstance()->postNotification("notify_smallgame_result", &second);
    // Both results are gold, so they are merged into one entry of 12 + 3 = 15 instead of two. The
    // gold itself is credited at once, before the player leaves the minigame.
    ASSERT_EQ(hub->getRwardList().size(), 1u);
    EXPECT_EQ(hub->getRwardList()[0].Count, 15);
    EXPECT_EQ(PZGameData::getInstance()->getGold(), gold + 15);

    int levelAsked = -1;
    // This notification works as a question: whoever handles it writes the level through the
    // pointer. Starting from -1 makes a missing answer visible.
    PZNotificationCenter::getInstance()->postNotification("get_gamedata_level", &levelAsked);
    EXPECT_EQ(levelAsked, PZGameData::getInstance()->getLevel());

    PZNotificationCenter::getInstance()->postNotification("exit_from_smallgame");
    driver->frames(1);
    ItemTipDialog* dialog = onTop<ItemTipDialog>();
    ASSERT_NE(dialog, nullptr);
    // The dialog shows the merged 15 and then a bonus of a fifth of it, 15 / 5 = 3, which alone
    // carries the badge.
    ASSERT_EQ(dialog->getEntries().size(), 2u);
    engine::Node* bonus = dialog->getEntries()[1];
    EXPECT_EQ(PZEngineHelper::GetTextString(bonus->getChildByName("AtlasLabel")), "/3");
    EXPECT_TRUE(bonus->getChildByName(ItemTipDialog::kBonusBadge)->isVisible());
    EXPECT_FALSE(dialog->getEntries()[0]->getChildByName(ItemTipDialog::kBonusBadge)->isVisible());
    // The list must be empty once the dialog has been built, or the next return from a minigame
    // would show the same rewards again.
    EXPECT_TRUE(hub->getRwardList().empty());
}

TEST(HubRules, RewardEntriesGetABonusOfAFifthAboveFour) {
    std::vector<HuWaiLayer::SmallGameRwardItem> list = {
        {"a.png", 101, 4}, {"b.png", 102, 5}, {"c.png", 103, 14}};
    std::vector<ItemTipStu> entries = HuWaiLayer::BuildRewardEntries(list);
    // The bonus is the count divided by 5 with the fraction dropped: 4 gives 0 and so no entry, 5
    // gives 1, 14 gives 2. Bonus entries follow the plain ones in the same order, which makes 3 +
    // 2 = 5 and puts b at index 3 and c at index 4.
    ASSERT_EQ(entries.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(entries[i].IsBonus);
    EXPECT_EQ(entries[3].Icon, "b.png");
    EXPECT_EQ(entries[3].Count, 1);
    EXPECT_TRUE(entries[3].IsBonus);
    EXPECT_EQ(entries[4].Count, 2);
    EXPECT_EQ(HuWaiLayer::CountdownText(1), "0:00:01");
    // Hours are written without padding, minutes and seconds with two digits.
    EXPECT_EQ(HuWaiLayer::CountdownText(36000), "10:00:00");
}

TEST_F(ScreensTest, RewardEntriesAreCentredSymmetricOrSpreadAndCappedAtThree) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    // The counts cover the separate layouts for one, two and three entries, and five goes past the
    // limit.
    for (int n : {1, 2, 3, 5}) {
        ItemTipDialog* dialog = ItemTipDialog::create();
        ASSERT_NE(dialog, nullptr);
        std::vector<ItemTipStu> items(static_cast<size_t>(n),
                                      ItemTipStu{"Icon_Coin.png", 1, false});
        // Just the first item gets a count above 1, so the label checks at the end can compare an
        // entry that shows its number with one that does not.
        items[0].Count = 7;
        dialog->initLayer(items);
        const auto& entries = dialog->getEntries();
        // Five items still give three entries, so for that count the layout checks below see the
        // same picture as for three.
        ASSERT_EQ(entries.size(), static_cast<size_t>(std::min(n, 3))) << n;
        float width = entries[0]->getParent()->getContentSize().width;
        // The centre is a whole number because the width is cut to an int before halving: a width
        // of 301 gives 150 and not 150.5.
        if (n == 1) {
            EXPECT_FLOAT_EQ(entries[0]->getPositionX(), static_cast<int>(width) / 2);
        }
        // Two positions that add up to the full width lie mirrored about the middle, such as 100
        // and 200 in a width of 300. The test leaves the gap between them open.
        if (n == 2) {
            EXPECT_FLOAT_EQ(entries[0]->getPositionX() + entries[1]->getPositionX(), width);
        }
        // With three entries the middle one is centred, and the outer two keep equal distances to
        // the left and right edges.
        if (n >= 3) {
            EXPECT_FLOAT_EQ(entries[1]->getPositionX(), static_cast<int>(width) / 2);
            EXPECT_FLOAT_EQ(PZEngineHelper::GetWidgetRelativeLeft(entries[0]),
                            PZEngineHelper::GetWidgetRelativeRight(entries[2]));
        }
        EXPECT_TRUE(entries[0]->getChildByName("AtlasLabel")->isVisible());
        // A count of 1 hides the number, so the icon stands alone.
        if (n > 1) {
            EXPECT_FALSE(entries[1]->getChildByName("AtlasLabel")->isVisible());
        }
    }
}

TEST_F(ScreensTest, OkHandsOverToTheNextNodeThenTheCallbackAndShareKeepsTheChain) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    for (bool share : {false, true}) {
        ItemTipDialog* dialog = ItemTipDialog::create();
        ASSERT_NE(dialog, nullptr);
        dialog->initLayer("Icon_Coin.png", 3, false);
        dialog->setShowShareAndTitle(true, true);
        engine::Node* next = engine::Node::create();
        // The name lets the callback find this node on the overlay without holding on to the
        // dialog.
        next->setName("NextInChain");
        dialog->setNextNode(next);
        int calls = 0;
        bool nextWasThere = false;
        engine::Node* top = PZGameManager::getInstance()->getTopNode();
        // The callback notes whether the next node is already attached at the moment it runs,
        // since a check made after the tap could not tell which of the two came first. Its
        // captures are locals of this pass, so the dialog has to be closed before the pass ends.
        dialog->setCallBackOnClick([&] {
            ++calls;
            nextWasThere = top->getChildByName("NextInChain") != nullptr;
        });
        top->addChild(dialog);
        driver->frames(1);
        if (share) {
            int stone = PZGameData::getInstance()->getStone();
            int gold = PZGameData::getInstance()->getGold();
            ASSERT_TRUE(driver->tap("@Button_Share"));
            ItemTipDialog* gift = onTop<ItemTipDialog>();
            ASSERT_NE(gift, nullptr);
            ASSERT_NE(gift, dialog);
            EXPECT_FALSE(driver->isShown("@Button_Share")) << "sharing is offered once";
            // Sharing opens a second dialog for the gift, which takes over the next node. The
            // callback has not run yet; it waits for the OK on this second dialog.
            EXPECT_EQ(gift->getNextNode(), next);
            EXPECT_EQ(calls, 0);
            (void)stone;
            (void)gold;
            // The notice that says where the picture went darkens the screen at once;
            // closed, the gift takes its OK.
            driver->advance(0.5);
            ASSERT_TRUE(driver->tap("@Button_Close")) << driver->lastError();
            driver->advance(0.5);
        }
        ASSERT_TRUE(driver->tap("@Button_OK"));
        // With or without sharing, the callback must run once. An OK handled by both the gift and
        // the first dialog would count 2.
        EXPECT_EQ(calls, 1) << share;
        EXPECT_TRUE(nextWasThere) << "the next node comes before the callback";
        EXPECT_EQ(onTop<ItemTipDialog>(), nullptr);
        // The node now hangs on the overlay. If it stayed there, the lookup in the second pass
        // would find this old one, and the order check would pass without proving anything.
        next->removeFromParent();
    }
}

TEST_F(ScreensTest, TheLevelUpListShrinksToItsIconsOrHides) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    PZGameData* game = PZGameData::getInstance();
    PZShopData* shop = game->getShopData();
    for (int step = 0; step < 6; ++step) {
        // The icons are worked out for the present level before the dialog is created, so both
        // look at the same level. It goes up at the end of each pass.
        size_t icons = LeveUnLockDialog::UnlockedIcons(*shop, game->getLevel()).size();
        LeveUnLockDialog* dialog = LeveUnLockDialog::create();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->getFormNode()->findControl<engine::ListView>("@ListView");
        EXPECT_EQ(list->isVisible(), icons > 0) << game->getLevel();
        if (icons > 0) {
            EXPECT_EQ(list->getItems().size(), icons);
            // With fewer than three icons the list is made exactly as wide as its contents: two
            // icons give twice the width of one item. From three on, the width is not checked
            // here.
            if (icons < 3) {
                EXPECT_FLOAT_EQ(list->getContentSize().width,
                                list->getItems()[0]->getContentSize().width * icons);
            }
        }
        // A full bar of experience moves on to the next level for the following pass. The level-up
        // dialogs this opens by itself are removed after a frame, so they do not pile up over the
        // next one.
        game->alterExperienceValue(game->getMaxExperience());
        driver->frames(1);
        while (LeveUnLockDialog* open = onTop<LeveUnLockDialog>()) open->removeFromParent();
    }
}

TEST_F(ScreensTest, GuideTextsStepThroughAndTheLastNextCallsBackEachTap) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    engine::Widget* panel = guide->getFormNode()->findControlByName("@Panel_Text");
    int calls = 0;
    // An empty list leaves the panel hidden and must not run the callback either; the count of 1
    // further down would be off otherwise.
    guide->showTipInfo({}, [&] { ++calls; });
    EXPECT_FALSE(panel->isVisible()) << "no texts, nothing starts";
    guide->showTipInfo({"first", "second"}, [&] { ++calls; });
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(driver->isShown("@Panel_DuiHuanBlack"));
    EXPECT_EQ(PZEngineHelper::GetTextString(panel->getChildByName("Text_Info")), "first");
    EXPECT_FALSE(driver->isShown("@Button_Next")) << "next waits 0.2 s";
    // The button appears 0.2 s after each text, so the test waits 0.25 s before each tap on it.
    driver->advance(0.25);
    ASSERT_TRUE(driver->tap("@Button_Next"));
    EXPECT_EQ(PZEngineHelper::GetTextString(panel->getChildByName("Text_Info")), "second");
    driver->advance(0.25);
    ASSERT_TRUE(driver->tap("@Button_Next"));
    EXPECT_EQ(calls, 1);
    driver->advance(0.25);
    // The last text stays up after its callback, and a further tap calls it again. The layer does
    // not close itself here, so the caller has to put it away with setAllUnVisible, and a callback
    // must cope with being run more than once.
    ASSERT_TRUE(driver->tap("@Button_Next"));
    EXPECT_EQ(calls, 2);
    guide->setAllUnVisible();
    EXPECT_FALSE(driver->isShown("@Panel_DuiHuanBlack"));
}

TEST_F(ScreensTest, TheBackdropBlocksTheHubExceptUnderTheHand) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    engine::Widget* right = hub->getFormNode()->findControlByName("@Button_Right");
    engine::Widget* left = hub->getFormNode()->findControlByName("@Button_Left");
    guide->showBalckBackGround();
    // From page 2 this arrow would lead to page 1, so an unchanged page shows that the tap did not
    // get through.
    driver->tapAt(desktop::GameDriver::centreOf(left));
    EXPECT_EQ(hub->getPage(), 2) << "the backdrop swallows taps";

    // The hand opens a gap in the backdrop at the given position, so it has to get the centre of
    // the arrow meant to be tapped.
    guide->showHandClickAction(desktop::GameDriver::centreOf(right));
    driver->frames(1);
    driver->tapAt(desktop::GameDriver::centreOf(right));
    EXPECT_EQ(hub->getPage(), 3) << "the tap under the hand reaches the arrow";
    driver->advance(0.1);
    // The left arrow lies away from the hand. Had the last tap left the whole backdrop open, this
    // one would turn back to page 2.
    driver->tapAt(desktop::GameDriver::centreOf(left));
    EXPECT_EQ(hub->getPage(), 3) << "swallowing again away from the hand";
}

TEST_F(ScreensTest, NeedBubblesShowTheirPictureAndRandomGamesBecomeAGame) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    engine::Widget* bubble = guide->getFormNode()->findControlByName("@Panel_Need");
    auto* image = dynamic_cast<engine::ImageView*>(bubble->getChildByName("Image"));
    ASSERT_NE(image, nullptr);
    guide->showDogNeed(GuideLayer::NeedFood, false);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(image->getRenderFile().name, "ui_xuqiu_jie.png");
    // The game is picked at random, so one draw proves little; twenty make a pick outside the
    // range likely to show up.
    for (int i = 0; i < 20; ++i) {
        guide->showDogNeed(GuideLayer::NeedRandomGame, false);
        GuideLayer::DogNeedType need = guide->getCurrentNeed();
        // The request for a random game must not remain as the current need; it is replaced by a
        // real game, and the picture follows that one. The range check relies on the games
        // standing next to each other in the enum.
        EXPECT_GE(need, GuideLayer::NeedDuckShooting);
        EXPECT_LE(need, GuideLayer::NeedSpaceFlight);
        EXPECT_EQ(image->getRenderFile().name, GuideLayer::NeedImage(need));
    }
    guide->reCheckDogGuid(GuideLayer::NeedSleep);
    EXPECT_EQ(guide->getCurrentNeed(), GuideLayer::NeedSleep) << "a shown bubble follows the dog";
    guide->setAllUnVisible();
    // Hiding the guide keeps the last need stored. A recheck with a different need must change
    // neither the stored need nor the visibility while the bubble is hidden.
    guide->reCheckDogGuid(GuideLayer::NeedToy);
    EXPECT_EQ(guide->getCurrentNeed(), GuideLayer::NeedSleep) << "a hidden bubble stays hidden";
    EXPECT_FALSE(bubble->isVisible());

    auto has = [](const std::vector<GuideLayer::DogNeedType>& list, GuideLayer::DogNeedType n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    // The two calls sit on either side of the limit: the bath is left out at 49 and offered from
    // 50 on.
    EXPECT_FALSE(has(GuideLayer::IdleCandidates(49), GuideLayer::NeedBath));
    EXPECT_TRUE(has(GuideLayer::IdleCandidates(50), GuideLayer::NeedBath));
}

TEST_F(ScreensTest, ThePeriodicCheckOffersTheLowestNeedInItsOrderOrAGameWhileAsleep) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    DogSpine* dog = DogSpine::getInstance();
    PZGameData* game = PZGameData::getInstance();
    // A room of our own for the dog: the check only runs while the dog is shown.
    engine::Layout* room = engine::Layout::create();
    room->setContentSize(engine::Size(300, 300));
    room->setPosition(170, 200);
    hub->addChild(room);
    // Changes this large rely on the needs being held within their limits, so one call fills a
    // need from any level, and the matching negative change empties it.
    auto fill = [game] {
        game->alterHungerValue(1000000);
        game->alterHygieneValue(1000000);
        game->alterMoodValue(1000000);
        game->alterHealthyValue(1000000);
        game->alterStrengthValue(1000000);
    };
    // The rows that lower two needs at once settle the order: medicine comes before food, and food
    // before a toy. The others lower one need each.
    const struct {
        std::function<void()> lower;
        GuideLayer::DogNeedType need;
    } cases[] = {
        {[game] { game->alterHygieneValue(-1000000); }, GuideLayer::NeedToilet},
        {[game] {
             game->alterHealthyValue(-1000000);
             game->alterHungerValue(-1000000);
         },
         GuideLayer::NeedMedicine},
        {[game] {
             game->alterHungerValue(-1000000);
             game->alterMoodValue(-1000000);
         },
         GuideLayer::NeedFood},
        {[game] { game->alterStrengthValue(-1000000); }, GuideLayer::NeedSleep},
        {[game] { game->alterMoodValue(-1000000); }, GuideLayer::NeedToy},
    };
    for (const auto& c : cases) {
        // Filling up first undoes what the previous row lowered; otherwise an earlier need could
        // win over the one this row is about.
        fill();
        c.lower();
        // The dog is put into the room again for each row, so it is on show when the check runs.
        // The check is then called directly instead of waiting for its period.
        dog->initDogSpine(room);
        guide->checkDogGuide();
        EXPECT_TRUE(guide->isNeedShown());
        EXPECT_EQ(guide->getCurrentNeed(), c.need);
    }
    // With each need full there is nothing to ask for, so the game offered here comes from the
    // sleeping animation.
    fill();
    dog->initDogSpine(room);
    dog->runDogAni("shuijiao");
    guide->checkDogGuide();
    EXPECT_GE(guide->getCurrentNeed(), GuideLayer::NeedDuckShooting)
        << "a sleeping dog dreams of games";
    EXPECT_LE(guide->getCurrentNeed(), GuideLayer::NeedSpaceFlight);

    // Filling the needs earned levels: put their dialogs away to see the bubble again.
    while (LeveUnLockDialog* open = onTop<LeveUnLockDialog>()) open->removeFromParent();
    // The guide hides while a level-up dialog is open, so it must be visible again before the
    // bubble can take a tap.
    ASSERT_TRUE(guide->isVisible());
    ASSERT_TRUE(driver->tap("@Panel_Need"));
    EXPECT_FALSE(guide->isNeedShown()) << "a tap on the bubble puts the guide away";
}

TEST_F(ScreensTest, TheHomeButtonLeavesARoomForTheHubAndTheHubForTheTitle) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    PZGameManager* manager = PZGameManager::getInstance();
    PZGameData* game = PZGameData::getInstance();
    // A stand-in room pushed over the hub, as a room sets the bar for itself.
    PZUILayer* room = PZUILayer::create();
    ASSERT_NE(room, nullptr);
    // The plain layer used as a room does not record a scene or set the bar, so the test does both
    // by hand to match the state a real room leaves.
    game->setLastScene(GameScene_WoShi);
    manager->PushSceneNode(room);
    CommonUILayer::m_Instance->setUIType(CommonUILayer::Strength);
    int backs = 0;
    // The address of this variable identifies the observer when it is added and removed; its value
    // plays no part.
    int token = 0;
    PZNotificationCenter::getInstance()->addNotification(
        &token, [&](void*) { ++backs; }, "notify_back_to_huwai");
    driver->frames(1);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    PZNotificationCenter::getInstance()->removeNotification(&token);
    EXPECT_EQ(manager->getNodeList().size(), 1u);
    EXPECT_EQ(topScreen<HuWaiLayer>(), HuWaiLayer::m_Instance);
    EXPECT_EQ(game->getLastScene(), GameScene_HuWai);
    EXPECT_EQ(CommonUILayer::m_Instance->getUIType(), CommonUILayer::Hub);
    // One press must send the notification once, since the tutorial starts its hub part from it.
    EXPECT_EQ(backs, 1);

    // The same button now acts on the hub: the bar's type is Hub again and no room is left on the
    // stack, so it leads on to the title.
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(1);
    EXPECT_NE(topScreen<LoginLayer>(), nullptr) << "on the hub the button leads to the title";
    EXPECT_EQ(HuWaiLayer::m_Instance, nullptr);
}

TEST_F(ScreensTest, GoToGameScenePopsOnlyARoomThatIsOpen) {
    HuWaiLayer* hub = startHubPastTutorial();
    ASSERT_NE(hub, nullptr);
    PZGameManager* manager = PZGameManager::getInstance();
    PZGameData* game = PZGameData::getInstance();
    // A room that could not be built leaves the hub on top under a room's scene.
    game->setLastScene(GameScene_WoShi);
    HuWaiLayer::GoToGameScene(GameScene_HuWai);
    EXPECT_EQ(topScreen<HuWaiLayer>(), hub) << "the hub itself is never popped";
    PZUILayer* room = PZUILayer::create();
    manager->PushSceneNode(room);
    HuWaiLayer::GoToGameScene(GameScene_HuWai);
    // With a real room on top the same call takes away that room and leaves the hub as the single
    // entry.
    EXPECT_EQ(manager->getNodeList().size(), 1u);
}

TEST_F(ScreensTest, ScreensBuiltBeforeTheTablesExistStayQuiet) {
    // The title is not awaited here, so the game data has no tables yet. Much of this test
    // consists of getting to its end without a crash.
    boot();
    ASSERT_NE(topScreen<LoadingLayer>(), nullptr);
    ASSERT_EQ(PZGameData::getInstance()->getConfData(), nullptr);
    HuWaiLayer* hub = HuWaiLayer::create();
    ASSERT_NE(hub, nullptr);
    ItemTipDialog* dialog = ItemTipDialog::create();
    ASSERT_NE(dialog, nullptr);
    // An empty reward list has to be accepted too, since the layout has no first entry to work
    // from.
    dialog->initLayer(std::vector<ItemTipStu>{});
    engine::Node* top = PZGameManager::getInstance()->getTopNode();
    top->addChild(hub);
    top->addChild(dialog);
    // A minigame result and the return from it both reach the hub while the tables are still null,
    // so its handlers have to check for that before looking up a reward.
    SmallGameResult result{5, 5, 3, 10};
    PZNotificationCenter::getInstance()->postNotification("notify_smallgame_result", &result);
    PZNotificationCenter::getInstance()->postNotification("exit_from_smallgame");
    driver->frames(3);
    EXPECT_TRUE(driver->tap("@Button_Share"));
    hub->removeFromParent();
    // These frames give timers or actions that outlived the removed hub a chance to show
    // themselves.
    driver->frames(2);
}

TEST(ScreenServicesRules, AMissingSkeletonIsAnEmptyNodeThatPlaysNothing) {
    engine::SkeletonAnimation* skeleton =
        PZEngineHelper::CreateSkeleton("Spine/NoSuch/none.json", "Spine/NoSuch/none.atlas");
    // Missing files still give a usable node, so callers can add it to a scene without a null
    // check. The result of setAnimation is null in that case and does need one.
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->setAnimation(0, "stand", true), nullptr);
    // Playing an intro and then a loop starts one animation after the other, so it too must accept
    // a skeleton that has neither. Track 0 stays empty afterwards.
    PZEngineHelper::PlayIntroThenLoop(skeleton, "chuxian", "xunhuan");
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(PZCountText::ForCharMap(12), "/12");
}
