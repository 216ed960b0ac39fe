// The daily tasks end to end on the real game, on a clock the test holds: the list in
// its order with progress and buttons, progress while the dialog is open, finishing a
// task for gems with too few and with enough, collecting, the UTC day turning while
// the dialog is open, the clock moved back, where each task's "go" leads, the status
// bar's badge, and the tutorial's last steps through the dialog to its end.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/tables/PZDataData.h"
#include "tests/game/daily_test_support.h"

namespace {

class DailyTaskTest : public DailyTest {
  protected:
    DailyTaskDialog* dialog() const { return onTop<DailyTaskDialog>(); }
    const TaskItem& task(int id) { return *conf()->getTask(id); }
    std::vector<int> today() { return conf()->getTaskIDs(); }

    void open() {
        ASSERT_TRUE(driver->tap("@Button_Task"));
        settle();
        ASSERT_NE(dialog(), nullptr);
    }
    engine::Widget* item(int id) const { return dialog() ? dialog()->itemOf(id) : nullptr; }
    bool shows(int id, const std::string& part) const { return shownInTree(below(item(id), part)); }
    // The ids of the list's items from top to bottom.
    std::vector<int> shownOrder() const {
        std::vector<std::pair<float, int>> items;
        for (engine::Node* child : widgetOf(dialog(), "@Panel_List")->getChildren())
            items.push_back({-child->getPositionY(), child->getTag()});
        std::sort(items.begin(), items.end());
        std::vector<int> ids;
        for (const auto& it : items) ids.push_back(it.second);
        return ids;
    }
    void complete(int id) { conf()->setTaskProcess(task(id).TaskType, task(id).TaskMax); }
    // Buttons by state: in progress shows go and skip, complete the collect button,
    // collected the mark only.
    void expectButtons(int id) {
        bool collected = task(id).IsReceived;
        bool complete = !collected && task(id).Process >= task(id).TaskMax;
        bool progress = !collected && !complete;
        EXPECT_EQ(shows(id, "@Button_Skip"), progress) << id;
        EXPECT_EQ(shows(id, "@Button_Go"), progress) << id;
        EXPECT_EQ(shows(id, "@Button_OK"), complete) << id;
        EXPECT_EQ(shows(id, "Image_YLQ"), collected) << id;
    }
    std::string progressText(int id) const {
        return PZEngineHelper::GetTextString(below(item(id), "Text_Process"));
    }
    bool badgeLit() const { return driver->isShown("@Panel_TaskTop"); }
    // Out of the minigame area, if a "go" opened it: its loading done, every scene popped.
    void leaveMinigames() {
        if (engine::Director::getInstance()->getRunningScene() == home) return;
        driver->advance(1.5);
        while (Game_SelectGame::SceneNumber > 0) {
            Game_SelectGame::PopSmallGameScene(false);
            driver->frames(2);
        }
        driver->frames(2);
    }
    engine::Scene* home = nullptr;

    // A new player at the hub's part of the tutorial: home from the first room, the gift
    // taken through the guide, and the hand now on the task button.
    engine::Widget* reachTheTaskStep() {
        EXPECT_NE(bootToTitle(onClock()), nullptr);
        EXPECT_TRUE(driver->tap("@Panel_Start"));
        driver->advance(0.5);
        EXPECT_TRUE(game()->getIsNeedGuide());
        GuideLayer* guide = GuideLayer::m_Instance;
        guide->setAllUnVisible();
        if (PZGameManager::getInstance()->getNodeList().size() > 1)
            EXPECT_TRUE(driver->tap("@Button_Home"));
        else
            PZNotificationCenter::getInstance()->post(Notify::BackToHuWai);
        driver->frames(2);
        engine::Widget* touch = guide->getFormNode()->findControlByName("@Panel_Touch");
        driver->moveClock(conf()->getNextOnlineTime() - driver->clock() + 1);
        driver->advance(1.1);
        driver->tapAt(desktop::GameDriver::centreOf(touch));  // the gift, through the backdrop
        driver->advance(0.3);
        EXPECT_NE(onTop<ItemTipDialog>(), nullptr);
        EXPECT_TRUE(driver->tap("@Button_OK"));
        settle();
        EXPECT_NEAR(touch->getWorldPosition().distance(CommonUILayer::m_Instance->getTaskNodePos()),
                    0, 1);
        return touch;
    }
};

}  // namespace

TEST_F(DailyTaskTest, TheListShowsCompleteThenInProgressThenCollectedWithProgressAndReward) {
    ASSERT_NE(startHubPastTutorial(onClock()), nullptr);
    std::vector<int> ids = today();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_FALSE(badgeLit());
    // The first drawn collected, the second complete, the third still to do.
    complete(ids[0]);
    std::vector<ItemTipStu> paid;
    conf()->getTaskReward(ids[0], paid);
    complete(ids[1]);
    driver->frames(2);
    EXPECT_TRUE(badgeLit()) << "a complete task waits to be collected";

    open();
    EXPECT_EQ(shownOrder(), (std::vector<int>{ids[1], ids[2], ids[0]}));
    for (int id : ids) expectButtons(id);
    const TaskItem& onItsWay = task(ids[2]);
    EXPECT_EQ(progressText(ids[2]),
              std::to_string(onItsWay.Process) + "/" + std::to_string(onItsWay.TaskMax));
    auto* bar = dynamic_cast<engine::LoadingBar*>(below(item(ids[2]), "LoadingBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(),
                    float(DailyTaskDialog::ProgressPercent(onItsWay.Process, onItsWay.TaskMax)));
    EXPECT_EQ(PZEngineHelper::GetTextString(below(item(ids[1]), "AtlasLabel_Num")),
              "/" + std::to_string(task(ids[1]).RewardCount));
    // Spread evenly over the whole list: the first at the top, the last at the bottom.
    engine::Widget* list = widgetOf(dialog(), "@Panel_List");
    EXPECT_NEAR(PZEngineHelper::GetWidgetRelativeTop(item(ids[1])), 0, 0.5);
    EXPECT_NEAR(PZEngineHelper::GetWidgetRelativeBottom(item(ids[0])), 0,
                list->getContentSize().height - 3 * item(ids[0])->getContentSize().height);
    EXPECT_EQ(today(), (std::vector<int>{ids[1], ids[2], ids[0]}))
        << "today's list itself is kept in the shown order";
}

TEST_F(DailyTaskTest, TheListFollowsProgressAndATaskIsFinishedForGemsOnlyWhenThereAreEnough) {
    ASSERT_NE(startHubPastTutorial(onClock()), nullptr);
    open();
    std::vector<int> ids = dialog() ? today() : std::vector<int>();
    ASSERT_EQ(ids.size(), 3u);
    int id = ids[0];
    const TaskItem& t = task(id);
    ASSERT_GT(t.TaskMax, 0);
    if (t.TaskMax > 1) {
        conf()->setTaskProcess(t.TaskType, 1);
        driver->frames(1);
        EXPECT_EQ(progressText(id), "1/" + std::to_string(t.TaskMax)) << "rebuilt on progress";
    }

    // Too few gems: nothing changes and the game says so.
    game()->alterStone(-game()->getStone());
    int before = t.Process;
    tapWidget(below(item(id), "@Button_Skip"));
    driver->frames(2);
    EXPECT_EQ(task(id).Process, before);
    EXPECT_EQ(game()->getStone(), 0);
    expectButtons(id);
    NormalTipDialog* notice = onTop<NormalTipDialog>();
    ASSERT_NE(notice, nullptr) << "the game's notice answers";
    EXPECT_EQ(PZEngineHelper::GetTextString(widgetOf(notice, "@Text_Content")),
              "You need more gems.");
    settle();
    tapWidget(widgetOf(notice, "@Button_Close"));
    settle();
    EXPECT_EQ(onTop<NormalTipDialog>(), nullptr);
    ASSERT_NE(dialog(), nullptr) << "the tasks stay open under the notice";

    // Enough gems: the task is finished at once and waits to be collected.
    game()->alterStone(t.CarryOut + 3);
    tapWidget(below(item(id), "@Button_Skip"));
    driver->frames(2);
    EXPECT_EQ(game()->getStone(), 3);
    EXPECT_EQ(task(id).Process, task(id).TaskMax);
    EXPECT_EQ(shownOrder().front(), id) << "a complete task comes first";
    expectButtons(id);
    EXPECT_TRUE(badgeLit());

    // Collecting pays the reward through the reward dialog and marks the item.
    int gold = game()->getGold(), gems = game()->getStone();
    tapWidget(below(item(id), "@Button_OK"));
    driver->frames(2);
    ItemTipDialog* reward = onTop<ItemTipDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getEntries().size(), 1u);
    EXPECT_TRUE(shownInTree(widgetOf(reward, "@Button_Share"))) << "sharing outside the tutorial";
    EXPECT_TRUE(task(id).IsReceived);
    const TaskItem& paid = task(id);
    engine::Widget* count = below(reward->getEntries().front(), "AtlasLabel");
    EXPECT_EQ(count->isVisible(), paid.RewardCount >= 2);
    if (paid.RewardCount >= 2) {
        EXPECT_EQ(PZEngineHelper::GetTextString(count), "/" + std::to_string(paid.RewardCount));
    }
    if (paid.RewardType == 2) {
        EXPECT_EQ(game()->getGold(), gold + paid.RewardCount);
    } else if (paid.RewardType == 1) {
        EXPECT_EQ(game()->getStone(), gems + paid.RewardCount);
    } else {
        EXPECT_EQ(game()->getGold(), gold);
    }
    expectButtons(id);
    EXPECT_EQ(shownOrder().back(), id) << "a collected task goes last";
    ASSERT_TRUE(driver->tap("@Button_OK"));
    settle();
    EXPECT_FALSE(badgeLit());
    // A collected task offers nothing more.
    tapWidget(below(item(id), "Image_YLQ"));
    driver->frames(2);
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr);

    ASSERT_TRUE(driver->tap("@Button_Close"));
    settle();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(DailyTaskTest, LeftOpenAcrossMidnightUniversalTimeItShowsTheNewDaysTasks) {
    ASSERT_NE(startHubPastTutorial(onClock(kMondayMidnight + kDay - 20)), nullptr);
    std::vector<int> ids = today();
    for (int id : ids) complete(id);
    open();
    int64_t day = dialog()->getDay();
    EXPECT_EQ(day, kMondayMidnight);
    for (int id : ids) EXPECT_TRUE(shows(id, "@Button_OK"));
    EXPECT_EQ(PZEngineHelper::GetTextString(below(dialog()->getFormNode(), "Text_Refresh")),
              DailyTaskDialog::RefreshText(driver->clock()));
    EXPECT_LE(kMondayMidnight + kDay - driver->clock(), 20);

    driver->advance(21.5);  // 00:00:01 and a tick
    EXPECT_EQ(dialog()->getDay(), kMondayMidnight + kDay);
    std::vector<int> fresh = today();
    ASSERT_EQ(fresh.size(), 3u);
    for (int id : fresh) {
        ASSERT_NE(item(id), nullptr) << "the list shows the new day's tasks";
        EXPECT_EQ(task(id).Process, 0);
        EXPECT_FALSE(task(id).IsReceived);
        EXPECT_EQ(progressText(id), "0/" + std::to_string(task(id).TaskMax));
        expectButtons(id);
    }
    EXPECT_FALSE(badgeLit());
}

TEST_F(DailyTaskTest, MovingTheClockBackKeepsTodaysTasksAndTheirProgress) {
    ASSERT_NE(startHubPastTutorial(onClock()), nullptr);
    std::vector<int> ids = today();
    conf()->setTaskProcess(task(ids[0]).TaskType, 1);
    std::map<int, int> progress;
    for (int id : ids) progress[id] = task(id).Process;
    driver->moveClock(-3 * kDay);
    open();
    std::vector<int> after = today();
    std::sort(after.begin(), after.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(after, ids);
    for (int id : ids) EXPECT_EQ(task(id).Process, progress[id]);
    driver->advance(2.0);
    EXPECT_NE(item(ids[0]), nullptr) << "no redraw while the clock stands before the last draw";
}

// Where the player lands: the room of the place on top of the hub, the minigame area's
// scene over the home scene, or, for a place still to be built, a notice on the overlay.
TEST_F(DailyTaskTest, GoTakesThePlayerWhereTheTaskIsDoneOrAnswersWithANotice) {
    ASSERT_NE(startHubPastTutorial(onClock()), nullptr);
    engine::Director* director = engine::Director::getInstance();
    home = director->getRunningScene();
    PZGameManager* manager = PZGameManager::getInstance();
    // Today's three tasks, through their own buttons.
    for (int id : today()) {
        SCOPED_TRACE(task(id).TaskType);
        leaveMinigames();
        while (manager->getNodeList().size() > 1) manager->PopSceneNode();
        game()->setLastScene(0);
        driver->frames(2);
        open();
        int overlays = countOnTop<PZUILayer>();
        tapWidget(below(item(id), "@Button_Go"));
        settle();
        EXPECT_TRUE(!dialog() || !dialog()->isVisible()) << "the dialog goes";
        DailyTaskDialog::Place place = DailyTaskDialog::PlaceOf(task(id).TaskType);
        bool room = place.gameScene >= 0 && manager->getNodeList().size() == 2 &&
                    game()->getLastScene() == place.gameScene;
        bool area = place.smallGameType >= 0 && director->getRunningScene() != home;
        ComingSoonDialog* soon = onTop<ComingSoonDialog>();
        EXPECT_TRUE(room || area || soon);
        // (Over the minigame area the hidden dialog finishes leaving when the home comes back.)
        if (!area) {
            EXPECT_EQ(countOnTop<PZUILayer>(), overlays - (soon ? 0 : 1)) << "nothing else";
        }
        if (soon) soon->removeFromParentAndCleanup(true);
    }
}

// The hub's side of "go" for every place a task can lead to.
TEST_F(DailyTaskTest, EveryTaskKindHasAPlaceAndEveryPlaceAnswers) {
    ASSERT_NE(startHubPastTutorial(onClock()), nullptr);
    engine::Director* director = engine::Director::getInstance();
    home = director->getRunningScene();
    PZGameManager* manager = PZGameManager::getInstance();
    for (const char* type :
         {"Feed", "Wash", "Toys", "Sleep", "DressUp", "PlayGames", "Treatment"}) {
        SCOPED_TRACE(type);
        DailyTaskDialog::Place place = DailyTaskDialog::PlaceOf(type);
        ASSERT_TRUE(place.gameScene >= 0 || place.smallGameType >= 0);
        int overlays = countOnTop<PZUILayer>();
        PZNotificationCenter* center = PZNotificationCenter::getInstance();
        if (place.gameScene >= 0)
            center->post(Notify::GoToGameScene, &place.gameScene);
        else
            center->post(Notify::GoToSmallGame, &place.smallGameType);
        driver->advance(1.5);
        bool room = manager->getNodeList().size() == 2 && game()->getLastScene() == place.gameScene;
        bool area = director->getRunningScene() != home;
        ComingSoonDialog* soon = onTop<ComingSoonDialog>();
        EXPECT_TRUE(room || area || soon);
        EXPECT_EQ(countOnTop<PZUILayer>(), overlays + (soon ? 1 : 0));
        // Back home for the next.
        leaveMinigames();
        if (soon) soon->removeFromParentAndCleanup(true);
        while (manager->getNodeList().size() > 1) manager->PopSceneNode();
        game()->setLastScene(0);
        driver->frames(2);
    }
}

TEST_F(DailyTaskTest, TheTutorialEndsThroughTheTaskDialogAndThenTheGameIsFree) {
    // The rooms of the tutorial advanced today's tasks; one is complete.
    engine::Widget* touch = reachTheTaskStep();
    ASSERT_NE(touch, nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    int done = today()[1];
    complete(done);
    driver->tapAt(desktop::GameDriver::centreOf(touch));  // the task button, through the guide
    driver->advance(0.6);
    ASSERT_NE(dialog(), nullptr) << "the task button opens the tasks";

    // The hand on the task to collect, the guide over the dialog.
    EXPECT_TRUE(guide->isOverDialogs());
    EXPECT_TRUE(dialog()->isGuideRaised());
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(driver->isShown("@Image_Hand"));
    engine::Widget* collect = below(item(done), "@Button_OK");
    EXPECT_NEAR(touch->getWorldPosition().distance(collect->getWorldPosition()), 0, 1);
    int skipCarry = game()->getStone();
    // Everything but the hand's target is behind the guide's backdrop.
    tapWidget(widgetOf(dialog(), "@Button_Close"));
    driver->frames(2);
    EXPECT_NE(dialog(), nullptr) << "the backdrop keeps the other buttons";
    EXPECT_EQ(game()->getStone(), skipCarry);

    driver->tapAt(desktop::GameDriver::centreOf(touch));  // collect, through the guide
    driver->frames(2);
    ItemTipDialog* reward = onTop<ItemTipDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(task(done).IsReceived);
    EXPECT_FALSE(shownInTree(widgetOf(reward, "@Button_Share"))) << "no sharing in the tutorial";
    EXPECT_FALSE(guide->isVisible()) << "the guide hides under the reward dialog";
    settle();
    ASSERT_TRUE(driver->tap("@Button_OK"));
    settle();

    // Then the hand on the close button.
    EXPECT_TRUE(guide->isVisible());
    engine::Widget* close = widgetOf(dialog(), "@Button_Close");
    EXPECT_NEAR(touch->getWorldPosition().distance(close->getWorldPosition()), 0, 1);
    driver->tapAt(desktop::GameDriver::centreOf(touch));
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(guide->isOverDialogs()) << "the guide is back under the dialogs";
    EXPECT_FALSE(driver->isShown("@Image_Hand"));

    // The hub's last lines end the tutorial.
    std::vector<std::string> last;
    game()->getDataData()->getGuideStrings("HuWai", 3, last);
    ASSERT_FALSE(last.empty());
    for (size_t i = 0; i < last.size(); ++i) {
        driver->advance(0.25);
        ASSERT_TRUE(driver->tap("@Button_Next")) << i;
    }
    EXPECT_FALSE(game()->getIsNeedGuide());
    EXPECT_FALSE(driver->isShown("@Panel_DuiHuanBlack"));

    // And the game is free: a room window opens its room, the task button its dialog.
    ASSERT_TRUE(driver->tap("@Image_CanTing"));
    driver->advance(0.5);
    EXPECT_NE(topScreen<CanTingLayer>(), nullptr);
    open();
    EXPECT_FALSE(guide->isOverDialogs());
    ASSERT_TRUE(driver->tap("@Button_Close"));
    settle();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(DailyTaskTest, WithNothingToCollectTheTutorialHandGoesStraightToTheCloseButton) {
    engine::Widget* touch = reachTheTaskStep();
    ASSERT_NE(touch, nullptr);
    GuideLayer* guide = GuideLayer::m_Instance;
    driver->tapAt(desktop::GameDriver::centreOf(touch));  // the task button, through the guide
    driver->advance(0.6);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(guide->isOverDialogs());
    EXPECT_NEAR(
        touch->getWorldPosition().distance(widgetOf(dialog(), "@Button_Close")->getWorldPosition()),
        0, 1);
    driver->tapAt(desktop::GameDriver::centreOf(touch));
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(guide->isOverDialogs());
}

TEST_F(DailyTaskTest, TheBackKeyClosesItLikeItsCloseButtonButNotWhileTheTutorialPointsIntoIt) {
    ASSERT_NE(startHubPastTutorial(onClock()), nullptr);
    open();
    int closes = 0;
    int owner = 0;
    PZNotificationCenter::getInstance()->observe(&owner, Notify::TaskDialogClose,
                                                 [&closes] { ++closes; });
    driver->back();
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_NE(topScreen<HuWaiLayer>(), nullptr) << "only the dialog went, the hub stays";
    PZNotificationCenter::getInstance()->removeNotification(&owner);
}

TEST_F(DailyTaskTest, DuringTheTutorialTheBackKeyLeavesTheGuidedDialogOpen) {
    engine::Widget* touch = reachTheTaskStep();
    ASSERT_NE(touch, nullptr);
    driver->tapAt(desktop::GameDriver::centreOf(touch));
    driver->advance(0.6);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->isGuideRaised());
    driver->back();
    settle();
    EXPECT_NE(dialog(), nullptr) << "the tutorial's hand still points into it";
}

// ---- the rules the dialog lays out by ----

TEST(DailyTaskRules, DisplayOrderSpacingPercentAndPlaces) {
    std::map<int, TaskItem> tasks;
    auto add = [&tasks](int id, int process, int max, bool received) {
        TaskItem t;
        t.ID = id, t.Process = process, t.TaskMax = max, t.IsReceived = received;
        tasks[id] = t;
    };
    add(1, 3, 3, true);   // collected
    add(2, 1, 3, false);  // in progress
    add(3, 2, 2, false);  // complete
    add(4, 0, 3, false);  // in progress
    std::vector<int> ids = {1, 4, 2, 3};
    DailyTaskDialog::SortForDisplay(ids, tasks);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 4, 1}));

    const struct {
        int list, item, count, step;
    } kSteps[] = {{570, 176, 3, 197}, {570, 176, 1, 176}, {600, 100, 2, 500}, {500, 176, 3, 162}};
    for (const auto& c : kSteps)
        EXPECT_EQ(DailyTaskDialog::ItemStep(c.list, c.item, c.count), c.step)
            << c.list << " " << c.count;

    const struct {
        int progress, max, percent;
    } kPercents[] = {{2, 5, 40},
                     {0, 3, 0},
                     {3, 3, 100},
                     {1, 0, 0},
                     {7, 3, 100},
                     {-1, 3, 0},
                     {2147483647, 2147483647, 100}};
    for (const auto& c : kPercents)
        EXPECT_EQ(DailyTaskDialog::ProgressPercent(c.progress, c.max), c.percent)
            << c.progress << "/" << c.max;

    EXPECT_EQ(DailyTaskDialog::PlaceOf("Feed").gameScene, GameScene_CanTing);
    EXPECT_EQ(DailyTaskDialog::PlaceOf("Wash").gameScene, GameScene_WeiShengJian1);
    EXPECT_EQ(DailyTaskDialog::PlaceOf("PlayGames").smallGameType, 0);
    EXPECT_EQ(DailyTaskDialog::PlaceOf("Juggling").gameScene, -1);
    EXPECT_EQ(DailyTaskDialog::PlaceOf("Juggling").smallGameType, -1);

    EXPECT_EQ(DailyTaskDialog::RefreshText(86400 * 3 + 1), "New tasks in 23:59:59");
    EXPECT_EQ(DailyTaskDialog::RefreshText(86400 * 4 - 61), "New tasks in 0:01:01");
}
