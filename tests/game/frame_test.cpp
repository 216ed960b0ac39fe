// The application frame: start-up rules, the screen stack, the screen base, the
// widget registry of layout nodes, audio settings, custom actions and the host
// bridge's video hand-off.
#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/app/PZApplication.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZCustomActions.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZUILayer.h"
#include "game/host/HostRegistry.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZSQLiteData.h"
#include "support/EngineFixture.h"
#include "support/FakeLocalStorage.h"

using engine::Size;
using engine::Vec2;

// The larger of the two sides' room decides: the screen is divided by the smaller of width/640 and
// height/960, so neither design side drops below its nominal length. For 1080x1920 the ratios are
// 1.6875 and 2, which gives 640 by 1920/1.6875 = 1137.78. For 1536x2048 they are 2.4 and 2.133, so
// the height stays 960 and the width becomes 720.
TEST(DesignResolution, OneSideStaysNominal) {
    struct Case {
        Size screen;
        Size expected;
    } cases[] = {
        {{640, 960}, {640, 960}},  // exactly 2:3
        {{1080, 1920}, {640, 1137.78f}},
        {{1536, 2048}, {720, 960}},  // wider than 2:3: the height stays
        {{1080, 2400}, {640, 1422.22f}},
        {{400, 600}, {640, 960}},
    };
    for (const Case& c : cases) {
        Size got = PZApplication::ComputeDesignResolution(c.screen, {640, 960});
        EXPECT_NEAR(got.width, c.expected.width, 0.01f) << c.screen.width << "x" << c.screen.height;
        EXPECT_NEAR(got.height, c.expected.height, 0.01f)
            << c.screen.width << "x" << c.screen.height;
    }
}

// A fresh game frame per test: in-memory store, silent audio, a clean manager.
class FrameTest : public EngineFixture {
  protected:
    // The fake store goes in before a test can reach the manager or PZSQLiteData, so their reads
    // and writes land in memory. The base fixture must be set up first and torn down last.
    void SetUp() override {
        EngineFixture::SetUp();
        storage.install();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // audio engine owns the backend from then on; the tests only look through this pointer.
        audio = backend.get();
        engine::AudioEngine::instance().setBackend(std::move(backend));
        PZAudioHelp::ResetForTests();
        // These are statics, so a value set by one test would otherwise still be there in the
        // next.
        PZGameManager::m_FirstNode = nullptr;
        PZGameManager::m_InitOnce = nullptr;
    }
    // The manager and the data singleton are released while the fake store is still installed, and
    // observers are purged so that no callback holding a finished test's locals can be called
    // later.
    void TearDown() override {
        PZGameManager::Release();
        PZSQLiteData::Release();
        PZNotificationCenter::purgeNotification();
        storage.uninstall();
        EngineFixture::TearDown();
    }
    // The manager's scene made the running scene.
    PZGameManager* manager() {
        // Some tests call this twice: after a Release in mid-test it asks for the instance again
        // and runs its scene, which is how a restart of the game is played out.
        PZGameManager* m = PZGameManager::getInstance();
        runScene(m->getScene());
        return m;
    }
    FakeLocalStorage storage;
    engine::SilentAudioBackend* audio = nullptr;
};

// A node that records its lifecycle.
class TrackedNode : public engine::Node {
  public:
    // The node is autoreleased, so a parent has to take it before the pool is drained. The counter
    // belongs to the caller and must outlive the node.
    static TrackedNode* create(int* cleanups) {
        auto* node = engine::createAutoreleased<TrackedNode>();
        node->m_cleanups = cleanups;
        return node;
    }
    // The count goes up without a null check, so a node must come from create(), which sets the
    // pointer.
    void cleanup() override {
        Node::cleanup();
        ++*m_cleanups;
    }

  private:
    int* m_cleanups = nullptr;
};

TEST_F(FrameTest, ManagerOpensTheStoreUnderCommon) {
    manager();
    PZSQLiteData::getInstance();
    EXPECT_TRUE(storage.isOpen());
    EXPECT_EQ(storage.tableName(), "CommonData");
    // Just the tail of the path is compared, because the folder in front of it depends on where
    // the store is placed.
    EXPECT_NE(storage.dbPath().find("Common/common.conf"), std::string::npos);
}

// Four tracked nodes are made in all. Replace cleans up the two pushed first (2), popping the
// fourth makes 3 and popping the replacement makes 4. The last pop finds an empty stack and must
// leave the count alone.
TEST_F(FrameTest, ScreenStackReplacePushPop) {
    PZGameManager* m = manager();
    int cleanups = 0;
    m->PushSceneNode(TrackedNode::create(&cleanups));
    m->PushSceneNode(TrackedNode::create(&cleanups));
    // The dialog hangs under the top node, not the root node that holds the screens, which is why
    // clearing the stack does not touch it.
    engine::Node* dialog = engine::Node::create();
    m->getTopNode()->addChild(dialog);

    auto* next = TrackedNode::create(&cleanups);
    m->ReplaceSceneNode(next);
    EXPECT_EQ(cleanups, 2);
    ASSERT_EQ(m->getNodeList().size(), 1u);
    EXPECT_EQ(m->getNodeList()[0], next);
    // The list and the scene graph are checked separately: a screen dropped from the list but left
    // under the root would still be drawn.
    EXPECT_EQ(m->getRootNode()->getChildrenCount(), 1u);
    EXPECT_EQ(dialog->getParent(), m->getTopNode()) << "dialogs survive a replace";

    m->PushSceneNode(TrackedNode::create(&cleanups));
    m->PopSceneNode();
    EXPECT_EQ(cleanups, 3);
    EXPECT_EQ(m->getNodeList().size(), 1u);
    m->PopSceneNode();
    m->PopSceneNode();  // empty: nothing happens
    EXPECT_TRUE(m->getNodeList().empty());
    EXPECT_EQ(cleanups, 4);
}

TEST_F(FrameTest, SceneScaleOnATallScreen) {
    // 1080x1920 gives a design size of 640 by 1137.78, so the scales are 640/640 = 1 and
    // 1137.78/960 = 1.185.
    PZGameManager::m_RealDesignSize =
        PZApplication::ComputeDesignResolution({1080, 1920}, {640, 960});
    EXPECT_FLOAT_EQ(PZGameManager::getSceneScaleX(), 1.0f);
    EXPECT_NEAR(PZGameManager::getSceneScaleY(), 1.185f, 0.001f);
    // The design size is static, so the nominal one is put back for the tests that follow.
    PZGameManager::m_RealDesignSize = {640, 960};
}

TEST_F(FrameTest, BackgroundAndForegroundAnnounceOnceAfterTheLoopChanges) {
    struct App : PZApplication {
    } app;
    std::vector<std::pair<std::string, bool>> seen;
    for (const char* name : {"notify_enter_background", "notify_enter_foreground"})
        PZNotificationCenter::getInstance()->addNotification(
            this,
            [&seen, name](void* payload) {
                EXPECT_EQ(payload, nullptr);
                // The loop's state is read inside the callback, at the moment of the post. A false
                // for background and a true for foreground therefore prove that the loop had
                // already been switched when observers heard of it.
                seen.emplace_back(name, engine::Director::getInstance()->isAnimationRunning());
            },
            name);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("notify_enter_background"), false));
    EXPECT_EQ(seen[1], std::make_pair(std::string("notify_enter_foreground"), true));
    // The callbacks hold a reference to the local vector, so they are removed before it goes out
    // of scope.
    PZNotificationCenter::getInstance()->removeNotification(this);
}

TEST_F(FrameTest, AudioSettingsAreEnforcedAndStored) {
    manager();
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->effectVolume(), 1.0f);

    PZAudioHelp::SetMusicEnable(false);
    EXPECT_EQ(storage.value("music_enable"), "false");
    // With music off the track is still loaded but held paused, so that turning music on has
    // something to resume.
    PZAudioHelp::PlayMusic("Sound/Music_Hall.ogg", true);
    EXPECT_TRUE(audio->musicLoaded());
    EXPECT_TRUE(audio->musicPaused());
    PZAudioHelp::SetMusicEnable(true);
    EXPECT_FALSE(audio->musicPaused()) << "turning music on resumes the waiting track";

    // Counting restarts here so that earlier writes don't matter: the first SetMusicVolume(50)
    // writes once, the second finds the same value and leaves the count at 1. Volumes are whole
    // percentages outside and fractions in the backend, so 50 becomes 0.5.
    storage.resetCounts();
    PZAudioHelp::SetMusicVolume(50);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.5f);
    EXPECT_EQ(storage.value("music_vol"), "50");
    PZAudioHelp::SetMusicVolume(50);
    EXPECT_EQ(storage.setCount(), 1) << "an unchanged volume writes nothing";

    unsigned int loop = PZAudioHelp::PlayEffect("Sound/Base_Button.ogg", true);
    EXPECT_NE(loop, PZAudioHelp::kNoEffect);
    // Turning effects off has to silence those already playing, since a looping one would not end
    // by itself. Later requests answer kNoEffect, which callers can hand to StopEffect: it is
    // dropped before it reaches the backend.
    PZAudioHelp::SetEffectEnable(false);
    EXPECT_EQ(audio->count("stopAllEffects"), 1u) << "looping effects stop too";
    EXPECT_EQ(PZAudioHelp::PlayEffect("Sound/Base_Button.ogg", false), PZAudioHelp::kNoEffect);
    PZAudioHelp::StopEffect(PZAudioHelp::kNoEffect);  // harmless
    EXPECT_EQ(audio->count("stopEffect"), 0u);
}

TEST_F(FrameTest, AudioSettingsSurviveARestart) {
    manager();
    PZAudioHelp::SetAudioMute(true);
    PZAudioHelp::SetEffectVolume(30);
    // Dropping the manager, the data singleton and the audio helper's own state leaves the fake
    // store as the place the settings can come back from. The store itself is not reset, as it
    // stands for the device's disk.
    PZGameManager::Release();
    PZSQLiteData::Release();
    PZAudioHelp::ResetForTests();
    manager();
    EXPECT_TRUE(PZAudioHelp::IsAudioMute());
    EXPECT_EQ(PZAudioHelp::GetEffectVolume(), 30);
    // Mute is kept apart from the volume: the game is still muted here, yet the effect volume is
    // 30 and the backend has 0.3.
    EXPECT_FLOAT_EQ(audio->effectVolume(), 0.3f);
}

// A screen with two bound buttons, built in code.
class TwoButtonScreen : public PZUILayer {
  public:
    PZ_CREATE_FUNC(TwoButtonScreen)
    void onCreate() override {
        auto* root = engine::Layout::create();
        root->setContentSize({640, 960});
        for (int i = 0; i < 2; ++i) {
            auto* button = engine::Button::create();
            button->setName(i == 0 ? "@Button_Squash" : "@Button_Plain");
            button->setContentSize({120, 120});
            // The buttons sit at x = 160 and x = 460, both at y = 480. The tests touch these exact
            // points, so moving a button means changing them too.
            button->setPosition({160.0f + 300 * i, 480});
            button->setTouchEnabled(true);
            root->addChild(button);
        }
        form = PZFormNode::create(root, "");
        addChild(form);
        // Touches go through the base class's _onUIEvent, not straight to onUIEvent, so the base
        // can apply press styles and touch restrictions before this class records anything.
        form->setCallback(
            [this](engine::Ref* s, const std::string& n, UITouchType t) { _onUIEvent(s, n, t); });
        // Only the first button gets a style; the second shows what happens without one.
        setPressStyle("@Button_Squash", kPressSquash);
    }
    // Each phase is recorded, so a plain tap leaves two entries, the press and the release.
    void onUIEvent(engine::Ref*, const std::string& name, UITouchType type) override {
        events.emplace_back(name, type);
    }
    void onBackKeyClick() override { ++backs; }
    PZFormNode* form = nullptr;
    std::vector<std::pair<std::string, UITouchType>> events;
    int backs = 0;
};

TEST_F(FrameTest, ScreenRoutesBoundWidgetsWithPressAnimations) {
    auto* screen = TwoButtonScreen::create();
    scene()->addChild(screen);
    engine::Widget* squash = screen->form->findControlByName("@Button_Squash");
    ASSERT_NE(squash, nullptr);

    touchDown({160, 480});
    advanceSeconds(0.1f);
    EXPECT_NE(squash->getScaleX(), 1.0f) << "the squash runs while held";
    touchUp({160, 480});
    // No time passes between the release and this check: the scale must be back at 1 at once, not
    // at the end of an animation.
    EXPECT_FLOAT_EQ(squash->getScaleX(), 1.0f);
    ASSERT_EQ(screen->events.size(), 2u);
    EXPECT_EQ(screen->events[1], std::make_pair(std::string("@Button_Squash"), UITouchType::Ended));

    tap({460, 480});
    EXPECT_EQ(screen->events.back().first, "@Button_Plain") << "no press style, still reported";

    screen->events.clear();
    screen->enableTouchNode(true);
    tap({160, 480});
    tap({460, 480});
    EXPECT_TRUE(screen->events.empty()) << "restricted with an empty list: nothing";
    // Naming one widget opens the screen for it alone. Of the two taps below only the second
    // counts, and its press and release make the two events.
    screen->setCanTouchNode(screen->form->findControlByName("@Button_Plain"));
    tap({160, 480});
    tap({460, 480});
    ASSERT_EQ(screen->events.size(), 2u);
    EXPECT_EQ(screen->events[0].first, "@Button_Plain");
}

TEST_F(FrameTest, CancelledPressEndsAtScaleOne) {
    auto* screen = TwoButtonScreen::create();
    scene()->addChild(screen);
    engine::Widget* squash = screen->form->findControlByName("@Button_Squash");
    touchDown({160, 480});
    // The finger leaves the button before it is lifted, so the press ends as Canceled and not
    // Ended. That path must undo the squash as well, or the button would stay misshapen.
    touchMove({400, 900});
    touchUp({400, 900});
    EXPECT_EQ(screen->events.back().second, UITouchType::Canceled);
    advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(squash->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(squash->getScaleY(), 1.0f);
}

TEST_F(FrameTest, BackKeyRunsOnceOnALaterFrame) {
    auto* screen = TwoButtonScreen::create();
    scene()->addChild(screen);
    // Two key presses arrive before a frame has run, and they must come to a single
    // onBackKeyClick, or one press could close two screens.
    pressKey(engine::KeyCode::Back);
    pressKey(engine::KeyCode::Backspace);
    EXPECT_EQ(screen->backs, 0) << "never inside the key dispatch";
    advance(2);
    EXPECT_EQ(screen->backs, 1);
    screen->setBackKeyEnbale(false);
    pressKey(engine::KeyCode::Back);
    advance(2);
    EXPECT_EQ(screen->backs, 1);
}

TEST_F(FrameTest, DialogCloseWithoutOpeningIsImmediate) {
    auto* dialog = TwoButtonScreen::create();
    scene()->addChild(dialog);
    // Closing takes the dialog off its parent at once, which may drop the last reference. This one
    // keeps it alive for the check of its parent.
    engine::RefPtr<PZUILayer> hold(dialog);
    dialog->runDialogOutAction();
    EXPECT_EQ(dialog->getParent(), nullptr);

    auto* opened = TwoButtonScreen::create();
    scene()->addChild(opened);
    opened->runDialogInActionAt({320, 480});
    advanceSeconds(0.4f);
    EXPECT_NEAR(opened->getScale(), 1.0f, 1e-4);
    opened->runDialogOutAction();
    // A dialog that was opened closes with an animation, so it is still attached right after the
    // call and goes only when the animation has ended.
    EXPECT_NE(opened->getParent(), nullptr);
    advanceSeconds(0.4f);
    // The scene's child count is checked instead of the dialog, which may already have been freed.
    EXPECT_TRUE(scene()->getChildrenCount() == 0u);
}

TEST_F(FrameTest, DelayExecuteHoldsTheButtonUntilTheCall) {
    auto* screen = TwoButtonScreen::create();
    scene()->addChild(screen);
    engine::Widget* button = screen->form->findControlByName("@Button_Plain");
    bool touchAtCall = false;
    int calls = 0;
    screen->delayExecute(button, 0.5f, [&] {
        // Touch is read inside the call to pin the order: the button is enabled again first, then
        // the function runs, so the function may disable it again and have that last. The call
        // comes between 0.45 and 0.55 seconds, for a delay of 0.5.
        touchAtCall = button->isTouchEnabled();
        ++calls;
    });
    EXPECT_FALSE(button->isTouchEnabled());
    advanceSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    advanceSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(touchAtCall);
}

TEST_F(FrameTest, CleanupRemovesTheScreensObservers) {
    auto* screen = TwoButtonScreen::create();
    scene()->addChild(screen);
    int calls = 0;
    PZNotificationCenter::getInstance()->addNotification(
        screen, [&](void*) { ++calls; }, "x");
    // Leaving the parent must also drop the observers registered under this screen; otherwise the
    // post below would call into a screen that may be gone.
    screen->removeFromParent();
    PZNotificationCenter::getInstance()->postNotification("x");
    EXPECT_EQ(calls, 0);
}

TEST(FormNode, RegistersOnlyPrefixedWidgetsFirstOfANameWins) {
    // This test doesn't use the fixture, so it resets the director itself, before and after.
    engine::Director::getInstance()->reset();
    auto* root = engine::Layout::create();
    auto makeWidget = [](const std::string& name) {
        auto* w = engine::Widget::create();
        w->setName(name);
        return w;
    };
    engine::Widget* close = makeWidget("@Button_Close");
    // The @ has to be the first character, so the next two names stay out of the registry. The
    // search also goes down through plain nodes, which is how @Text_Deep is found. Four widgets
    // lie outside the root's own name or repeat one, yet just two controls are registered: close
    // and nested.
    root->addChild(close);
    root->addChild(makeWidget("Button_Close"));
    root->addChild(makeWidget("Button@Close"));
    auto* panel = engine::Node::create();  // a plain node in between
    engine::Widget* nested = makeWidget("@Text_Deep");
    panel->addChild(nested);
    root->addChild(panel);
    engine::Widget* twin = makeWidget("@Button_Close");
    panel->addChild(twin);

    PZFormNode* form = PZFormNode::create(root, "");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getControls().size(), 2u);
    EXPECT_EQ(form->findControlByName("@Button_Close"), close);
    EXPECT_EQ(form->findControlByName("@Text_Deep"), nested);
    EXPECT_EQ(form->findControlByName("Button_Close"), nullptr);

    // Before a callback is set touches are dropped; after, both twins report the name.
    form->onWidgetControlTouchEvent(twin, engine::TouchEventType::Ended);
    std::vector<std::string> names;
    form->setCallback(
        [&](engine::Ref*, const std::string& n, engine::TouchEventType) { names.push_back(n); });
    // The twin lost the name in the registry but still got a listener, so a touch on it is
    // reported. A single entry also proves that the touch sent before setCallback was not kept for
    // later.
    twin->getTouchEventListener()(twin, engine::TouchEventType::Ended);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "@Button_Close");

    // Renaming changes the registry's key and not the widget, so lookups use the new name while
    // touch events carry the old one.
    form->changeControlName("@Text_Deep", "@Text_Other");
    EXPECT_EQ(form->findControlByName("@Text_Deep"), nullptr);
    EXPECT_EQ(form->findControlByName("@Text_Other"), nested);
    nested->getTouchEventListener()(nested, engine::TouchEventType::Began);
    EXPECT_EQ(names.back(), "@Text_Deep") << "the widget keeps its own name";

    // At this point @Button_Close leads to close and @Text_Other to nested; the swap exchanges the
    // two, so the first name now finds nested.
    form->swapControlName("@Button_Close", "@Text_Other");
    EXPECT_EQ(form->findControlByName("@Button_Close"), nested);
    engine::Director::getInstance()->reset();
}

TEST_F(FrameTest, ShakeStaysWithinStrengthAndReturns) {
    auto* node = engine::Node::create();
    node->setPosition({100, 100});
    scene()->addChild(node);
    node->runAction(PZShake::create(1.0f, 8));
    for (int i = 0; i < 30; ++i) {
        advance();
        // The strength bounds each axis by itself, so a diagonal offset may be longer than 8.
        EXPECT_LE(std::abs(node->getPositionX() - 100), 8.0f);
        EXPECT_LE(std::abs(node->getPositionY() - 100), 8.0f);
    }
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(100, 100)) << "stopped early, still put back";
    // The second shake runs to its natural end, the other way in which the start position must
    // come back.
    node->runAction(PZShake::create(0.5f, 8));
    advanceSeconds(0.6f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(FrameTest, MoveToTargetFollowsAMovingTarget) {
    auto* target = engine::Node::create();
    auto* mover = engine::Node::create();
    scene()->addChild(target);
    scene()->addChild(mover);
    target->setPosition({300, 300});
    target->runAction(engine::MoveTo::create(0.5f, Vec2(500, 100)));
    // The offset is subtracted from where the target is now: it ends at (500, 100), so the mover
    // ends at (490, 80). Aiming at the target's first position would have led to (290, 280).
    mover->runAction(PZMoveToTarget::create(1.0f, target, Vec2(10, 20)));
    advanceSeconds(1.1f);
    EXPECT_NEAR(mover->getPositionX(), 490, 0.01);
    EXPECT_NEAR(mover->getPositionY(), 80, 0.01);
}

TEST_F(FrameTest, LabelCountsUpToTheTarget) {
    auto* text = engine::Text::create("10", "", 26);
    scene()->addChild(text);
    // The count starts from the number already in the text, here 10.
    text->runAction(PZLabelIntTo::create(1.0f, 70));
    advance();
    int shown = std::atoi(text->getString().c_str());
    EXPECT_GT(shown, 10);
    EXPECT_LE(shown, 70);
    advanceSeconds(0.3f);
    EXPECT_EQ(text->getString(), "70") << "the summed progress gets there early";
    text->runAction(PZLabelIntTo::create(1.0f, 5));
    advance();
    EXPECT_EQ(text->getString(), "5") << "a count down shows the target at once";
}

TEST_F(FrameTest, WatchedGiftVideoPostsOnceOnTheNextFrame) {
    std::vector<int> payloads;
    PZNotificationCenter::getInstance()->addNotification(
        this, [&](void* p) { payloads.push_back(p ? *static_cast<int*>(p) : -1); }, "notify_gift");
    std::thread host([] {
        watchVideoComplete(0, "GiftAd");
        watchVideoComplete(0, "GiftAd");  // before the first job has run
    });
    // Joining first means both calls have been made and no frame has run yet, so the empty list
    // shows that the work waits for the game's own thread. The two calls then give one post.
    host.join();
    EXPECT_TRUE(payloads.empty()) << "nothing happens on the host's thread";
    advance(3);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0], 0);

    int notices = 0, shownMessage = 0;
    PZPlatform::m_ShowNotice = [&](int id) {
        ++notices;
        shownMessage = id;
    };
    // A non-zero result and an unknown name must both leave the gift unpaid. The pair brings up
    // exactly one notice, with message 100.
    watchVideoComplete(1, "GiftAd");
    watchVideoComplete(0, "SomethingElse");
    advance(3);
    advance(3);
    EXPECT_EQ(payloads.size(), 1u);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(shownMessage, 100);
    // The handler is static and refers to this test's locals, so it must not outlive them.
    PZPlatform::m_ShowNotice = nullptr;
    PZNotificationCenter::getInstance()->removeNotification(this);
}

TEST_F(FrameTest, MissingHostMethodsAnswerNo) {
    // Methods are looked up by name and JNI signature together; ()Z means no arguments and a
    // boolean result. With no entry, the callers fall back to false, an empty path or doing
    // nothing.
    HostRegistry::instance().remove("hasVideoAd", "()Z");
    EXPECT_FALSE(PZPlatform::HasVideo());
    EXPECT_EQ(PZPlatform::getCaptureImgPath(), "");
    PZPlatform::ShowShare();  // does nothing
    HostRegistry::instance().add("hasVideoAd", "()Z", [](auto&) { return HostValue(true); });
    EXPECT_TRUE(PZPlatform::HasVideo());
    // The registry is shared by the whole process, so the entry is taken out again to keep later
    // tests from finding a video.
    HostRegistry::instance().remove("hasVideoAd", "()Z");
}
