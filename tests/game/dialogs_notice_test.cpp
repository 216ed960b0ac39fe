// The plain notice and the coming-soon notice on the real game: who opens them,
// what they say, how they close, and the host's notices (a failed video, its own words).
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Text.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZNotifications.h"
#include "game/host/PZPlatform.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZDataData.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// A null dialog or a missing label gives \"<no text>\" and not an empty string, so a broken layout
// cannot pass for the empty message that an unknown number is expected to show.
std::string shownText(NormalTipDialog* dialog) {
    auto* text = dialog ? dialog->find<engine::Text>("@Text_Content") : nullptr;
    return text ? text->getString() : "<no text>";
}

// Expected wording is read from the game's own table, so the tests check which message is chosen
// and survive a change of its text.
std::string message(int id) {
    return PZGameAccess::Tables()->getMessageContentByID(id);
}

}  // namespace

TEST_F(ScreensTest, TheNoticeShowsItsMessageAndClosesWithOK) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    struct Case {
        int id;
        std::string expected;
    };
    // Without resetMsg the thank-you line; a number the table lacks shows nothing.
    auto* plain = NormalTipDialog::create();
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(PZGameManager::ShowOnTop(plain));
    EXPECT_EQ(shownText(plain), message(NormalTipDialog::kDefaultMessage));
    // Both sides of the comparison above come from the same table, so they would also match if the
    // entry were missing and both were empty. This rules that out.
    EXPECT_FALSE(shownText(plain).empty());
    const Case cases[] = {{5, message(5)}, {100, message(100)}, {424242, ""}};
    for (const Case& c : cases) {
        // Changes the text of the notice already on screen, so one dialog serves all three cases;
        // the last, 424242, must clear the words left by message 100.
        plain->resetMsg(c.id);
        EXPECT_EQ(shownText(plain), c.expected) << "message " << c.id;
    }
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    EXPECT_EQ(countOnTop<NormalTipDialog>(), 0) << "OK closes the notice";
}

// Posts the same engine notification on two screens in turn. The node's tag carries the message
// number, so tag 2 must show message 2, and the RefPtr keeps the node alive for both posts.
TEST_F(ScreensTest, AnEngineTipOnTheHubOrTheTitleOpensTheNotice) {
    LoginLayer* title = bootToTitle();
    ASSERT_NE(title, nullptr);
    // The bedroom and the hospital ask for their "not enough gems" this way.
    engine::RefPtr<engine::Node> carrier(engine::Node::create());
    carrier->setTag(2);
    engine::NotificationCenter::getInstance()->postNotification(Notify::DialogTip.name,
                                                                carrier.get());
    NormalTipDialog* onTitle = onTop<NormalTipDialog>();
    ASSERT_NE(onTitle, nullptr);
    EXPECT_EQ(shownText(onTitle), message(2));
    driver->advance(0.5);
    // The title's notice has to be gone before the start panel is tapped, and before the count on
    // the hub, where a leftover would make two.
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);

    PZGameData::getInstance()->setNeedGuideEnd();
    PZGameData::getInstance()->setLastScene(0);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->frames(2);
    ASSERT_NE(topScreen<HuWaiLayer>(), nullptr);
    carrier->setTag(1);
    engine::NotificationCenter::getInstance()->postNotification(Notify::DialogTip.name,
                                                                carrier.get());
    // If the title still answered after the hub took over, the same post would open two notices.
    EXPECT_EQ(countOnTop<NormalTipDialog>(), 1) << "one notice, from the hub alone";
    EXPECT_EQ(shownText(onTop<NormalTipDialog>()), message(1));
}

TEST_F(ScreensTest, ThePondAndTheFarmAreComingSoon) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    struct Spot {
        const char* name;
        int page;
    };
    for (Spot spot : {Spot{"@Panel_YuCi", 1}, Spot{"@Panel_NongChang", 3}}) {
        SCOPED_TRACE(spot.name);
        // Each spot is tapped only after its page has been brought in: page 1 for the first, page
        // 3 for the second. The dialog is closed at the end of each round so the next tap reaches
        // the hub.
        HuWaiLayer::m_Instance->updataToPage(spot.page);
        driver->advance(0.5);  // the page slides there
        ASSERT_TRUE(driver->tap(spot.name));
        ASSERT_NE(onTop<ComingSoonDialog>(), nullptr);
        EXPECT_TRUE(driver->isShown("@Image_Picture"));
        driver->advance(0.5);
        ASSERT_TRUE(driver->tap("@Button_Close"));
        driver->advance(0.5);
        EXPECT_EQ(countOnTop<ComingSoonDialog>(), 0);
    }
}

TEST_F(ScreensTest, AFailedVideoAndTheHostsOwnWordsEndInANotice) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    // Status 1 is a failed video, as opposed to the 0 of a completed one. No gift offer is open
    // here, so the notice must come without one.
    watchVideoComplete(1, "GiftAd");
    driver->frames(3);
    NormalTipDialog* failed = onTop<NormalTipDialog>();
    ASSERT_NE(failed, nullptr) << "a failed video is answered on screen";
    EXPECT_EQ(shownText(failed), message(100));
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);

    showHostNotice("Saved in /tmp/pictures/dog.png");
    // Means something only because the failure notice was closed above. The words are then shown
    // exactly as given, not looked up by number.
    EXPECT_EQ(countOnTop<NormalTipDialog>(), 0) << "the host's words wait for the game's frame";
    driver->frames(2);
    ASSERT_NE(onTop<NormalTipDialog>(), nullptr);
    EXPECT_EQ(shownText(onTop<NormalTipDialog>()), "Saved in /tmp/pictures/dog.png");
}

// The dialogs are built but never put on screen, so the text must already be set when the link
// returns. The casts check that each link makes the right kind of dialog.
TEST_F(ScreensTest, TheScreenLinksBuildTheNotices) {
    ASSERT_NE(bootToTitle(), nullptr);
    auto* notice = dynamic_cast<NormalTipDialog*>(ScreenLinks::CreateNoticeDialog(5));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(shownText(notice), message(5));
    auto* tip = dynamic_cast<NormalTipDialog*>(ScreenLinks::CreateNormalTipDialog(100));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(shownText(tip), message(100));
    EXPECT_NE(dynamic_cast<ComingSoonDialog*>(ScreenLinks::CreateComingSoonDialog()), nullptr);
}

TEST_F(ScreensTest, TheBackKeyClosesTheDialogOnTopOnly) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateComingSoonDialog()));
    // ShowMessage creates the notice and puts it on top in one call, leaving two dialogs stacked.
    // One back press must be used up by the upper one; if it passed through, the second count
    // would be 0.
    NormalTipDialog* notice = NormalTipDialog::ShowMessage(3);
    ASSERT_NE(notice, nullptr);
    driver->advance(0.5);
    driver->back();
    driver->advance(0.5);
    EXPECT_EQ(countOnTop<NormalTipDialog>(), 0) << "the notice on top closes";
    EXPECT_EQ(countOnTop<ComingSoonDialog>(), 1) << "the dialog under it stays";
    // With the notice gone, this name now finds the lower dialog's button, which shows that it
    // still answers taps.
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    EXPECT_EQ(countOnTop<ComingSoonDialog>(), 0);
}
