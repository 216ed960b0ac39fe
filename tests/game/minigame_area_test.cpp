// The minigame area end to end on the real game, with the tests' own game standing in
// for the four games: the hall and its dog, the loading screen, the coming-soon card,
// pause freezing every effect, one revive by video, the result and the best score,
// what a game pays at the hub, and the way back to exactly the home screens.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/GameSession.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotifications.h"
#include "game/minigames/Game_Pause.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "game/state/PZSQLiteData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"
#include "support/ScratchFolder.h"
#include "tests/game/minigame_test_support.h"

namespace {

// Gives an empty string for a null widget or one that is not a TextAtlas, so a missing label shows
// up as a failed comparison and not as a crash.
std::string textOf(engine::Widget* widget) {
    if (auto* atlas = dynamic_cast<engine::TextAtlas*>(widget)) return atlas->getString();
    return "";
}

// Adds up the pieces and not the kinds, so a reward raises the sum whichever food was drawn.
int foodOwned() {
    int sum = 0;
    for (const FoodItem& food : PZGameData::getInstance()->getShopData()->getFoodList())
        sum += food.Count;
    return sum;
}

// Counts one notice while alive.
struct NoticeCount {
    // The object's own address is the observer key, and the callback writes through it, so a
    // counter must stay where it was built. It needs the game's notification centre, which is why
    // the tests create it after startHub().
    explicit NoticeCount(const PZNotice<void>& notice) {
        PZNotificationCenter::getInstance()->observe(this, notice, [this] { ++count; });
    }
    // Also runs when an ASSERT leaves the test early, so no callback is left pointing at a dead
    // counter.
    ~NoticeCount() { PZNotificationCenter::getInstance()->removeNotification(this); }
    int count = 0;
};

}  // namespace

// Follows one visit from the hub to the hall and back, checking at each stop the scene, the number
// of counted area scenes and the music. The dog's entrance in the middle depends on time, so the
// advances before each check add up from the moment the hall opens.
TEST_F(MinigameTest, TheHallOpensFromTheHubAndClosesBackToExactlyTheHome) {
    ASSERT_NE(startHub(), nullptr);
    // Kept to show that the loading screen really runs in another scene and that this one has
    // stopped.
    engine::Scene* home = running();
    NoticeCount exits(Notify::ExitFromSmallGame);

    // The minigame picture is on another page of the hub, so the page has to be turned and come to
    // rest before it can be tapped.
    ASSERT_TRUE(driver->tap("@Button_Right"));
    driver->advance(0.5);  // the page slides there
    ASSERT_TRUE(driver->tap("@Image_SmallGame"));
    driver->frames(2);
    ASSERT_NE(screen<Game_Loading>(), nullptr) << "the loading screen comes first";
    EXPECT_NE(running(), home);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 0) << "a loading screen is not counted";
    EXPECT_NE(Game_Config::Instance(), nullptr) << "the sound table is read on the way in";
    EXPECT_TRUE(home->isRunning() == false) << "the home scene waits underneath";

    finishLoading();
    Game_SelectGame* hall = screen<Game_SelectGame>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1);
    // Home and hall make two; the loading screen has given way to the hall and does not stay on
    // the stack.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
    EXPECT_NE(audio()->musicPath().find("Game_Hall"), std::string::npos);
    for (const char* card : {"@Button_DaYaZi", "@Button_DiaoYu", "@Button_JieShuiGuo",
                             "@Button_QianShuiTing", "@Button_TaiKong", "@Button_Close"})
        EXPECT_TRUE(driver->isShown(card)) << card;

    // The dog peeks in from the left, then the right, then drops onto the stage.
    EXPECT_EQ(hall->getDog(), nullptr) << "a second passes before the dog comes";
    driver->advance(1.0);
    ASSERT_NE(hall->getDog(), nullptr);
    EXPECT_EQ(hall->getIntroPhase(), 0);
    for (const char* slot : {"ci_01", "shangkou_02", "shangba_04", "wugou_05"})
        EXPECT_FALSE(hall->getDog()->isSlotVisible(slot)) << "a clean dog: " << slot;
    // About 3.1 seconds in, the second peek is under way. The expected place is worked out from
    // the panel's width, so the check does not depend on a fixed layout size.
    driver->advance(2.1);
    EXPECT_EQ(hall->getIntroPhase(), 1);
    float middle = hall->find("@Panel_Dog")->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(hall->getDog()->getPositionX(), middle + 250);
    // The drop ends on the panel's middle. The height gets half a unit of tolerance, while the
    // sideways position must match.
    driver->advance(2.8);
    EXPECT_FLOAT_EQ(hall->getDog()->getPositionX(), middle);
    EXPECT_NEAR(hall->getDog()->getPositionY(), 0, 0.5) << "it has landed";

    // One tap has to undo everything; the counter then shows that the exit notice was sent once
    // and not once for each scene.
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->frames(2);
    expectBackHome();
    EXPECT_EQ(exits.count, 1) << "\"exit_from_smallgame\" once";
    EXPECT_NE(audio()->musicPath().find("Music_Game3"), std::string::npos)
        << "the hub's own music again";
}

// A game that cannot be opened must leave the scene stack alone. The hall pointer and the scene
// count are taken beforehand, so the checks prove it is the same hall and not a new one.
TEST_F(MinigameTest, TheFifthCardAnswersComingSoonAndLeavesThePlayerInTheHall) {
    ASSERT_NE(startHub(), nullptr);
    Game_SelectGame* hall = openHall();
    ASSERT_NE(hall, nullptr);
    size_t scenes = engine::Director::getInstance()->getSceneCount();

    ASSERT_TRUE(driver->tap("@Button_QianShuiTing"));
    driver->frames(2);
    EXPECT_EQ(screen<Game_SelectGame>(), hall) << "no loading screen for a game that is not there";
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), scenes);
    // In the minigame area the dialog is a child of the running scene; at home, at the end of this
    // test, it is looked for on the overlay.
    ASSERT_NE(childOf<ComingSoonDialog>(running()), nullptr) << "the notice is over the hall";

    // The back key closes the notice, not the hall.
    driver->back();
    // Leaves the notice time to close before the test looks for it.
    driver->advance(0.5);
    EXPECT_EQ(childOf<ComingSoonDialog>(running()), nullptr);
    EXPECT_EQ(screen<Game_SelectGame>(), hall);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1);

    // A game not built yet answers the same way, from the hall or from home.
    SmallGameCatalog::SetFactory(SmallGame_TaiKong, nullptr);
    // With its factory taken out, this card has to behave like the one that never had a game.
    ASSERT_TRUE(driver->tap("@Button_TaiKong"));
    driver->frames(2);
    ASSERT_NE(childOf<ComingSoonDialog>(running()), nullptr);
    // The hall has a button of the same name. The notice lies over it and takes the tap, which the
    // check that the hall is still there confirms.
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    EXPECT_EQ(screen<Game_SelectGame>(), hall);
    // With no notice open any more, the same key now leaves the hall.
    driver->back();
    driver->frames(3);
    expectBackHome();

    // Asked from home this time. The false answer means no loading was begun, and the missing
    // sound table shows that the area was not entered at all.
    EXPECT_FALSE(Game_SelectGame::LoadingGame(SmallGame_QianShuiTing));
    driver->frames(2);
    EXPECT_EQ(Game_Config::Instance(), nullptr) << "nothing of the area is opened for it";
    EXPECT_NE(onTop<ComingSoonDialog>(), nullptr) << "at home the notice is on the overlay";
}

TEST_F(MinigameTest, LoadingFillsInFiftyStepsWithTheStarsInACycleOfSeven) {
    // The rows fit progress / 6 in whole numbers, modulo 7: 40 gives 6, 42 gives 7 and so wraps to
    // 0, and 100 gives 16, which leaves 2.
    const struct {
        int progress;
        int lit;
    } cases[] = {{0, 0}, {4, 0}, {6, 1}, {10, 1}, {12, 2}, {36, 6}, {40, 6}, {42, 0}, {100, 2}};
    for (const auto& c : cases) EXPECT_EQ(Game_Loading::LitDots(c.progress), c.lit) << c.progress;

    ASSERT_NE(startHub(), nullptr);
    // Called directly, without the hall, so the first frame can be caught before progress has
    // moved on.
    Game_SelectGame::LoadingGame(SmallGame_Select);
    driver->frames(1);
    Game_Loading* loading = screen<Game_Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getProgress(), 2) << "the first step runs at once";
    int steps = 0;
    // The limit of 200 keeps a loading screen that never ends from hanging the test; the upper
    // bound below would then fail. The pointer is only followed while that screen is still the
    // current one.
    while (screen<Game_Loading>() == loading && steps < 200) {
        int before = loading->getProgress();
        driver->frames(1);
        // The frame just run may have replaced the loading screen, so it is asked for again before
        // anything is read from it.
        if (screen<Game_Loading>() == loading) {
            // Progress goes up by 2 a step, so this allows at most two steps in one frame.
            EXPECT_LE(loading->getProgress() - before, 4);
            auto* bar = loading->find<engine::LoadingBar>("@LoadingBar");
            ASSERT_NE(bar, nullptr);
            EXPECT_FLOAT_EQ(bar->getPercent(), static_cast<float>(loading->getProgress()));
            int lit = 0;
            // Adds 1 for each visible star. Six stars give seven states, because none lit is one
            // of them.
            for (int i = 1; i <= 6; ++i)
                lit += loading->find(PZStdHelp::makeString("@Image_%d", i))->isVisible();
            EXPECT_EQ(lit, Game_Loading::LitDots(loading->getProgress()));
        }
        ++steps;
    }
    // Fifty steps of 2 reach 100; the range leaves room for the frames around them but catches
    // loading that jumps ahead or stalls.
    EXPECT_GE(steps, 55) << "about a second of frames";
    EXPECT_LE(steps, 65);
    EXPECT_NE(screen<Game_SelectGame>(), nullptr);
}

// Starts three effects, pauses in the middle of them and compares positions before and after a
// long wait. Continuing must then let the same effects run to their end, including the callback
// that takes a heart.
TEST_F(MinigameTest, PauseFreezesEveryEffectAndContinueLetsThemFinish) {
    ASSERT_NE(startHub(), nullptr);
    ASSERT_NE(openHall(), nullptr);
    Game_TestBubbles* game = openGame();
    ASSERT_NE(game, nullptr);
    // The hall and the game opened from it are both counted.
    EXPECT_EQ(Game_SelectGame::SceneNumber, 2);

    engine::Node* bubble = game->spawnBubble(320);
    driver->advance(1.0);
    EXPECT_GT(bubble->getPositionY(), 0);
    game->showAttackLayout();
    // The heart is only taken by the callback when the fly-in ends, so the heart count later tells
    // whether the effect finished.
    game->showAttackDescHeart({320, 480}, {100, 900}, [game] { game->updateHeart(-1); });
    game->showSupplyAddTime({320, 480}, {100, 900}, 5, nullptr);
    driver->advance(0.5);
    // An ASSERT, since the positions recorded next are compared by index later on.
    ASSERT_EQ(game->getPausedNodes().size(), 3u) << "the flash and both fly-ins";
    std::vector<engine::Vec2> where;
    for (engine::Node* node : game->getPausedNodes()) where.push_back(node->getPosition());
    // Taken before the pause, so that the dialog can be recognised as the one extra child.
    size_t children = game->getChildrenCount();

    // The back key does nothing while an effect is on the layer...
    driver->back();
    driver->frames(2);
    EXPECT_EQ(childOf<Game_Pause>(game), nullptr);
    // ...but the pause button pauses.
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    driver->frames(1);
    ASSERT_NE(childOf<Game_Pause>(game), nullptr);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Paused);
    float frozen = bubble->getPositionY();
    // Far longer than the effects need: after the pause they finish within 1.5 seconds. One that
    // ignored the pause would be gone by now.
    driver->advance(4.0);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), frozen) << "the bubble stays where it was";
    // Checked again before the loop, which would otherwise index past the end if an effect had
    // left the list.
    ASSERT_EQ(game->getPausedNodes().size(), 3u) << "no effect finished while paused";
    for (size_t i = 0; i < where.size(); ++i)
        EXPECT_EQ(game->getPausedNodes()[i]->getPosition(), where[i]) << "effect " << i;
    // Still full, so the callback of the heart effect has not run.
    EXPECT_EQ(game->getHearts(), Game_TestBubbles::kMaxHearts);
    EXPECT_EQ(game->getChildrenCount(), children + 1) << "the effects and the dialog";

    // The back key on the pause dialog carries on.
    driver->back();
    driver->frames(2);
    EXPECT_EQ(childOf<Game_Pause>(game), nullptr);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    // Enough for the rest of every effect. The bubble must also have moved on from the height
    // where it was frozen.
    driver->advance(1.5);
    EXPECT_GT(bubble->getPositionY(), frozen);
    EXPECT_TRUE(game->getPausedNodes().empty()) << "every effect finished and took itself out";
    EXPECT_EQ(game->getChildrenCount(), 1u);
    EXPECT_EQ(game->getHearts(), Game_TestBubbles::kMaxHearts - 1) << "the heart landed";

    // With nothing over the game, the back key pauses it.
    driver->back();
    driver->frames(2);
    EXPECT_NE(childOf<Game_Pause>(game), nullptr);
}

// Takes a game through its two endings. The first offers a video and gives hearts back; the second
// has to go straight to the result, because the revive has been used.
TEST_F(MinigameTest, ARevivePlaysTheVideoOnceAndTheSecondGameOverGoesToTheResult) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::Complete;
    options.host.videoSeconds = 1.0;
    ASSERT_NE(startHub(options), nullptr);
    ASSERT_NE(openHall(), nullptr);
    Game_TestBubbles* game = openGame();
    ASSERT_NE(game, nullptr);

    // Taking all hearts in one call ends the game at once.
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    Game_WatchVideo* offer = childOf<Game_WatchVideo>(game);
    ASSERT_NE(offer, nullptr) << "a video is ready: the revive is offered";
    EXPECT_EQ(offer->getAddType(), 1) << "a hearts game offers hearts";
    EXPECT_EQ(textOf(offer->find("@AtlasLabel_LeftTime")), "10");
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Reviving);

    ASSERT_TRUE(driver->tap("@Button_Video"));
    // The offer stays open while the video plays, so its pointer can still be used here. After
    // finishVideo() it is looked up afresh, since the dialog is gone.
    EXPECT_TRUE(offer->isWaitingForVideo());
    EXPECT_TRUE(driver->session().isVideoShowing());
    finishVideo();
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr)
        << "the watched video comes back as \"notify_gift\"";
    EXPECT_TRUE(game->isRevived());
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
    EXPECT_EQ(game->getHearts(), 3) << "the revive gives three hearts";
    EXPECT_EQ(childOf<Game_Result>(game), nullptr);

    // Takes exactly the three hearts the revive gave, which brings on the second game over.
    game->updateHeart(-3);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr) << "one revive per game";
    EXPECT_NE(childOf<Game_Result>(game), nullptr);
    game->updateHeart(-1);  // a second game over changes nothing
    // Counted by hand, because finding one result dialog would not show whether there is a second.
    int dialogs = 0;
    for (engine::Node* child : game->getChildren())
        dialogs += dynamic_cast<Game_Result*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(MinigameTest, ATimedGameIsRevivedWithThirtySeconds) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::Complete;
    options.host.videoSeconds = 1.0;
    ASSERT_NE(startHub(options), nullptr);
    // Started from home and without the hall; this game is the one with a countdown.
    Game_TestBubbles* game = openGameDirectly(SmallGame_DiaoYu);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isTimed());
    EXPECT_NEAR(game->getLeftTime(), 30, 0.2) << "the fishing row's countdown";
    // A fraction of a second has already passed: 29.9 seconds is cut to 0 minutes and 29 seconds,
    // not rounded to 30.
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Time")), "0/29") << "minutes/seconds, truncated";

    // Half a second past the 30, so the end does not hang on the last frame.
    driver->advance(30.5);
    Game_WatchVideo* offer = childOf<Game_WatchVideo>(game);
    ASSERT_NE(offer, nullptr) << "time ran out";
    EXPECT_EQ(offer->getAddType(), 2) << "a timed game offers time";
    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr);
    // The clock had run out, so these 30 seconds are entirely the revive's.
    EXPECT_NEAR(game->getLeftTime(), 30, 0.1);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Playing);
}

// The revive is only offered when a video can be shown. With none, the same loss of hearts must
// skip the offer and put the game in its result state.
TEST_F(MinigameTest, WithoutAVideoReadyTheGameOverGoesStraightToTheResult) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    ASSERT_NE(startHub(options), nullptr);
    Game_TestBubbles* game = openGameDirectly(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->canShowVideo());
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr);
    EXPECT_NE(childOf<Game_Result>(game), nullptr);
    EXPECT_EQ(game->getState(), PZSmallGameBase::State_Result);
}

TEST_F(MinigameTest, AFailedVideoEndsTheGame) {
    desktop::GameDriverOptions options;
    // The video does start, so the offer appears, but it breaks off after half a second.
    options.host.video = desktop::HeadlessVideo::Fail;
    options.host.videoFailAfterSeconds = 0.5;
    ASSERT_NE(startHub(options), nullptr);
    Game_TestBubbles* game = openGameDirectly(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Video"));
    finishVideo();
    EXPECT_NE(childOf<Game_Result>(game), nullptr)
        << "the video closed early: no revive, the result";
    // Neither the revive nor its hearts may be granted for a video that was not watched to the
    // end.
    EXPECT_FALSE(game->isRevived());
    EXPECT_EQ(game->getHearts(), 0);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr);
}

// The label starts at 10 and shows 0 for a whole second before the offer closes, so the countdown
// takes eleven seconds and not ten.
TEST_F(MinigameTest, TheReviveCountdownShowsTenAndRunsOutOnTheEleventhSecond) {
    ASSERT_NE(startHub(), nullptr);
    Game_TestBubbles* game = openGameDirectly(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    Game_WatchVideo* offer = childOf<Game_WatchVideo>(game);
    ASSERT_NE(offer, nullptr);
    engine::Widget* label = offer->find("@AtlasLabel_LeftTime");
    EXPECT_EQ(textOf(label), "10");
    // The extra 0.02 puts every later check just after a tick: 1.02 seconds shows 9, 10.02 shows
    // 0, and at 11.02 the offer is gone.
    driver->advance(1.02);
    EXPECT_EQ(textOf(label), "9");
    driver->advance(9.0);
    EXPECT_EQ(textOf(label), "0");
    EXPECT_EQ(childOf<Game_Result>(game), nullptr);
    driver->advance(1.0);
    EXPECT_EQ(childOf<Game_WatchVideo>(game), nullptr);
    EXPECT_NE(childOf<Game_Result>(game), nullptr) << "the offer ran out";
}

// Follows one best score through a result, a restart and a second launch. Each game reads it at
// its start, so getStartMaxScore() shows what was stored before that game began.
TEST_F(MinigameTest, TheBestScoreIsKeptAcrossRestartsAndRelaunches) {
    desktop::GameDriverOptions options;
    options.host.video = desktop::HeadlessVideo::None;
    ScratchFolder scratch("minigame_best");
    std::string data = scratch.path().string();
    // Both launches get the same options, and so the same folder; that is how the second one finds
    // what the first one saved.
    options.writablePath = data;
    ASSERT_NE(startHub(options), nullptr);
    ASSERT_NE(openHall(), nullptr);
    Game_TestBubbles* game = openGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getMaxScoreKey(), "smallgame_maxscore_dayazi");
    EXPECT_EQ(game->getStartMaxScore(), 0);

    game->updateScore(7);
    EXPECT_EQ(textOf(game->find("@AtlasLabel_Score")), "7");
    // The score is only compared with the best once the result comes up, so the game has to end
    // first.
    game->updateHeart(-Game_TestBubbles::kMaxHearts);
    Game_Result* result = childOf<Game_Result>(game);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_Score")), "7");
    EXPECT_EQ(textOf(result->find("@AtlasLabel_MaxScore")), "7");
    EXPECT_TRUE(result->find("@Image_NewBest")->isVisible());
    // Read from the store itself, to show that the score was saved and not merely displayed.
    EXPECT_EQ(PZSQLiteData::getInstance()->get("smallgame_maxscore_dayazi", 0), 7);
    ASSERT_TRUE(driver->tap("@Button_Home"));
    driver->frames(2);
    EXPECT_NE(screen<Game_SelectGame>(), nullptr) << "home from a game goes back to the hall";
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1);

    // A new game, restarted from its pause dialog: the best score carries over.
    game = openGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStartMaxScore(), 7);
    // Stays below the best score of 7 and is given up by the restart, so it must leave no trace.
    game->updateScore(3);
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    ASSERT_TRUE(driver->tap("@Button_Restart"));
    driver->frames(2);
    finishLoading();
    Game_TestBubbles* again = screen<Game_TestBubbles>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getScore(), 0) << "a new game object";
    EXPECT_EQ(again->getStartMaxScore(), 7);
    // Equals the best exactly: 7 is not more than 7, so the record mark stays hidden.
    again->updateScore(7);
    again->updateHeart(-Game_TestBubbles::kMaxHearts);
    result = childOf<Game_Result>(again);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(textOf(result->find("@AtlasLabel_MaxScore")), "7");
    EXPECT_FALSE(result->find("@Image_NewBest")->isVisible()) << "an equal score is no record";

    // The next launch reads it back.
    driver.reset();
    // The old game was shut down just before, so the best score can only come from the folder.
    ASSERT_NE(startHub(options), nullptr);
    game = openGameDirectly(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStartMaxScore(), 7);
    // The game goes first, so that its data folder is no longer in use when it is deleted.
    driver.reset();
    std::filesystem::remove_all(data);
}

// Plays a game of known length and score, then compares the result notice with what really changes
// in the pet's values. The values before are read right before the tap that leaves, because that
// tap settles the account.
TEST_F(MinigameTest, EarningsAndCostsArriveAtTheHub) {
    ASSERT_NE(startHub(), nullptr);
    PZGameData* pet = PZGameData::getInstance();
    // The expected rewards and costs below come from the row for this level, so another level
    // would make them meaningless.
    ASSERT_EQ(pet->getLevel(), 1) << "the fixture's first row is for levels 1 to 5";
    Game_TestBubbles* game = openGameDirectly(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1) << "started from home, the game is the only scene";
    EXPECT_EQ(game->getDestScore(), 5);
    EXPECT_EQ(game->getConfig().RewardGroup, 2);

    // Two minutes of play, half a minute of it paused; ten minutes in the background
    // do not count.
    driver->advance(90);
    driver->enterBackground();
    // While the game is in the background the clock jumps ahead by 600 seconds and then goes on
    // with the game's own time. If that gap were counted, the game would seem to have lasted about
    // twelve minutes.
    PZStdHelp::SetTimeSource([] {
        return kClockStart + 600 + int64_t(engine::Director::getInstance()->getTotalTime());
    });
    driver->enterForeground();
    game->updateScore(10);
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    // Pausing does not stop this clock: 90 seconds of play and 30 of pause make the 120 that are
    // paid for.
    driver->advance(30);
    EXPECT_NEAR(static_cast<double>(game->getPlayedSeconds()), 120, 1.0);

    int gold = pet->getGold();
    int health = pet->getHealthyValue();
    int strength = pet->getStrengthValue();
    int food = foodOwned();
    int played = taskProgress("PlayGames");
    std::vector<SmallGameResult> results;
    // Each result is copied, so the checks do not depend on the pointer after the notice is over.
    // The callback refers to a local list and has to be removed before the test ends.
    PZNotificationCenter::getInstance()->observe(
        this, Notify::MinigameResult, [&](SmallGameResult* r) { results.push_back(*r); });
    ASSERT_TRUE(driver->tap("@Button_Home"));
    PZNotificationCenter::getInstance()->removeNotification(this);
    ASSERT_EQ(results.size(), 1u);
    // 10 points less the 5 needed leave 5, and at 2 gold each that is 10.
    EXPECT_EQ(results[0].Gold, 10) << "2 gold for each of the 5 points above 5";
    EXPECT_EQ(results[0].HealthCost, 6) << "3 a minute for 2 minutes";
    // Over two minutes this comes to 4 a minute.
    EXPECT_EQ(results[0].StrengthCost, 8);
    EXPECT_EQ(results[0].RewardGroup, 2);
    EXPECT_EQ(pet->getGold(), gold + 10);
    // The pet's values stop at zero, so a cost larger than what is left does not make them
    // negative.
    EXPECT_EQ(pet->getHealthyValue(), std::max(0, health - 6));
    EXPECT_EQ(pet->getStrengthValue(), std::max(0, strength - 8));
    // Only more than before is asked for, since the draw decides which food it is.
    EXPECT_GT(foodOwned(), food) << "a draw from the food group";

    driver->frames(2);
    expectBackHome();
    // The task may not be among today's; its progress is then not looked at.
    if (taskIsToday("PlayGames")) {
        EXPECT_EQ(taskProgress("PlayGames"), played + 1) << "a game played for today's task";
    }
    ItemTipDialog* rewards = onTop<ItemTipDialog>();
    ASSERT_NE(rewards, nullptr) << "the hub shows what was won";
    // With 10 gold won, the bonus entry is 2 more.
    EXPECT_EQ(rewards->getEntries().size(), 3u) << "gold, the food, and a bonus fifth of the gold";
}

// Restarting from the pause dialog throws the game away without settling it. As there is no hall
// underneath, the area is also left and entered again, which the exit counter shows.
TEST_F(MinigameTest, RestartingChargesNothingAndADirectGameEntersAfresh) {
    ASSERT_NE(startHub(), nullptr);
    NoticeCount exits(Notify::ExitFromSmallGame);
    Game_TestBubbles* game = openGameDirectly(SmallGame_DaYaZi);
    ASSERT_NE(game, nullptr);
    int results = 0;
    PZNotificationCenter::getInstance()->observe(this, Notify::MinigameResult,
                                                 [&](SmallGameResult*) { ++results; });
    driver->advance(120);
    // Had this game been settled, 20 points and two minutes would have sent a result, so a count
    // of zero means something.
    game->updateScore(20);
    ASSERT_TRUE(driver->tap("@Button_Pause"));
    ASSERT_TRUE(driver->tap("@Button_Restart"));
    driver->frames(2);
    EXPECT_EQ(results, 0) << "the abandoned game neither costs nor earns";
    EXPECT_EQ(exits.count, 1) << "a directly started game that restarts leaves and enters again";
    finishLoading();
    EXPECT_NE(screen<Game_TestBubbles>(), nullptr);
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1);
    // The callback holds a reference to a local variable, so it must go before the test returns.
    PZNotificationCenter::getInstance()->removeNotification(this);
}

namespace {
// The ways out of a game: what is tapped (or pressed) from the game running.
enum class Exit { PauseHome, ResultHome, ResultShare, ResultBack, ReviveSkip, ReviveTimeout };
// One parameter of the exit test. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct ExitCase {
    const char* name;
    Exit exit;
};
class MinigameExitTest : public MinigameTest, public ::testing::WithParamInterface<ExitCase> {};
}  // namespace

// Every way out of a game goes through the same checks: first back in the hall with two scenes,
// then home with none of the area left. Only the steps in the switch differ, and each branch has
// to end with the action that leaves the game.
TEST_P(MinigameExitTest, LeavingFromAnyDialogReturnsToExactlyTheHome) {
    desktop::GameDriverOptions options;
    Exit exit = GetParam().exit;
    // The revive exits need a video ready, or the offer would never appear; the result exits need
    // none, or the offer would come before the result.
    bool revive = exit == Exit::ReviveSkip || exit == Exit::ReviveTimeout;
    options.host.video = revive ? desktop::HeadlessVideo::Complete : desktop::HeadlessVideo::None;
    ASSERT_NE(startHub(options), nullptr);
    engine::Scene* home = running();
    NoticeCount exits(Notify::ExitFromSmallGame);
    ASSERT_NE(openHall(), nullptr);
    Game_TestBubbles* game = openGame();
    ASSERT_NE(game, nullptr);
    // Home, the hall and the game are stacked.
    ASSERT_EQ(engine::Director::getInstance()->getSceneCount(), 3u);

    switch (exit) {
        case Exit::PauseHome:
            ASSERT_TRUE(driver->tap("@Button_Pause"));
            ASSERT_TRUE(driver->tap("@Button_Home"));
            break;
        case Exit::ResultHome:
        case Exit::ResultShare:
        case Exit::ResultBack:
            game->updateHeart(-Game_TestBubbles::kMaxHearts);
            ASSERT_NE(childOf<Game_Result>(game), nullptr);
            if (exit == Exit::ResultBack)
                driver->back();
            else
                ASSERT_TRUE(
                    driver->tap(exit == Exit::ResultHome ? "@Button_Home" : "@Button_Share"));
            break;
        case Exit::ReviveSkip:
        case Exit::ReviveTimeout:
            game->updateHeart(-Game_TestBubbles::kMaxHearts);
            ASSERT_NE(childOf<Game_WatchVideo>(game), nullptr);
            // Skipping and waiting must both end at the result. The wait of 11.2 seconds lasts
            // just beyond the eleven of the countdown.
            if (exit == Exit::ReviveSkip)
                ASSERT_TRUE(driver->tap("@Button_Skip"));
            else
                driver->advance(11.2);
            ASSERT_NE(childOf<Game_Result>(game), nullptr);
            ASSERT_TRUE(driver->tap("@Button_Home"));
            break;
    }
    driver->advance(0.2);
    ASSERT_NE(screen<Game_SelectGame>(), nullptr) << "back in the hall";
    EXPECT_EQ(Game_SelectGame::SceneNumber, 1);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
    EXPECT_NE(audio()->musicPath().find("Game_Hall"), std::string::npos)
        << "the hall's music again";
    EXPECT_EQ(exits.count, 0) << "back in the hall is not home yet";
    // This notice has a close button with the same name as the hall's, so it has to be closed
    // first; otherwise the tap below would close the notice and leave the hall open.
    if (exit == Exit::ResultShare) {
        // The desktop host says where the picture went, over the hall.
        driver->frames(2);
        ASSERT_NE(childOf<NormalTipDialog>(running()), nullptr);
        ASSERT_TRUE(driver->tap("@Button_Close"));
        driver->advance(0.5);
    }
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->frames(2);
    expectBackHome();
    EXPECT_EQ(exits.count, 1);
    // The very scene object from the start, and not a home built anew.
    EXPECT_EQ(running(), home);
    EXPECT_TRUE(audio()->liveEffects().empty()) << "no sound left playing";
}

INSTANTIATE_TEST_SUITE_P(Exits, MinigameExitTest,
                         ::testing::Values(ExitCase{"PauseHome", Exit::PauseHome},
                                           ExitCase{"ResultHome", Exit::ResultHome},
                                           ExitCase{"ResultShare", Exit::ResultShare},
                                           ExitCase{"ResultBack", Exit::ResultBack},
                                           ExitCase{"ReviveSkip", Exit::ReviveSkip},
                                           ExitCase{"ReviveTimeout", Exit::ReviveTimeout}),
                         [](const auto& info) { return std::string(info.param.name); });

// Repeats a whole visit a hundred times and compares the number of nodes, listeners and observers
// with the numbers before. They must match exactly, so even one node lost per visit would show as
// a hundred.
TEST_F(MinigameTest, AHundredVisitsLeaveNoSceneNodeOrSoundBehind) {
    ASSERT_NE(startHub(), nullptr);
    // An ASSERT in here only leaves the lambda and not the test, which is why the loop below asks
    // for fatal failures after each visit.
    auto visit = [this] {
        ASSERT_NE(openHall(), nullptr);
        Game_TestBubbles* game = openGame();
        ASSERT_NE(game, nullptr);
        // The bubble and both effects are still running when the game is left, so leaving has to
        // clear up unfinished ones too.
        game->spawnBubble(200);
        game->showAttackLayout();
        game->showAttackDescHeart({200, 200}, {100, 900}, nullptr);
        ASSERT_TRUE(driver->tap("@Button_Pause"));
        ASSERT_TRUE(driver->tap("@Button_Home"));
        driver->frames(2);
        ASSERT_TRUE(driver->tap("@Button_Close"));
        driver->frames(2);
        // The reward dialog of the visit (none: no score) or the rating prompt would
        // pile up on the overlay; close whatever the hub opened.
        while (ItemTipDialog* dialog = onTop<ItemTipDialog>()) dialog->removeFromParent();
        while (RateDialog* dialog = onTop<RateDialog>()) dialog->removeFromParent();
        driver->frames(2);
    };
    // One visit goes before the counting, so that whatever is created once and then kept is
    // already in the numbers.
    visit();
    driver->advance(1.0);
    size_t nodes = engine::Node::getLiveCount();
    size_t listeners = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    size_t observers = PZNotificationCenter::getInstance()->size();
    for (int i = 0; i < 100; ++i) {
        visit();
        // Stops at the first broken visit; further ones would start from the wrong screen and only
        // repeat the failure.
        if (HasFatalFailure()) return;
    }
    driver->advance(1.0);
    expectBackHome();
    EXPECT_EQ(engine::Node::getLiveCount(), nodes) << "no node left behind";
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), listeners);
    EXPECT_EQ(PZNotificationCenter::getInstance()->size(), observers);
    // The rating prompt greets the player with a one-shot; nothing may keep looping.
    for (const auto& [id, effect] : audio()->liveEffects())
        EXPECT_FALSE(effect.loop) << "still looping: " << effect.path;
    EXPECT_EQ(audio()->musicPath().find("Game_"), std::string::npos)
        << "the minigame music stopped";
}
