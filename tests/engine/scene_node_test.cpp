/*
 * Checks how a node tree behaves as nodes are added, moved, paused and removed: child order,
 * ownership, lifecycle calls, scheduled work, transforms and cascading colour. JournalNode writes
 * its lifecycle calls to a vector owned by the test, which shows the order in which a tree is
 * walked. The reference a new node gives to the autorelease pool is dropped when advance() runs a
 * frame, so tests that go on using a detached node hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Records its lifecycle calls into a shared journal.
class JournalNode : public Node {
  public:
    static JournalNode* create(std::vector<std::string>* journal, const std::string& id) {
        auto* n = createAutoreleased<JournalNode>();
        n->m_journal = journal;
        n->m_id = id;
        return n;
    }
    // The journal is null until create() has set it, so a node destroyed before that writes
    // nothing.
    ~JournalNode() override {
        if (m_journal) m_journal->push_back("delete " + m_id);
    }
    // The base call enters the children, so writing afterwards puts a child's line ahead of its
    // parent's. Exit and cleanup write before the base call, which puts the parent first.
    void onEnter() override {
        Node::onEnter();
        m_journal->push_back("enter " + m_id);
    }
    void onExit() override {
        m_journal->push_back("exit " + m_id);
        Node::onExit();
    }
    void cleanup() override {
        m_journal->push_back("cleanup " + m_id);
        Node::cleanup();
    }

  private:
    std::vector<std::string>* m_journal = nullptr;
    std::string m_id;
};

class NodeTest : public EngineFixture {
  protected:
    std::vector<std::string> journal;  // outlives the nodes
};

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, "a");
    parent->addChild(b, -1, "b");
    parent->addChild(c, 1, "c");
    parent->addChild(d, 0, "d");
    // Sorted by z this gives b (-1), d (0), then a and c, which share 1 and keep the order in
    // which they were added. Raising a to 2 moves it behind c.
    std::vector<Node*> expected{b, d, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    a->setLocalZOrder(2);
    expected = {b, d, c, a};
    EXPECT_EQ(parent->getChildren(), expected);
    EXPECT_EQ(parent->getChildByName("c"), c);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);
}

TEST_F(NodeTest, TagsNamesAndParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 42);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getParent(), parent);
    // A child has one parent: adding it elsewhere is refused with a log line.
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("already has a parent"));
    parent->removeChildByTag(42);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ParentsOwnTheirChildren) {
    {
        // The handle keeps the parent alive when the frame drains the pool. At the end of the
        // block it lets go, the parent is freed, and the child goes with it.
        RefPtr<Node> parent(Node::create());
        parent->addChild(JournalNode::create(&journal, "child"));
        advance(1);  // the autorelease pool drains; the parent alone holds the child
        EXPECT_TRUE(journal.empty());
    }
    advance(1);
    EXPECT_EQ(journal, std::vector<std::string>{"delete child"});
}

TEST_F(NodeTest, AWeakHandleAnswersTheNodeUntilItIsFreed) {
    WeakRef<Node> none;
    EXPECT_EQ(none.get(), nullptr);
    RefPtr<Node> parent(Node::create());
    Node* child = JournalNode::create(&journal, "child");
    parent->addChild(child);
    WeakRef<Node> weak(child);
    WeakRef<Node> second(child);
    advance(1);
    EXPECT_EQ(weak.get(), child) << "alive while its parent holds it";
    // The frame above drained the pool, so the parent holds the only reference. Removal therefore
    // frees the child at once, and the checks below need no further frame.
    child->removeFromParentAndCleanup(true);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "delete child");
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(second) << "every handle learns it";
}

TEST_F(NodeTest, EnterExitAndCleanupRunInTreeOrder) {
    Node* parent = JournalNode::create(&journal, "p");
    parent->addChild(JournalNode::create(&journal, "c"));
    scene()->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter c", "enter p"}));
    journal.clear();
    // No frame has run since the nodes were made, so the pool still refers to them. Exit and
    // cleanup happen here, and the deletions follow when the next frame drains the pool.
    parent->removeFromParent();
    advance(1);
    // Each phase covers the whole tree before the next begins. The parent's delete line comes
    // first because its own destructor body runs before the Node base destructor, which lets go of
    // the children.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit p", "exit c", "cleanup p", "cleanup c",
                                                 "delete p", "delete c"}));
}

TEST_F(NodeTest, CleanupStopsActionsJobsAndListeners) {
    Node* node = Node::create();
    scene()->addChild(node);
    int jobRuns = 0, actionRuns = 0;
    node->schedule([&](float) { ++jobRuns; }, "job");
    // The first frame (0.0167 s) completes one round and leaves 0.0067 s. That remainder has to
    // carry into the second frame for two more rounds to fit.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++actionRuns; }))));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    advance(2);
    EXPECT_EQ(jobRuns, 2);
    EXPECT_EQ(actionRuns, 3);  // 2/60 s holds three rounds of 0.01 s

    // The pool was drained by the frames above, so the scene held the last reference. Without this
    // handle the removal would free the node and the checks below would read freed memory.
    RefPtr<Node> keep(node);  // stays alive, but cleaned up
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("job"));
    EXPECT_FALSE(director()->getEventDispatcher()->hasListenersForTarget(node));
    advance(5);
    EXPECT_EQ(jobRuns, 2);
    EXPECT_EQ(actionRuns, 3);
}

TEST_F(NodeTest, RemovingWithoutCleanupPausesAndReaddingResumes) {
    Node* node = Node::create();
    scene()->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "job");
    advance(1);
    RefPtr<Node> keep(node);
    // Passing false keeps the job registered but paused: isScheduled() stays true while three
    // frames add no run. Adding the node again resumes it, so the count goes from 1 to 3 in two
    // frames.
    node->removeFromParentAndCleanup(false);
    advance(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(node->isScheduled("job"));
    scene()->addChild(node);
    advance(2);
    EXPECT_EQ(runs, 3);
}

TEST_F(NodeTest, WorkScheduledBeforeEnteringWaitsForTheScene) {
    RefPtr<Node> node(Node::create());  // frames drain the pool before it joins the scene
    int updates = 0;
    struct Counter : Node {
        int* count = nullptr;
        void update(float) override { ++*count; }
    };
    auto* counter = createAutoreleased<Counter>();
    counter->count = &updates;
    // Scheduled while the counter has no parent and is not running. The update is registered but
    // has to stay paused until the node's tree joins the scene.
    counter->scheduleUpdate();
    node->addChild(counter);
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    advance(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene()->addChild(node.get());
    advance(3);
    EXPECT_EQ(updates, 3);
    // The move starts counting on entry, so three frames bring it to about 3/60 of 100, or 5
    // units. The check asks only that it has moved.
    EXPECT_GT(node->getPositionX(), 0);
}

TEST_F(NodeTest, PauseStopsOnlyThisNode) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int parentRuns = 0, childRuns = 0;
    parent->schedule([&](float) { ++parentRuns; }, "p");
    child->schedule([&](float) { ++childRuns; }, "c");
    parent->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Pausing does not reach down the tree: the child's job runs in all three frames, while the
    // parent's own job and action stand still.
    parent->pause();
    advance(3);
    EXPECT_EQ(parentRuns, 0);
    EXPECT_EQ(childRuns, 3);
    EXPECT_EQ(parent->getPositionX(), 0);
    parent->resume();
    advance(1);
    EXPECT_EQ(parentRuns, 1);
    EXPECT_NEAR(parent->getPositionX(), 1.0f, 1e-3f);
}

TEST_F(NodeTest, NodeToParentTransform) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    // The anchor point sits at the position.
    expectNear(n->getNodeToParentTransform().apply(Vec2(50, 25)), Vec2(200, 300));
    // The anchor is at (50, 25) inside the node, so the origin lies that far below and left of the
    // position: 200 - 50 and 300 - 25. Scale 2 doubles the offset about the anchor and gives (100,
    // 250).
    expectNear(n->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(150, 275));
    n->setScale(2);
    expectNear(n->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(100, 250));
    n->setScale(1);
    // Positive rotation turns clockwise on screen: the right end goes down.
    n->setRotation(90);
    // The point is 50 to the right of the anchor. A clockwise quarter turn puts it 50 below, at
    // (200, 250).
    expectNear(n->getNodeToParentTransform().apply(Vec2(100, 25)), Vec2(200, 250));
    n->setRotation(0);
    n->setScaleX(-1);
    expectNear(n->getNodeToParentTransform().apply(Vec2(100, 25)), Vec2(150, 300));
    n->setScaleX(1);
    n->setSkewX(45);
    // The point is 25 above the anchor, so a 45 degree skew shifts it right by 25 * tan(45) = 25.
    // Over the full height of 50 the shift is 50, which widens the box from 100 to 150.
    expectNear(n->getNodeToParentTransform().apply(Vec2(50, 50)), Vec2(225, 325));
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 150, 1e-3f);
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTrip) {
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    outer->setRotation(30);
    Node* inner = Node::create();
    inner->setContentSize(Size(40, 40));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 20);
    inner->setRotation(-75);
    outer->addChild(inner);
    scene()->addChild(outer);

    // The points are a corner, the opposite corner and one outside the content box: conversion is
    // not clipped to the node's size.
    for (Vec2 p : {Vec2(0, 0), Vec2(40, 40), Vec2(-13, 7.5f)}) {
        Vec2 world = inner->convertToWorldSpace(p);
        expectNear(inner->convertToNodeSpace(world), p);
    }
    // The anchor of `inner` is at its position in `outer`.
    expectNear(inner->convertToWorldSpaceAR(Vec2(0, 0)), outer->convertToWorldSpace(Vec2(10, 20)));
    expectNear(inner->convertToNodeSpaceAR(outer->convertToWorldSpace(Vec2(10, 20))), Vec2(0, 0));
    // Unrotated, unscaled: plain offsets.
    Node* plain = Node::create();
    plain->setPosition(5, 6);
    Node* leaf = Node::create();
    leaf->setPosition(1, 2);
    plain->addChild(leaf);
    expectNear(leaf->convertToWorldSpace(Vec2(0, 0)), Vec2(6, 8));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Displayed opacity is the product of both values over 255: 128 * 128 / 255 = 64.25, kept as
    // 64. The child is white, so the parent's colour passes through unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, UserObjectIsRetained) {
    Node* node = Node::create();
    Node* payload = Node::create();
    node->setUserObject(payload);
    // One reference belongs to the pool and one to the node. Replacing the user object with null
    // must give the node's reference back.
    EXPECT_EQ(payload->referenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(payload->referenceCount(), 1u);
    int x = 7;
    node->setUserData(&x);
    EXPECT_EQ(node->getUserData(), &x);
}

TEST_F(NodeTest, GetSceneAndLayerCoverTheDesignArea) {
    setResolution(Size(1080, 1920), Size(640, 1137.78f));
    // The layer takes its size from the design resolution when it is created, so the resolution
    // has to be set first.
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640, 1137.78f));
    Node* child = Node::create();
    layer->addChild(child);
    // getScene() needs a scene at the top of the chain of parents. The layer is not in one yet, so
    // the answer is null.
    EXPECT_EQ(child->getScene(), nullptr);
    scene()->addChild(layer);
    EXPECT_EQ(child->getScene(), scene());
}

TEST_F(NodeTest, RemoveAllChildrenDuringOnExitIsSafe) {
    // A child that tears down its siblings while leaving.
    struct Wrecker : Node {
        // The parent's exit walks its children, so this empties the child list in the middle of
        // that walk, the wrecker itself included.
        void onExit() override {
            Node::onExit();
            if (getParent()) getParent()->removeAllChildren();
        }
    };
    Node* parent = Node::create();
    parent->addChild(Node::create());
    parent->addChild(createAutoreleased<Wrecker>());
    parent->addChild(Node::create());
    scene()->addChild(parent);
    scene()->removeChild(parent);
    // The pool has kept its references to these nodes since they were made. This frame drops them,
    // so a reference released once too often would show up here.
    advance(1);
    SUCCEED();  // no use-after-free under the sanitizers
}
