/*
 * Steps the director with the fixture's advance() and checks what changes at a frame boundary:
 * scene changes, queued functions, jobs and actions, along with the mapping between window pixels
 * and design units and the posting of notifications. Scene tests create JournalScene objects that
 * append their lifecycle calls to the test's journal, so one vector comparison checks both which
 * calls ran and in what order. Run, push, pop and replace take effect at the next frame, so a test
 * advances once before it looks at the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

class DirectorTest : public EngineFixture {
  protected:
    // Outlives the scenes, which the fixture's tear-down cleans up.
    std::vector<std::string> journal;
};

// A scene that notes its lifecycle.
class JournalScene : public Scene {
  public:
    // The journal and the name are set after construction, and the destructor writes to the
    // journal without a null check, so make these scenes through create() and never directly.
    static JournalScene* create(std::vector<std::string>* journal, const std::string& id) {
        auto* s = createAutoreleased<JournalScene>();
        s->m_journal = journal;
        s->m_id = id;
        return s;
    }
    ~JournalScene() override { m_journal->push_back("delete " + m_id); }
    // The enter line is written after the base call, while exit and cleanup are written before
    // theirs, so each line marks the outer edge of what the base class does.
    void onEnter() override {
        Scene::onEnter();
        m_journal->push_back("enter " + m_id);
    }
    void onExit() override {
        m_journal->push_back("exit " + m_id);
        Scene::onExit();
    }
    void cleanup() override {
        m_journal->push_back("cleanup " + m_id);
        Scene::cleanup();
    }

  private:
    std::vector<std::string>* m_journal = nullptr;
    std::string m_id;
};

// The default tolerance matches expected values rounded to two decimals: 1137.78 stands for
// 1137.777..., and half of it for 568.888...
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST_F(DirectorTest, SceneChangesWaitForTheNextFrame) {
    auto* a = JournalScene::create(&journal, "a");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    advance(1);
    EXPECT_EQ(director()->getRunningScene(), a);

    auto* b = JournalScene::create(&journal, "b");
    director()->pushScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    advance(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(director()->getSceneCount(), 2u);

    director()->popScene();
    advance(1);
    EXPECT_EQ(director()->getRunningScene(), a);

    director()->replaceScene(JournalScene::create(&journal, "c"));
    advance(1);
    // Replace swaps the top of the stack. Only a was left on it after the pop, so c makes the
    // count 1 again rather than 2.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // The outgoing scene finishes its exit, and where it is leaving for good its cleanup and
    // destructor too, before the incoming one enters. Scene a enters twice with no cleanup in
    // between because the push kept it on the stack.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "enter a",
                           "exit a",
                           "enter b",  // push: a only exits
                           "exit b",
                           "cleanup b",
                           "delete b",
                           "enter a",  // pop: b goes for good
                           "exit a",
                           "cleanup a",
                           "delete a",
                           "enter c",
                       }));
}

TEST_F(DirectorTest, PushThenPopInOneFrameLeavesTheSceneAlone) {
    director()->runWithScene(JournalScene::create(&journal, "a"));
    advance(1);
    director()->pushScene(JournalScene::create(&journal, "b"));
    // Both requests fall in the same frame, so b never runs and its journal shows nothing but its
    // deletion. Scene a is still the one to run, so it gets neither an exit nor a second enter.
    director()->popScene();
    advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "delete b"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneLeavesNothingRunning) {
    director()->runWithScene(JournalScene::create(&journal, "a"));
    advance(1);
    director()->popScene();
    advance(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal.back(), "delete a");
    advance(1);  // frames without a scene are fine
}

TEST_F(DirectorTest, NothingUpdatesWhileStopped) {
    Node* n = Node::create();
    scene()->addChild(n);
    int jobs = 0, queued = 0;
    n->schedule([&](float) { ++jobs; }, "job");
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimationRunning());
    director()->performFunctionInGameThread([&] { ++queued; });
    Node* pooled = Node::create();  // would be freed by the pool if a frame ran
    // The handle adds a second reference to the pool's own. The count stays at 2 while no frame
    // drains the pool and falls to 1 after the first frame that runs.
    RefPtr<Node> watch(pooled);
    advance(10);
    EXPECT_EQ(jobs, 0);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(pooled->referenceCount(), 2u);
    director()->startAnimation();
    advance(1);
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(queued, 1);
    // At 60 units a second, one frame of 1/60 s moves the node 1 unit. The ten frames requested
    // while stopped are not made up, which would have put it at 11.
    EXPECT_NEAR(n->getPositionX(), 1, 1e-3f);
    EXPECT_EQ(pooled->referenceCount(), 1u);
}

TEST_F(DirectorTest, FunctionsFromOtherThreadsRunOnTheNextFrame) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 25; ++k)
                director()->performFunctionInGameThread([&] { ran.fetch_add(1); });
        });
    for (auto& t : threads) t.join();
    // All threads have been joined, so the 100 functions (4 threads times 25) are queued by now.
    // The count is still 0 because queueing runs nothing on the calling thread.
    EXPECT_EQ(ran.load(), 0);
    advance(1);
    EXPECT_EQ(ran.load(), 100);
}

TEST_F(DirectorTest, VideoCallbackPatternRunsOneJobPerKey) {
    // A host callback queues a one-shot job; two completions before the frame make one run.
    int runs = 0;
    auto onVideo = [&] {
        // The three zeros are interval, repeat and delay: the job runs on a tick without waiting
        // and, with no repeats, only once.
        director()->getScheduler()->schedule([&](float) { ++runs; }, director(), 0, 0, 0, false,
                                             "video_callback_key");
    };
    // The second call finds the key still taken for the same target and adds no job. Two frames
    // then pass, so the job gets its tick wherever the queue is emptied within a frame, and an
    // unwanted second run would show.
    director()->performFunctionInGameThread(onVideo);
    director()->performFunctionInGameThread(onVideo);
    advance(1);
    advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DirectorTest, ShowAllOnATallerScreen) {
    // A 1080 x 1920 window with the design widened to its aspect: 640 x 1137.78.
    setResolution(Size(1080, 1920), Size(640, 1137.78f));
    EXPECT_NEAR(director()->getScaleX(), 1.6875f, 1e-4f);
    EXPECT_NEAR(director()->getScaleY(), 1.6875f, 1e-4f);
    EXPECT_EQ(director()->getWinSize(), Size(640, 1137.78f));
    EXPECT_EQ(director()->getVisibleSize(), Size(640, 1137.78f));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    Rect viewport = director()->getViewportInPixels();
    EXPECT_NEAR(viewport.origin.y, 0, 0.05f);
    // Pixel (0,0) is the top-left corner; design (0,0) the bottom-left.
    expectNear(director()->convertToGL(Vec2(0, 1920)), Vec2(0, 0));
    // The centre pixel divides by the scale: 540 / 1.6875 = 320 across, and (1920 - 960) / 1.6875
    // = 568.89 up from the bottom.
    expectNear(director()->convertToGL(Vec2(540, 960)), Vec2(320, 568.89f));
    expectNear(director()->getViewTransform().apply(Vec2(640, 1137.78f)), Vec2(1080, 0));
}

TEST_F(DirectorTest, ShowAllLetterboxesTheNarrowerSide) {
    struct Case {
        Size frame, design;
        float scale;
        Vec2 origin;  // viewport corner in pixels from the top-left
    };
    // The scale is the smaller of the two ratios, so the whole design fits. For 1080 x 1920 these
    // are 1.6875 and 2; the design becomes 1620 pixels high, and the 300 left over are split into
    // two bars of 150.
    const Case cases[] = {
        {Size(640, 960), Size(640, 960), 1.0f, Vec2(0, 0)},
        {Size(1080, 1920), Size(640, 960), 1.6875f, Vec2(0, 150)},  // bars top and bottom
        {Size(960, 960), Size(640, 960), 1.0f, Vec2(160, 0)},       // bars left and right
        {Size(1280, 1920), Size(640, 960), 2.0f, Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        setResolution(c.frame, c.design);
        EXPECT_NEAR(director()->getScaleX(), c.scale, 1e-4f);
        Rect v = director()->getViewportInPixels();
        expectNear(v.origin, c.origin);
        // The design corners land on the viewport corners.
        expectNear(director()->convertToUI(Vec2(0, 0)), Vec2(v.minX(), v.maxY()));
        // Pixel y grows downwards, so minY() is the top edge of the viewport and pairs with the
        // full design height.
        expectNear(director()->convertToGL(Vec2(v.maxX(), v.minY())),
                   Vec2(c.design.width, c.design.height));
    }
}

TEST_F(DirectorTest, NoBorderCropsAndReportsTheVisibleArea) {
    setResolution(Size(1080, 1920), Size(640, 960), ResolutionPolicy::NoBorder);
    // Here the larger ratio wins, 2 over 1.6875, so the window is filled. It shows 1080 / 2 = 540
    // of the 640 design units, and the 100 cut off are shared, which puts the visible left edge at
    // 50.
    EXPECT_NEAR(director()->getScaleX(), 2.0f, 1e-4f);
    expectNear(director()->getVisibleSize().toVec2(), Vec2(540, 960));
    expectNear(director()->getVisibleOrigin(), Vec2(50, 0));
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
    director()->runWithScene(JournalScene::create(&journal, "a"));
    advance(1);
    int jobs = 0;
    int target = 0;
    director()->getScheduler()->schedule([&](float) { ++jobs; }, &target, 0, false, "k");
    NotificationCenter::getInstance()->addObserver(&target, "n", [](const Notification&) {});
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Unlike popScene(), reset() takes the scene down at once: the full exit, cleanup and delete
    // sequence is there before any frame is advanced.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "cleanup a", "delete a"}));
    EXPECT_EQ(NotificationCenter::getInstance()->getObserverCount(), 0u);
    advance(1);
    EXPECT_EQ(jobs, 0);
    // Actions still run after a reset.
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    advance(1);
    EXPECT_NEAR(n->getPositionX(), 1, 1e-3f);
}

TEST_F(DirectorTest, NotificationCentre) {
    auto* nc = NotificationCenter::getInstance();
    struct Observer {
        std::vector<std::string> seen;
        void onRef(Ref* r) { seen.push_back(r ? "ref" : "null"); }
    } a, b;
    nc->addObserver(&a, &Observer::onRef, "ENotify_Dialog_Tip");
    int* raw = nullptr;
    nc->addObserver(&b, "ENotify_Dialog_Tip", [&](const Notification& n) {
        raw = static_cast<int*>(n.data);
        // Removing another observer while posting: it is not called afterwards.
        nc->removeAllObservers(&a);
    });
    int value = 3;
    // This form carries a bare pointer and no Ref, so a's onRef receives null. Observer a was
    // added first and is called before b removes it, which is why it sees this post but not the
    // next.
    nc->postNotificationWithData("ENotify_Dialog_Tip", &value);
    EXPECT_EQ(a.seen, std::vector<std::string>{"null"});
    EXPECT_EQ(raw, &value);
    Node* payload = Node::create();
    nc->postNotification("ENotify_Dialog_Tip", payload);
    // raw now holds a node's address under the type int*. The check compares addresses only;
    // reading through raw here would be wrong.
    EXPECT_EQ(raw, static_cast<void*>(payload));
    EXPECT_EQ(a.seen.size(), 1u);
    EXPECT_TRUE(nc->hasObserver(&b, "ENotify_Dialog_Tip"));
    EXPECT_EQ(nc->removeAllObservers(&b), 1);
    EXPECT_EQ(nc->getObserverCount(), 0u);
}
