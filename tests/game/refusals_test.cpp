// A tap the game cannot carry out never looks like nothing happened: the thing
// tapped shakes its head with the "Base_Denied" sound, and a notice says why where
// there is something to say; a place or dialog not built yet answers with the
// coming-soon notice.
#include <climits>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/dialogs/ComingSoonDialog.h"
#include "game/dialogs/GetFoodDialog.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/KeTingLayer.h"
#include "game/screens/ScreenLinks.h"
#include "rooms_test_support.h"

namespace {

class RefusalsTest : public RoomsTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();
        if (game()->getIsNeedGuide()) game()->setNeedGuideEnd();
        PZGameManager* manager = PZGameManager::getInstance();
        while (manager->getNodeList().size() > 1) manager->PopSceneNode();
        GuideLayer::m_Instance->setAllUnVisible();  // the tutorial's backdrop of the first room
        driver->frames(2);
    }
    engine::SilentAudioBackend* audio() const {
        return dynamic_cast<engine::SilentAudioBackend*>(
            &engine::AudioEngine::instance().backend());
    }
    // How often the refusal sound played since the last clear.
    int refusals() const {
        int n = 0;
        for (const engine::AudioCall& call : audio()->calls())
            n += call.op == "playEffect" && call.path.find("Base_Denied") != std::string::npos;
        return n;
    }
    template <class T>
    T* topDialog() {
        T* found = nullptr;
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) found = dialog;
        return found;
    }
    std::string noticeText() {
        NormalTipDialog* notice = topDialog<NormalTipDialog>();
        return notice ? notice->getText() : "";
    }
    std::string message(int id) { return game()->getDataData()->getMessageContentByID(id); }
};

}  // namespace

TEST_F(RefusalsTest, TooFewGemsForAGoldPackShakesAndSaysSo) {
    ASSERT_TRUE(PZGameManager::ShowOnTop(GetGoldDialog::create()));
    driver->advance(0.5);
    setStone(0);
    audio()->clearCalls();
    ASSERT_TRUE(driver->tap("@Button_Get"));
    driver->advance(0.3);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(noticeText(), message(GetGoldDialog::kMessageNoGems));
    EXPECT_NE(topDialog<GetGoldDialog>(), nullptr) << "the exchange stays open";
}

TEST_F(RefusalsTest, TooFewGemsForAnUnlockShakesAndSaysSo) {
    auto* offer = GetUnLockItemDialog::create();
    ASSERT_TRUE(PZGameManager::ShowOnTop(offer));
    int granted = 0;
    offer->initDialog(500, [&] { ++granted; });
    driver->advance(0.5);
    setStone(0);
    audio()->clearCalls();
    ASSERT_TRUE(driver->tap("@Button_Yes"));
    driver->advance(0.3);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(noticeText(), message(GetUnLockItemDialog::kMessageNoGems));
}

TEST_F(RefusalsTest, AFoodThatCannotBeAddedIsRefusedWithANotice) {
    setGold(100000);
    setCount(0, INT_MAX);
    ASSERT_TRUE(PZGameManager::ShowOnTop(GetFoodDialog::create()));
    driver->advance(0.5);
    auto* shopDialog = topDialog<GetFoodDialog>();
    ASSERT_NE(shopDialog, nullptr);
    audio()->clearCalls();
    driver->tapAt(centre(shopDialog->getCells().at(0)));
    driver->advance(0.3);
    EXPECT_EQ(game()->getGold(), 100000) << "nothing paid";
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(noticeText(), message(GetGoldDialog::kMessageTooMany));
    EXPECT_EQ(topDialog<GetGoldDialog>(), nullptr) << "more gold would not help";
}

TEST_F(RefusalsTest, TheGiftBeforeItIsDueSaysNotYet) {
    HuWaiLayer* hub = HuWaiLayer::m_Instance;
    ASSERT_NE(hub, nullptr);
    std::vector<ItemTipStu> paid;
    game()->getConfData()->getOnlineReward(paid);
    driver->advance(1.1);
    ASSERT_FALSE(hub->isOnlineReady());
    int gold = game()->getGold();
    audio()->clearCalls();
    ASSERT_TRUE(driver->tap("@Panel_OnLine")) << "the gift takes the tap";
    driver->advance(0.3);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(noticeText(), message(HuWaiLayer::kMessageGiftNotYet));
    EXPECT_EQ(game()->getGold(), gold) << "nothing paid before its time";
}

TEST_F(RefusalsTest, AToyWhileAnotherPlaysShakesItsTile) {
    KeTingLayer* room = openRoom<KeTingLayer>();
    ASSERT_NE(room, nullptr);
    for (size_t i = 0; i < shop()->getToyList().size(); ++i) setToyCount(int(i), 2);
    driver->advance(0.5);
    // The mouse runs; a second toy at once is refused, and nothing is used.
    driver->tapAt(centre(room->tileOf(0)));
    driver->frames(2);
    ASSERT_FALSE(room->canNewAction());
    audio()->clearCalls();
    driver->tapAt(centre(room->tileOf(1)));
    driver->frames(2);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(shop()->getToyList()[1].Count, 2);
}

TEST_F(RefusalsTest, ADialogNotBuiltAnswersComingSoon) {
    // Every tap that opens a dialog goes through ShowOrComingSoon; one the game cannot
    // make (none today) answers with the coming-soon notice instead of nothing.
    EXPECT_TRUE(ScreenLinks::ShowOrComingSoon(nullptr));
    driver->advance(0.5);
    EXPECT_NE(topDialog<ComingSoonDialog>(), nullptr);
}
