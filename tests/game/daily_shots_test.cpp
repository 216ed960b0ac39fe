// Screenshots of the daily check-in and daily task dialogs in their states, at a small
// and a tall phone, for looking at: a first start, a cycle half way, today taken, the
// seventh day, the reward; the task list in its three states, a skip too dear, the
// tutorial's hand on the task and on the close button. The folder is WOOF_SHOTS_DIR when
// set (kept), else a temporary one.
#include <filesystem>
#include <string>

#include "game/frame/PZStdHelp.h"
#include "game/screens/GuideLayer.h"
#include "tests/game/daily_test_support.h"

namespace {

// The name becomes the folder of that phone's pictures, the size the driver's screen.
struct Screen {
    const char* name;
    engine::Size size;
};
// The order counts: the suite's name generator calls index 0 "Small" and any later entry "Tall",
// so a third phone needs a name of its own there.
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class DailyShots : public DailyTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        folder = ShotsFolder("woof_daily_shots", keep);
        ASSERT_FALSE(folder.empty());
        // From here on the folder is the phone's own, one level below the shared one. That is why
        // TearDown removes the parent path.
        folder /= GetParam().name;
        std::filesystem::create_directories(folder);
        // A fixed seed, set before any test boots the game, so that draws from this generator
        // repeat and pictures of two runs can be compared.
        PZStdHelp::SeedRandom(2031);
    }
    void TearDown() override {
        DailyTest::TearDown();
        std::error_code ignored;
        // Passing an error code keeps a failed removal from throwing, so leftover pictures cannot
        // fail a test.
        if (!keep) std::filesystem::remove_all(folder.parent_path(), ignored);
    }
    desktop::GameDriverOptions options(int64_t clock = kMondayMorning) {
        desktop::GameDriverOptions o = onClock(clock);
        o.screen = GetParam().size;
        return o;
    }
    void shot(const std::string& name) {
        // An EXPECT, so one failed capture is reported by its name and the remaining pictures are
        // still taken.
        EXPECT_TRUE(driver->capture((folder / (name + ".png")).string())) << name;
    }
    // Takes the day's check-in on the data alone, with no dialog or reward to tap away, to move
    // quickly between the days worth a picture.
    void checkInToday() {
        conf()->getCheckInIDs();
        conf()->checkIn();
    }

    bool keep = false;
    std::filesystem::path folder;
};

}  // namespace

TEST_P(DailyShots, CheckIn) {
    ASSERT_NE(bootToTitle(options(), true), nullptr);
    // A third of the 0.45 seconds settle() allows for a pop, so the picture catches the dialog
    // still on its way in.
    driver->advance(0.15);
    shot("checkin_popping");
    driver->advance(1.2);
    shot("checkin_day1");
    ASSERT_TRUE(driver->tap("@Button_Get"));
    driver->advance(0.12);
    shot("checkin_stamp");
    driver->advance(2.0);
    shot("checkin_reward");
    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->advance(0.6);
    shot("title_checked_in");
    ASSERT_TRUE(driver->tap("@Button_CheckIn"));
    driver->advance(0.8);
    shot("checkin_taken");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);

    // Three more days taken (one day missed on the way): day 4 is due.
    for (int day = 2; day <= 4; ++day) {
        // Day 2 moves the clock one day and checks in, day 3 moves it two and checks in, day 4
        // moves it one and leaves the check-in open: Monday has become Friday.
        driver->moveClock(day == 3 ? 2 * kDay : kDay);
        if (day < 4) checkInToday();
    }
    driver->frames(2);
    shot("title_due");
    ASSERT_TRUE(driver->tap("@Button_CheckIn"));
    driver->advance(1.2);
    shot("checkin_day4");
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    // Here the check-in comes before the move, because day 4 is already due and was closed
    // untaken. After day 6 the last move leaves day 7 due for its picture.
    for (int day = 4; day <= 6; ++day) {
        checkInToday();
        driver->moveClock(kDay);
    }
    ASSERT_TRUE(driver->tap("@Button_CheckIn"));
    driver->advance(1.2);
    shot("checkin_day7");
}

TEST_P(DailyShots, Tasks) {
    // The clock starts at 23:59:20 UTC on Monday. The steps before the last one advance about five
    // seconds, so they all show Monday's tasks, and the final 40 seconds are sure to pass
    // midnight.
    ASSERT_NE(startHubPastTutorial(options(kMondayMidnight + kDay - 40)), nullptr);
    // A copy, taken before the dialog opens and puts the list in its shown order, so the indexes
    // keep their meaning: 0 gets collected, 1 complete, 2 stays in progress.
    std::vector<int> ids = conf()->getTaskIDs();
    conf()->setTaskProcess(conf()->getTask(ids[0])->TaskType, conf()->getTask(ids[0])->TaskMax);
    std::vector<ItemTipStu> paid;
    conf()->getTaskReward(ids[0], paid);
    conf()->setTaskProcess(conf()->getTask(ids[1])->TaskType, conf()->getTask(ids[1])->TaskMax);
    // Empties the gems only after the first reward is paid, since that reward may itself be gems.
    // With none left, the skip below is refused.
    game()->alterStone(-game()->getStone());
    driver->advance(0.5);
    shot("hub_task_badge");
    ASSERT_TRUE(driver->tap("@Button_Task"));
    driver->advance(0.15);
    shot("tasks_popping");
    driver->advance(1.0);
    shot("tasks_three_states");
    DailyTaskDialog* tasks = onTop<DailyTaskDialog>();
    ASSERT_NE(tasks, nullptr);
    // The button is looked up below its own item, because the items share their button names and
    // the list's order differs from that of ids.
    tapWidget(below(tasks->itemOf(ids[2]), "@Button_Skip"));
    driver->advance(0.8);
    shot("tasks_too_few_gems");
    ASSERT_TRUE(driver->tap("@Button_Close"));  // the notice
    driver->advance(0.5);
    tapWidget(below(tasks->itemOf(ids[1]), "@Button_OK"));
    driver->advance(1.5);
    shot("tasks_collect_reward");
    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->advance(0.6);
    shot("tasks_collected");
    driver->advance(40);  // past midnight UTC
    shot("tasks_new_day");
}

TEST_P(DailyShots, TasksInTheTutorial) {
    ASSERT_NE(bootToTitle(options()), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(0.5);
    std::vector<int> ids = conf()->getTaskIDs();
    // One task has to be complete, otherwise the tutorial's hand would go straight to the close
    // button and there would be no reward to show.
    conf()->setTaskProcess(conf()->getTask(ids[2])->TaskType, conf()->getTask(ids[2])->TaskMax);
    GuideLayer::m_Instance->setAllUnVisible();
    // More than one node means a room lies on top of the hub and has to be left first.
    if (PZGameManager::getInstance()->getNodeList().size() > 1) {
        ASSERT_TRUE(driver->tap("@Button_Home"));
    }
    // Straight to the hub's task step: the hand on the task button.
    GuideLayer::m_Instance->setAllUnVisible();
    GuideLayer::m_Instance->showHandClickAction(CommonUILayer::m_Instance->getTaskNodePos());
    driver->advance(0.3);
    // This one widget moves along with the hand. Its centre is worked out anew for each tap below,
    // so the same pointer hits the task button, then the collect button, then the close button.
    engine::Widget* touch =
        GuideLayer::m_Instance->getFormNode()->findControlByName("@Panel_Touch");
    driver->tapAt(desktop::GameDriver::centreOf(touch));
    driver->advance(1.2);
    shot("tutorial_tasks_hand_on_task");
    driver->tapAt(desktop::GameDriver::centreOf(touch));
    driver->advance(1.5);
    shot("tutorial_tasks_reward");
    ASSERT_TRUE(driver->tap("@Button_OK"));
    driver->advance(1.0);
    shot("tutorial_tasks_hand_on_close");
    driver->tapAt(desktop::GameDriver::centreOf(touch));
    driver->advance(1.0);
    shot("tutorial_tasks_last_lines");
}

INSTANTIATE_TEST_SUITE_P(Phones, DailyShots, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.index == 0 ? std::string("Small") : std::string("Tall");
                         });
