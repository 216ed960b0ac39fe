// A player's first hour: the tutorial, then an hour of virtual time looking after the
// puppy the way the screen invites (the neediest room first: meals in the dining room,
// the toilet, naps, toys), a round of each minigame, the hub's gift whenever it is ready
// and the day's tasks collected. The needs stay up, the dog levels up, gold and gems
// come in, nothing bought is lost over a restart; the pace is printed.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ui/ListView.h"
#include "first_hour_support.h"
#include "game/dialogs/DailyTaskDialog.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/WoShiLayer.h"
#include "game/screens/YiYuanLayer.h"

namespace {

// Plays a simulated hour of puppy care and checks that the dog levels up, gold and gems come in
// and a restart keeps what is owned. The test body picks the needs that have fallen low and hands
// each to a care method, which goes back to the hub, opens a room, then taps or drags and lets the
// virtual clock run. Those methods return early when a room or item cannot be had, so the hour
// goes on and the next visit starts with the way home. Counters in the fixture gather what was
// done for the printed summary, while the test judges by game state.
class FirstHourPlay : public FirstHourTest {
  protected:
    // Opens a window of the hub, turning its page when the window is on the other one.
    bool openFromHub(const std::string& window) {
        // The page search below turns only to the right, so it has to begin from the known house
        // page, not from wherever the last visit ended.
        if (!goHome()) return false;
        homeHubPage();
        // A name is listed only when the widget's centre lies inside the window, so one waiting on
        // another hub page does not count as found.
        auto onScreen = [this, &window] {
            std::vector<std::string> names = shownWidgetNames();
            return std::find(names.begin(), names.end(), window) != names.end();
        };
        for (int turn = 0; turn < 3 && !onScreen() && driver->isShown("@Button_Right"); ++turn) {
            driver->tap("@Button_Right");
            driver->advance(0.8);
        }
        // A failed tap is reported to the caller and not as a test failure; the callers then skip
        // this visit.
        if (!driver->tap(window)) return false;
        driver->advance(1.0);
        return true;
    }

    int ownedFood() const {
        int n = 0;
        // A negative Count adds nothing, so it cannot cancel the stock of another food.
        for (const FoodItem& food : shop()->getFoodList()) n += food.Count > 0 ? food.Count : 0;
        return n;
    }

    void feed() {
        if (!openFromHub("@Image_CanTing")) return;
        auto* room = topScreen<CanTingLayer>();
        // A fatal assertion in a helper leaves just that helper; the test body carries on with its
        // loop.
        ASSERT_NE(room, nullptr) << describe();
        // Stops at 90 percent or after four meals, whichever comes first, so a meal that does not
        // raise the value cannot hold the loop.
        for (int meal = 0; meal < 4 && game()->getHungerPercent() < 90; ++meal) {
            if (ownedFood() == 0) {
                // The cart: the food shop, its first food bought (three a tap).
                engine::Widget* cart = room->getListView()->getItem(0);
                ASSERT_NE(cart, nullptr);
                driver->tapAt(centreOf(cart));
                driver->advance(0.6);
                if (!overlay<GetFoodDialog>()) return;
                int gold = game()->getGold();
                driver->tap("@Panel_Item");
                driver->advance(0.6);
                // A purchase is recognised by the gold going down, since a tap alone does not
                // prove that anything was bought.
                if (game()->getGold() < gold) ++bought;
                driver->tap("@Button_Close");
                driver->advance(0.6);
                if (ownedFood() == 0) return;  // too little gold: another time
            }
            // Item 0 is asked for again here because the list differs with the stock: with no food
            // it was tapped as the cart, now it is dragged as food.
            engine::Widget* slot = room->getListView()->getItem(0);
            const engine::Rect& mouth = room->getDropRect();
            driver->dragBetween(centreOf(slot), {mouth.midX(), mouth.midY()}, 0.4);
            driver->advance(2.5);
            ++meals;
        }
    }

    void toilet() {
        if (!openFromHub("@Image_WeiShengJian")) return;
        auto* bath = topScreen<WeiShengJianLayer>();
        ASSERT_NE(bath, nullptr) << describe();
        // The room may open on another of its views, and the drag below needs the toilet one.
        if (bath->getView() != WeiShengJianLayer::kViewToilet && driver->isShown("@Button_Right")) {
            driver->tap("@Button_Right");
            driver->advance(1.0);
        }
        engine::Widget* outside = bath->find("@Panel_Dog_4");
        engine::Widget* seat = bath->find("@Panel_Dog_WC");
        if (!outside || !seat) return;
        driver->dragBetween(centreOf(outside), centreOf(seat), 0.5);
        driver->advance(14.0);
        ++toilets;
    }

    void play() {
        if (!openFromHub("@Image_KeTing")) return;
        auto* room = topScreen<KeTingLayer>();
        ASSERT_NE(room, nullptr) << describe();
        for (int round = 0; round < 4 && game()->getMoodPercent() < 90; ++round) {
            if (!driver->isShown("@Panel_Item") && driver->isShown("@Button_Dir")) {
                driver->tap("@Button_Dir");
                driver->advance(0.6);
            }
            // The best toy the dog's level allows (a tap buys one, the next plays it).
            const auto& toys_ = shop()->getToyList();
            // The last toy that fits wins, so a later place in the list counts as better. If toys
            // 0 and 2 fit and toy 1 is too dear, best ends at 2; if none fits it stays 0.
            int best = 0;
            for (int i = 0; i < int(toys_.size()); ++i)
                if (toys_[size_t(i)].Level_limit <= game()->getLevel() &&
                    (toys_[size_t(i)].Count > 0 || toys_[size_t(i)].CoinValue <= game()->getGold()))
                    best = i;
            engine::Widget* tile = room->getListView()->getItem(best);
            if (!tile) return;
            if (toys_[size_t(best)].Count <= 0) {
                int gold = game()->getGold();
                driver->tapAt(centreOf(tile));
                driver->advance(0.6);
                if (game()->getGold() < gold) ++bought;
                // The dialog may stay open here: the goHome that begins the next visit closes it.
                if (ScreenLinks::DialogIsOpen()) return;  // too little gold
            }
            driver->tapAt(centreOf(tile));
            driver->advance(5.0);
            ++toys;
        }
    }

    void heal() {
        if (!openFromHub("@Panel_YiYuan")) return;
        auto* room = topScreen<YiYuanLayer>();
        ASSERT_NE(room, nullptr) << describe();
        for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) {
            // Parts is looked at again on each pass, and the bound of six ends the work on a tool
            // whose marks do not go away.
            for (int mark = 0; mark < 6 && !room->getGroupPart(tool).Parts.empty(); ++mark) {
                engine::Widget* tile = room->tileOf(tool);
                if (!tile) break;
                if (shop()->getHospitalList()[size_t(tool)].Count <= 0) {
                    int gold = game()->getGold();
                    driver->tapAt(centreOf(tile));
                    driver->advance(0.6);
                    if (game()->getGold() < gold) ++bought;
                    if (shop()->getHospitalList()[size_t(tool)].Count <= 0) {
                        goHome();
                        return;  // too little gold
                    }
                }
                // The rectangle is a reference into the room's own list, so it is used for this
                // one drag and fetched anew for the next mark.
                const engine::Rect& at = room->getGroupPart(tool).Parts.front().Rect;
                driver->dragBetween(centreOf(tile),
                                    room->fingerPointFor(tool, {at.midX(), at.midY()}), 0.5);
                driver->advance(YiYuanLayer::kBandAidSeconds + 1.0);
                ++treatments;
            }
        }
    }

    void nap() {
        if (!openFromHub("@Image_WoShi")) return;
        if (!driver->tap("@Image_TaiDeng")) return;
        // At most 120 steps of half a second, so a nap lasts up to 60 virtual seconds even if
        // strength does not reach 95.
        for (int t = 0; t < 120 && game()->getStrengthPercent() < 95; ++t) driver->advance(0.5);
        driver->advance(2.0);
        // The same lamp tap began the nap, so it is repeated only while the dark panel still
        // shows; otherwise it could begin another.
        if (driver->isShown("@Panel_Black")) driver->tap("@Image_TaiDeng");
        driver->advance(1.0);
        ++naps;
    }

    void minigameRound(const char* card) {
        if (!openFromHub("@Image_SmallGame")) return;
        waitUntil([this, card] { return driver->isShown(card); }, 3.0);
        if (!driver->tap(card)) {
            ADD_FAILURE() << "no card " << card << ": " << describe();
            goHome();
            return;
        }
        driver->advance(0.5);
        double t0 = driver->clock();
        // The hall is also the screen before a game starts, so finding it means the round is over
        // only once a game has been seen.
        bool played = false;
        while (driver->clock() - t0 < 120 && inMinigames()) {
            if (minigame<PZSmallGameBase>()) played = true;
            if (played && minigame<Game_SelectGame>()) break;  // back in the hall
            playMinigameOnce();
        }
        if (played) ++minigames;
        // Also gets the player out when the 120 seconds ran out in the middle of a game.
        goHome();
    }

    void collectGiftAndTasks() {
        if (!goHome()) return;
        if (conf()->getNextOnlineTime() <= int64_t(driver->clock()) &&
            driver->isShown("@Panel_OnLine")) {
            driver->tap("@Panel_OnLine");
            driver->advance(1.0);
            closeRewards();
            ++gifts;
        }
        if (!driver->tap("@Button_Task")) return;
        driver->advance(0.8);
        for (int i = 0; i < 3 && driver->isShown("@Button_OK"); ++i) {
            // Collected tasks are counted before and after the tap, and the difference is what it
            // brought: 2 before and 3 after adds 1. No difference ends the loop.
            int before = 0, after = 0;
            for (int id : conf()->getTaskIDs())
                if (const TaskItem* task = conf()->getTask(id)) before += task->IsReceived;
            driver->tap("@Button_OK");
            driver->advance(1.0);
            for (int id : conf()->getTaskIDs())
                if (const TaskItem* task = conf()->getTask(id)) after += task->IsReceived;
            tasks += after - before;
            closeRewards();
            if (after == before) break;
        }
        goHome();
    }
    // Rewards can come one after another, so up to three are closed, with a pause before each look
    // to let the next one appear.
    void closeRewards() {
        for (int i = 0; i < 3; ++i) {
            driver->advance(0.4);
            if (!(overlay<ItemTipDialog>() || overlay<LeveUnLockDialog>())) return;
            driver->tap("@Button_OK");
            driver->advance(0.4);
        }
    }

    // The numbers 0 to 4 must keep the order of the needs array and of the switch in the test,
    // where 4 is health and falls to the default.
    int needOf(int need) const {
        switch (need) {
            case 0:
                return game()->getHungerPercent();
            case 1:
                return game()->getHygienePercent();
            case 2:
                return game()->getMoodPercent();
            case 3:
                return game()->getStrengthPercent();
            default:
                return game()->getHealthyPercent();
        }
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        return desktop::GameDriver::centreOf(node);
    }

    // Treatments, like meals, toilets and toys, count actions carried out, not a measured rise in
    // the need; bought counts drops in gold.
    int treatments = 0;
    int bought = 0, meals = 0, toilets = 0, toys = 0, naps = 0, minigames = 0, gifts = 0, tasks = 0;
};

TEST_F(FirstHourPlay, AnHourOfCareLevelsTheDogUpKeepsItsNeedsUpAndPaysSteadily) {
    options.screen = engine::Size(640, 960);
    launch();
    // The tutorial first, as a new player meets it.
    minigameSeconds = 30;
    // The bound turns a stuck tutorial into the failure below instead of an endless loop.
    for (int i = 0; i < 600 && game()->getIsNeedGuide(); ++i) followOnce();
    ASSERT_FALSE(game()->getIsNeedGuide()) << describe();
    ASSERT_TRUE(goHome()) << describe();

    // The starting values are taken after the tutorial, so its time, levels and rewards do not
    // count towards the hour.
    const double start = driver->clock();
    const int level0 = game()->getLevel();
    const long long gold0 = game()->getGold(), gems0 = game()->getStone();
    long long goldEarned = 0, gemsEarned = 0;
    int lowest = 100;
    const char* kCards[] = {"@Button_DaYaZi", "@Button_DiaoYu", "@Button_JieShuiGuo",
                            "@Button_TaiKong"};
    int nextGame = 0;
    double nextGameAt = start + 60;
    long long lastGold = gold0, lastGems = gems0;
    // Adds up rises and ignores falls, so spending does not hide income. Gold seen at 100, 160 and
    // 130 gives 60 earned. A gain and a purchase between two calls are netted, hence a call after
    // each activity.
    auto account = [&] {
        long long g = game()->getGold(), s = game()->getStone();
        if (g > lastGold) goldEarned += g - lastGold;
        if (s > lastGems) gemsEarned += s - lastGems;
        lastGold = g;
        lastGems = s;
    };
    while (driver->clock() - start < 3600) {
        SCOPED_TRACE("minute " + std::to_string(int((driver->clock() - start) / 60)));
        collectGiftAndTasks();
        account();
        if (driver->clock() >= nextGameAt) {
            minigameRound(kCards[nextGame % 4]);
            ++nextGame;
            // Counted from the end of the round, so a long game pushes the next one back.
            nextGameAt = driver->clock() + 600;
            account();
            // Starts over so that the needs are read after the game, not before it.
            continue;
        }
        int needs[] = {game()->getHungerPercent(), game()->getHygienePercent(),
                       game()->getMoodPercent(), game()->getStrengthPercent(),
                       game()->getHealthyPercent()};
        for (int n : needs) lowest = std::min(lowest, n);
        // The neediest first; each need at most once a round, so one that will not rise
        // never starves the others.
        int order[] = {0, 1, 2, 3, 4};
        // Sorts the indices, not the values. Needs of 80, 40, 65, 45 and 90 give the order 1, 3,
        // 2, 0, 4, and the toilet, a nap and play follow; hunger at 80 and health at 90 are passed
        // over.
        std::sort(std::begin(order), std::end(order),
                  [&needs](int a, int b) { return needs[a] < needs[b]; });
        bool cared = false;
        // Tests the values read at the start of the round, so a need that drops during another's
        // care waits for the next round.
        for (int need : order) {
            // A dog that is not tired enough will not sleep.
            if (needs[need] >= (need == 3 ? 50 : 70)) continue;
            cared = true;
            int before = needOf(need);
            switch (need) {
                case 0:
                    feed();
                    break;
                case 1:
                    toilet();
                    break;
                case 2:
                    play();
                    break;
                case 3:
                    nap();
                    break;
                default:
                    heal();
                    break;
            }
            if (std::getenv("WOOF_TRACE"))
                std::printf("care %d: %d -> %d at minute %d\n", need, before, needOf(need),
                            int((driver->clock() - start) / 60));
            account();
        }
        if (!cared) driver->advance(20.0);  // all content: the player looks on
    }
    // Takes in what changed since the last count, before the totals are printed.
    account();
    goHome();
    // The last round is played to its end, so this can come out a little above one hour.
    const double hours = (driver->clock() - start) / 3600.0;
    std::printf(
        "[ first hour ] %.2f h: level %d -> %d, gold %+lld (earned %lld), gems %+lld "
        "(earned %lld); %d meals, %d toilets, %d toy rounds, %d naps, %d minigames, "
        "%d treatments, %d gifts, %d tasks, %d purchases; lowest need %d%%\n",
        hours, level0, game()->getLevel(), game()->getGold() - gold0, goldEarned,
        game()->getStone() - gems0, gemsEarned, meals, toilets, toys, naps, minigames, treatments,
        gifts, tasks, bought, lowest);
    EXPECT_GT(game()->getLevel(), level0) << "an hour of care levels the dog up";
    EXPECT_GT(goldEarned, 0);
    EXPECT_GT(gemsEarned, 0);
    // Rounds of two minutes with ten between them would start near seconds 60, 780, 1500, 2220 and
    // 2940, so four leaves room for one that did not get played.
    EXPECT_GE(minigames, 4);
    // Checks the needs as they stand at the end; the lowest value met on the way is printed but
    // not judged.
    for (int n : {game()->getHungerPercent(), game()->getHygienePercent(), game()->getMoodPercent(),
                  game()->getStrengthPercent(), game()->getHealthyPercent()})
        EXPECT_GE(n, 25) << describe();
    // Nothing bought is lost: a restart keeps every count and coin.
    auto before = wallet();
    // The driver is destroyed and the game booted again on the same save folder, so the comparison
    // sees what was saved and not what was in memory.
    restart();
    EXPECT_EQ(wallet(), before);
}

}  // namespace
