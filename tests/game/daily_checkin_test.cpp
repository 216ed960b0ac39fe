// The daily check-in end to end on the real game, on a clock the test holds: the
// title opens it when a check-in is due, the seven slots of a cycle with a missed day,
// the day turning while it is open, the clock moved back, and a new cycle after seven.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "game/dialogs/NormalTipDialog.h"
#include "tests/game/daily_test_support.h"

namespace {

class DailyCheckInTest : public DailyTest {
  protected:
    DailyCheckInDialog* dialog() const { return onTop<DailyCheckInDialog>(); }

    bool isGrey(int day) const {
        engine::Widget* panel = dialog()->dayPanel(day);
        return panel && panel->getColor() == engine::Color3B(166, 166, 166);
    }
    bool stamped(int day) const {
        engine::Widget* panel = dialog()->dayPanel(day);
        return panel &&
               shownInTree(below(panel->getParent(), "Image_Taken_" + std::to_string(day)));
    }
    engine::Widget* get() const { return widgetOf(dialog(), "@Button_Get"); }
    bool badgeLit() const { return driver->isShown("@Panel_CheckInTop"); }

    // Today's slot as the dialog shows it: the panel it highlights, grey and stamp states
    // of the days before, the button and the effect.
    void expectToday(int today, bool due) {
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getTodayPanel(), dialog()->dayPanel(today));
        for (int day = 1; day <= 7; ++day) {
            bool taken = day < today || (day == today && !due);
            EXPECT_EQ(isGrey(day), taken) << "day " << day << " of today " << today;
            EXPECT_EQ(stamped(day), taken) << "day " << day << " of today " << today;
        }
        EXPECT_TRUE(shownInTree(below(dialog()->getTodayPanel(), "Image_Day"))) << "today's marker";
        EXPECT_EQ(get()->isEnabled(), due);
        engine::Widget* effect = widgetOf(dialog(), "@Panel_Effect");
        EXPECT_EQ(effect->isVisible(), due);
        if (due) {
            EXPECT_EQ(effect->getPosition(), dialog()->getTodayPanel()->getPosition());
        }
    }

    // Takes today's reward and answers the reward dialog's entry; the check-in closes.
    ItemTipStu take() {
        ItemTipStu shown;
        EXPECT_TRUE(get() && get()->isEnabled());
        tapWidget(get());
        driver->frames(2);
        EXPECT_FALSE(get()->isEnabled()) << "taken at once";
        EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "the stamp lands first";
        driver->advance(0.5);
        ItemTipDialog* reward = onTop<ItemTipDialog>();
        EXPECT_NE(reward, nullptr);
        if (!reward) return shown;
        EXPECT_EQ(reward->getEntries().size(), 1u);
        engine::Widget* entry = reward->getEntries().front();
        shown.Count =
            std::stoi("0" + PZEngineHelper::GetTextString(below(entry, "AtlasLabel")).substr(1));
        settle();
        EXPECT_EQ(dialog(), nullptr) << "the check-in closes after taking the reward";
        EXPECT_TRUE(driver->tap("@Button_OK"));
        settle();
        return shown;
    }

    void openFromTitle() {
        ASSERT_TRUE(driver->tap("@Button_CheckIn"));
        settle();
        ASSERT_NE(dialog(), nullptr);
    }
    void close() {
        ASSERT_TRUE(driver->tap("@Button_Close"));
        settle();
        ASSERT_EQ(dialog(), nullptr);
    }
};

}  // namespace

TEST_F(DailyCheckInTest, TheFirstStartOpensDayOneAndItsRewardIsTakenWithOneButton) {
    ASSERT_NE(bootToTitle(onClock(), true), nullptr);
    settle();
    ASSERT_NE(dialog(), nullptr) << "a due check-in opens over the title";
    EXPECT_TRUE(badgeLit());
    expectToday(1, true);
    EXPECT_EQ(conf()->getCheckInTimes(), 1) << "the first cycle was drawn";
    // The first cycle takes each day's first row: day 1 is 50 gold.
    EXPECT_EQ(PZEngineHelper::GetTextString(below(dialog()->dayPanel(1), "AtlasLabel_Num")), "/50");
    EXPECT_GT(get()->getNumberOfRunningActions(), 0u) << "the button pulses";

    int gold = game()->getGold();
    ItemTipStu shown = take();
    EXPECT_EQ(shown.Count, 50) << "the reward dialog shows the row's value";
    EXPECT_EQ(game()->getGold(), gold + 60) << "gold comes with a fifth more";
    EXPECT_EQ(conf()->getCheckInDays(), 1);
    EXPECT_FALSE(badgeLit()) << "the badge goes out once today's check-in is done";

    // Reopened the same day: day 1 taken, nothing to take, the button still.
    openFromTitle();
    expectToday(1, false);
    EXPECT_EQ(get()->getNumberOfRunningActions(), 0u);
    // A tap on "Tomorrow" is told why nothing is paid.
    gold = game()->getGold();
    tapWidget(get());
    driver->frames(2);
    NormalTipDialog* notice = onTop<NormalTipDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(PZEngineHelper::GetTextString(widgetOf(notice, "@Text_Content")),
              "You already checked in today. See you tomorrow!");
    EXPECT_EQ(game()->getGold(), gold);
    settle();
    tapWidget(widgetOf(notice, "@Button_Close"));
    settle();
    close();
}

TEST_F(DailyCheckInTest, ASevenDayCycleWithAMissedDayGoesOnWhereItStoppedThenDrawsANewCycle) {
    ASSERT_NE(bootToTitle(onClock(), true), nullptr);
    settle();
    // Day 1 on Monday; Wednesday is missed: the cycle counts check-ins, not calendar days.
    const struct {
        int waitDays;  // calendar days since the last check-in
        int slot;      // the cycle day it takes
        int gold, gems;
    } kVisits[] = {
        {0, 1, 60, 0},  {1, 2, 0, 0}, {2, 3, 96, 0}, {1, 4, 0, 2},
        {1, 5, 144, 0}, {1, 6, 0, 0}, {1, 7, 0, 5},
    };
    for (const auto& visit : kVisits) {
        SCOPED_TRACE("slot " + std::to_string(visit.slot));
        if (visit.waitDays > 0) {
            driver->moveClock(visit.waitDays * kDay);
            driver->frames(2);
            EXPECT_TRUE(badgeLit());
            openFromTitle();
        }
        expectToday(visit.slot, true);
        int gold = game()->getGold(), gems = game()->getStone();
        take();
        EXPECT_EQ(game()->getGold() - gold, visit.gold);
        EXPECT_EQ(game()->getStone() - gems, visit.gems);
        EXPECT_EQ(conf()->getCheckInDays(), visit.slot);
    }
    EXPECT_EQ(conf()->getCheckInTimes(), 1);

    // The day after the seventh check-in a new cycle is drawn and day 1 is due again.
    openFromTitle();
    expectToday(7, false);
    close();
    driver->moveClock(kDay);
    driver->frames(2);
    openFromTitle();
    EXPECT_EQ(conf()->getCheckInTimes(), 2);
    expectToday(1, true);
    for (int day = 1; day <= 7; ++day) {
        int id = conf()->getCheckInIDs()[size_t(day - 1)];
        auto row = conf()->getCheckInMap().find(id);
        ASSERT_NE(row, conf()->getCheckInMap().end());
        const auto& ids = conf()->getCheckInDayMap().at(day);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "day " << day;
        engine::Widget* amount = below(dialog()->dayPanel(day), "AtlasLabel_Num");
        EXPECT_EQ(amount->isVisible(), row->second.Value >= 2) << "day " << day;
    }
}

TEST_F(DailyCheckInTest, TheDayTurnsAtMidnightUniversalTimeWhileTheDialogIsOpen) {
    ASSERT_NE(bootToTitle(onClock(kMondayMidnight + kDay - 30), true), nullptr);
    settle();
    take();
    openFromTitle();
    expectToday(1, false);
    driver->advance(32);  // past 00:00 UTC
    expectToday(2, true);
    EXPECT_GT(get()->getNumberOfRunningActions(), 0u) << "the button pulses again";
    EXPECT_TRUE(badgeLit());
    take();
    EXPECT_EQ(conf()->getCheckInDays(), 2);
}

TEST_F(DailyCheckInTest, MovingTheClockBackGivesNoSecondCheckIn) {
    ASSERT_NE(bootToTitle(onClock(), true), nullptr);
    settle();
    take();
    // Back a day and a half: the last check-in lies in the future, so nothing is due.
    driver->moveClock(-kDay - kDay / 2);
    driver->frames(2);
    EXPECT_FALSE(badgeLit());
    openFromTitle();
    expectToday(1, false);
    int gold = game()->getGold();
    tapWidget(get());
    driver->frames(2);
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "a disabled button pays nothing";
    EXPECT_NE(onTop<NormalTipDialog>(), nullptr) << "it says to come back tomorrow";
    EXPECT_EQ(game()->getGold(), gold);
    settle();
    tapWidget(widgetOf(onTop<NormalTipDialog>(), "@Button_Close"));
    settle();
    EXPECT_FALSE(conf()->checkIn());
    close();

    // Once the clock passes the day after the last check-in, day 2 is due.
    driver->moveClock(kDay + kDay / 2 + kDay);
    driver->frames(2);
    EXPECT_TRUE(badgeLit());
    openFromTitle();
    expectToday(2, true);
}

TEST_F(DailyCheckInTest, TheTitleOpensItOnlyWhileACheckInIsDue) {
    ASSERT_NE(bootToTitle(onClock(), true), nullptr);
    settle();
    take();
    // Back to the title through the game: nothing due, nothing opens.
    game()->setNeedGuideEnd();
    game()->setLastScene(0);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->frames(2);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    settle();
    ASSERT_NE(topScreen<LoginLayer>(), nullptr);
    EXPECT_EQ(dialog(), nullptr);
    // The next day the new title opens it by itself.
    driver->moveClock(kDay);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->frames(2);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    expectToday(2, true);
}

TEST_F(DailyCheckInTest, CancellingAPressOnTheButtonRestartsItsPulse) {
    ASSERT_NE(bootToTitle(onClock(), true), nullptr);
    settle();
    engine::Widget* button = get();
    ASSERT_NE(button, nullptr);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::Vec2 at = desktop::GameDriver::centreOf(button);
    dispatcher->dispatchTouchBegan(0, at);
    driver->frames(1);
    dispatcher->dispatchTouchMoved(0, at + engine::Vec2(0, 300));  // dragged off
    driver->frames(1);
    dispatcher->dispatchTouchEnded(0, at + engine::Vec2(0, 300));
    driver->advance(0.5);
    EXPECT_GT(button->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(conf()->getCheckInDays(), 0) << "a cancelled press takes nothing";
    driver->advance(1.5);
    EXPECT_NEAR(button->getScale(), 1.0f, 0.25f);
}

TEST(DailyCheckInRules, AnAmountBelowTwoShowsNoNumber) {
    const struct {
        int value;
        const char* text;
    } kCases[] = {{0, ""}, {1, ""}, {2, "/2"}, {50, "/50"}, {300, "/300"}};
    for (const auto& c : kCases) EXPECT_EQ(DailyCheckInDialog::AmountText(c.value), c.text);
}

TEST_F(DailyCheckInTest, TheBackKeyClosesItWhenItIsOnTop) {
    ASSERT_NE(bootToTitle(onClock(), true), nullptr);
    settle();
    ASSERT_NE(dialog(), nullptr);
    driver->back();
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(conf()->getCheckInDays(), 0) << "closing takes nothing";
    EXPECT_TRUE(badgeLit()) << "still due";
    // Under the reward dialog it lets the key pass to the dialog on top.
    openFromTitle();
    tapWidget(get());
    driver->advance(0.5);
    ASSERT_NE(onTop<ItemTipDialog>(), nullptr);
    driver->back();
    driver->frames(2);
    EXPECT_EQ(conf()->getCheckInDays(), 1);
}

// Damaged daily tables: both dialogs still open, show what there is, pay nothing false
// and close, and the game goes on.
TEST_F(DailyCheckInTest, DamagedDailyTablesGiveEmptyDialogsThatStillClose) {
    namespace fs = std::filesystem;
    bool keep = false;
    fs::path resources = ShotsFolder("woof_daily_bad_tables", keep);
    ASSERT_FALSE(resources.empty());
    if (keep) resources /= "bad_tables";
    fs::create_directories(resources / "Conf");
    const fs::path built = WOOF_TEST_RESOURCES;
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "Conf")
            fs::create_symlink(entry.path(), resources / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "Conf"))
        fs::create_symlink(entry.path(), resources / "Conf" / entry.path().filename());
    for (const char* name : {"Conf_CheckIn.json", "Conf_Task.json"}) {
        fs::remove(resources / "Conf" / name);
        std::ofstream(resources / "Conf" / name) << "[{\"ID\": 1, \"Day\": ";
    }
    desktop::GameDriverOptions options = onClock();
    options.resourcesDir = resources.string();

    ASSERT_NE(bootToTitle(options, true), nullptr);
    settle();
    ASSERT_NE(dialog(), nullptr) << "a check-in is still due";
    int gold = game()->getGold(), gems = game()->getStone();
    tapWidget(get());
    driver->advance(1.0);
    EXPECT_EQ(game()->getGold(), gold);
    EXPECT_EQ(game()->getStone(), gems);
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "no reward to show for a day without a row";
    EXPECT_EQ(dialog(), nullptr);

    game()->setNeedGuideEnd();
    game()->setLastScene(0);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->frames(2);
    ASSERT_TRUE(driver->tap("@Button_Task"));
    settle();
    DailyTaskDialog* tasks = onTop<DailyTaskDialog>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(widgetOf(tasks, "@Panel_List")->getChildren().empty());
    ASSERT_TRUE(driver->tap("@Button_Close"));
    settle();
    EXPECT_EQ(onTop<DailyTaskDialog>(), nullptr);
    driver.reset();
    if (!keep) fs::remove_all(resources);
}
