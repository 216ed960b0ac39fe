// The video gift and the rating prompt on the real game, through the desktop host:
// the entrance hides every button until its event, a video watched to the end pays
// once, a failed or missing video pays nothing and says so, rating pays and records
// the answer, "later" records it without paying.
#include <string>

#include "desktop/GameSession.h"
#include "game/dialogs/GiftEntrance.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/dialogs/VideoGiftDialog.h"
#include "game/frame/PZNotifications.h"
#include "game/host/HostRegistry.h"
#include "game/host/PZPlatform.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/SmallGameResult.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZDataData.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// Fixture that boots the game with a scripted video host, walks to the hub and opens the gift
// offer from the random icon. The tests then share one pattern: let the entrance run, note the gem
// count, press or report something, and compare the count again. hubWith has to come first,
// because it boots the game that the other helpers reach through the driver and the singletons.
// Helpers that can fail return null, so the tests assert on them before going on.
class GiftTest : public ScreensTest {
  protected:
    // The options go into bootToTitle, so the video's outcome is fixed for the whole test. A
    // complete clip takes 1.0 second and a failing one stops after 0.5, which keeps both well
    // inside the 5 second limit of finishTheVideo. Returns null if the boot or the start tap
    // fails, or if the top screen is not a HuWaiLayer.
    HuWaiLayer* hubWith(desktop::HeadlessVideo video) {
        desktop::GameDriverOptions options;
        options.host.video = video;
        options.host.videoSeconds = 1.0;
        options.host.videoFailAfterSeconds = 0.5;
        if (!bootToTitle(options)) return nullptr;
        PZGameData* game = PZGameData::getInstance();
        // Set while the title is still up, because the tap on start below is what leaves it for
        // the hub.
        game->setNeedGuideEnd();
        game->setLastScene(0);
        driver->frames(2);
        if (!driver->tap("@Panel_Start")) return nullptr;
        driver->frames(2);
        return topScreen<HuWaiLayer>();
    }
    // The random icon turned to the video gift, then tapped.
    VideoGiftDialog* openGiftFromTheIcon() {
        Random4IconLayer* icon = Random4IconLayer::m_Instance;
        if (!icon) return nullptr;
        // The kind is tested before each turn, so an icon already on the gift is left alone. At
        // most four turns are made, and the check after the loop tells a find from running out of
        // turns.
        for (int tries = 0; tries < 4 && icon->getShownKind() != Random4IconLayer::Kind_VideoGift;
             ++tries)
            icon->updateRandomNextAni();
        if (icon->getShownKind() != Random4IconLayer::Kind_VideoGift) return nullptr;
        driver->advance(1.0);
        if (!driver->tap("@Panel_Icons")) return nullptr;
        return onTop<VideoGiftDialog>();
    }
    // Plays frames until the host's clip has ended and its report has reached the game.
    void finishTheVideo() {
        // The order matters: first game time runs until the clip is off the screen, then the video
        // service finishes its outstanding work, and only then do three frames let the game act on
        // the report. Reading the gems earlier could miss the payment.
        advanceUntil([this] { return !driver->session().isVideoShowing(); }, 5.0);
        driver->session().services().video().waitIdle();
        driver->frames(3);
    }
    int gems() const { return PZGameData::getInstance()->getStone(); }
};

}  // namespace

TEST_F(GiftTest, TheGiftOffersNothingToPressBeforeItsEntranceEvent) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    VideoGiftDialog* gift = openGiftFromTheIcon();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(driver->isShown("@Panel_Icons")) << "the icon hides once tapped";
    driver->advance(0.5);
    EXPECT_FALSE(driver->isShown("@Button_Watch"));
    EXPECT_FALSE(driver->isShown("@Button_Close"));
    EXPECT_FALSE(driver->isShown("@Panel_Effect"));
    driver->advance(1.0);
    EXPECT_TRUE(driver->isShown("@Button_Watch")) << "the skeleton's event shows the buttons";
    EXPECT_TRUE(driver->isShown("@Button_Close"));
    EXPECT_TRUE(driver->isShown("@Panel_Effect"));
    ASSERT_TRUE(driver->tap("@Button_Close"));
    EXPECT_EQ(countOnTop<VideoGiftDialog>(), 0);
}

TEST_F(GiftTest, AVideoWatchedToTheEndPaysTheRatingGiftOnce) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    ASSERT_NE(openGiftFromTheIcon(), nullptr);
    driver->advance(1.5);
    const int before = gems();
    ASSERT_TRUE(driver->tap("@Button_Watch"));
    EXPECT_TRUE(driver->session().isVideoShowing());
    EXPECT_EQ(gems(), before) << "nothing is paid before the video ends";
    finishTheVideo();
    // Level 1 takes the first rating row: 3 to 5 gems.
    const int paid = gems() - before;
    // A range and not one number, since the row gives a span of gems. The exact amount is kept in
    // paid for the repeat check below.
    EXPECT_GE(paid, 3);
    EXPECT_LE(paid, 5);
    EXPECT_EQ(countOnTop<VideoGiftDialog>(), 0) << "the offer closes";
    ItemTipDialog* reward = onTop<ItemTipDialog>();
    ASSERT_NE(reward, nullptr) << "the gift is shown";
    EXPECT_TRUE(driver->isShown("@Button_Share"));

    // A late second report of the same video pays nothing more.
    watchVideoComplete(0, VideoGiftDialog::kVideoKey);
    driver->frames(3);
    EXPECT_EQ(gems() - before, paid);
}

// The failing clip leaves two dialogs stacked, the notice above the offer. Both have a button
// named @Button_Close, so the two taps at the end depend on the first one closing the notice and
// on the half second that follows.
TEST_F(GiftTest, AFailedVideoPaysNothingAndSaysSo) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Fail), nullptr);
    VideoGiftDialog* gift = openGiftFromTheIcon();
    ASSERT_NE(gift, nullptr);
    driver->advance(1.5);
    const int before = gems();
    ASSERT_TRUE(driver->tap("@Button_Watch"));
    finishTheVideo();
    EXPECT_EQ(gems(), before);
    NormalTipDialog* notice = onTop<NormalTipDialog>();
    ASSERT_NE(notice, nullptr) << "the host bridge answers a failed video";
    EXPECT_EQ(notice->getText(), PZGameAccess::Tables()->getMessageContentByID(100));
    EXPECT_EQ(countOnTop<ItemTipDialog>(), 0);
    // The offer stays, its watch button off: one offer plays one video; close is there.
    ASSERT_EQ(onTop<VideoGiftDialog>(), gift);
    EXPECT_TRUE(gift->isWaitingForVideo());
    EXPECT_FALSE(gift->find("@Button_Watch")->isTouchEnabled());
    ASSERT_TRUE(driver->tap("@Button_Close"));  // the notice's OK
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Close"));  // the offer's close
    EXPECT_EQ(countOnTop<VideoGiftDialog>(), 0);
    EXPECT_EQ(gems(), before);
}

// With no video there is no clip to wait for, so finishTheVideo is not used: the tap itself closes
// the offer and brings the notice. The text is message 5, while a video that started and failed
// gives message 100.
TEST_F(GiftTest, WithoutAVideoTheOfferClosesWithTheNoVideoNotice) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::None), nullptr);
    // The icon never offers a video that is not there: open the offer as a screen would.
    EXPECT_FALSE(PZPlatform::HasVideo());
    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateVideoGiftDialog()));
    driver->advance(1.5);
    const int before = gems();
    ASSERT_TRUE(driver->tap("@Button_Watch"));
    EXPECT_EQ(countOnTop<VideoGiftDialog>(), 0);
    NormalTipDialog* notice = onTop<NormalTipDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getText(), PZGameAccess::Tables()->getMessageContentByID(5));
    EXPECT_FALSE(driver->session().isVideoShowing());
    EXPECT_EQ(gems(), before);
}

// Sends the same successful report that pays in the watched case, with the offer open but its
// watch button never pressed. An open offer alone must not be enough to earn gems, and the stray
// report must not close it either.
TEST_F(GiftTest, AVideoReportWithoutAnOfferWaitingPaysNothing) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateVideoGiftDialog()));
    driver->advance(1.5);
    const int before = gems();
    watchVideoComplete(0, VideoGiftDialog::kVideoKey);  // nobody pressed watch
    driver->frames(3);
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(countOnTop<VideoGiftDialog>(), 1);
}

namespace {

// The hub after enough minigames for the prompt: each result counts one down.
void playGamesUntilThePrompt(PZGameData* game) {
    // Posts results until the game says the prompt is due, then posts the exit that makes the hub
    // show it. If the prompt is already due, only the exit is posted. The last field of the result
    // is 0 here, so no reward dialog comes before the prompt; the test with 12 in that field
    // covers the other path.
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    while (!game->canShowRate()) {
        SmallGameResult result{0, 0, -1, 0};
        center->post(Notify::MinigameResult, &result);
    }
    center->post(Notify::ExitFromSmallGame);
}

}  // namespace

TEST_F(GiftTest, RatingPaysTheGiftAndRecordsTheAnswer) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    int comments = 0;
    // Counts the calls the game makes to the host's comment entry, whose signature takes no
    // arguments and returns nothing. It has to be registered before the button is tapped.
    HostRegistry::instance().add("comment", "()V", [&](const auto&) {
        ++comments;
        return HostValue{};
    });
    PZGameData* game = PZGameData::getInstance();
    playGamesUntilThePrompt(game);
    ASSERT_NE(onTop<RateDialog>(), nullptr) << "the hub shows the prompt on the way back";
    driver->advance(0.4);
    EXPECT_FALSE(driver->isShown("@Button_Rate"));
    EXPECT_FALSE(driver->isShown("@Button_Later"));
    // Brings the total to 1.6 seconds, after the entrance has revealed the buttons that were still
    // hidden at 0.4.
    driver->advance(1.2);
    ASSERT_TRUE(driver->isShown("@Button_Rate"));

    const int before = gems(), rated = game->getRateTimes();
    ASSERT_TRUE(driver->tap("@Button_Rate"));
    EXPECT_EQ(comments, 1) << "the host is asked for its rating page";
    EXPECT_EQ(game->getRateTimes(), rated + 1);
    EXPECT_FALSE(game->canShowRate());
    // The next wait is looked up with the rating count already raised: if rated was 0, the table
    // is asked for 1. Reading it with the old count would be the \"later\" case.
    EXPECT_EQ(game->getLeftTimesToRate(),
              PZGameAccess::Tables()->getNextRateTimes(game->getRateTimes()));
    EXPECT_GE(gems() - before, 3);
    EXPECT_LE(gems() - before, 5);
    EXPECT_EQ(countOnTop<RateDialog>(), 0);
    EXPECT_NE(onTop<ItemTipDialog>(), nullptr);
}

TEST_F(GiftTest, LaterPaysNothingAndWaitsForTheNextRound) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    int comments = 0;
    HostRegistry::instance().add("comment", "()V", [&](const auto&) {
        ++comments;
        return HostValue{};
    });
    PZGameData* game = PZGameData::getInstance();
    playGamesUntilThePrompt(game);
    driver->advance(1.6);
    const int before = gems(), rated = game->getRateTimes();
    ASSERT_TRUE(driver->tap("@Button_Later"));
    EXPECT_EQ(comments, 0);
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(game->getRateTimes(), rated);
    // The countdown starts again from the unchanged count, so \"later\" gets the wait of the same
    // round and not of the following one.
    EXPECT_EQ(game->getLeftTimesToRate(), PZGameAccess::Tables()->getNextRateTimes(rated));
    EXPECT_EQ(countOnTop<RateDialog>(), 0);
    EXPECT_EQ(countOnTop<ItemTipDialog>(), 0);
}

TEST_F(GiftTest, ThePromptWaitsBehindTheMinigameRewards) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    PZGameData* game = PZGameData::getInstance();
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    while (!game->canShowRate()) {
        // The 12 in the last field makes these results carry a reward, so the exit opens the
        // reward dialog first and the prompt has to wait for its OK.
        SmallGameResult result{0, 0, -1, 12};
        center->post(Notify::MinigameResult, &result);
    }
    center->post(Notify::ExitFromSmallGame);
    ASSERT_NE(onTop<ItemTipDialog>(), nullptr);
    EXPECT_EQ(countOnTop<RateDialog>(), 0);
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Button_OK"));
    EXPECT_NE(onTop<RateDialog>(), nullptr) << "OK on the rewards brings the prompt";
}

TEST_F(GiftTest, AnEntranceThatCannotPlayStillShowsItsButtons) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    // A dialog whose skeleton is missing: the buttons come at once, so it can be answered.
    PZUILayer* dialog = PZUILayer::create();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->loadFormFile("CCB/UI_Rate.csb", true), nullptr);
    ASSERT_TRUE(PZGameManager::ShowOnTop(dialog));
    int revealed = 0;
    GiftEntrance::Play(dialog, "Spine/Missing/none.json", "Spine/Missing/none.atlas",
                       {"@Button_Later", "@Button_Rate"}, [&] { ++revealed; });
    // Checked before any frame runs: with no skeleton to wait for, the callback has to fire inside
    // Play itself. The later 2.0 seconds outlast a normal entrance and would expose a second call.
    EXPECT_EQ(revealed, 1);
    driver->frames(2);
    EXPECT_TRUE(driver->isShown("@Button_Rate"));
    EXPECT_TRUE(driver->isShown("@Panel_Effect"));
    driver->advance(2.0);
    EXPECT_EQ(revealed, 1) << "once only";
}

// Presses back twice, once a few frames after opening and once after 1.6 seconds. The first must
// leave the prompt open; the second must close it with the rating count and gems unchanged.
TEST_F(GiftTest, TheBackKeyWaitsForTheEntranceThenAnswersLater) {
    ASSERT_NE(hubWith(desktop::HeadlessVideo::Complete), nullptr);
    PZGameData* game = PZGameData::getInstance();
    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateRateDialog()));
    driver->frames(2);
    driver->back();
    driver->frames(3);
    EXPECT_EQ(countOnTop<RateDialog>(), 1) << "nothing to answer before the buttons show";
    driver->advance(1.6);
    const int rated = game->getRateTimes(), before = gems();
    driver->back();
    driver->frames(3);
    EXPECT_EQ(countOnTop<RateDialog>(), 0);
    EXPECT_EQ(game->getRateTimes(), rated) << "back is \"later\"";
    EXPECT_EQ(gems(), before);
}
