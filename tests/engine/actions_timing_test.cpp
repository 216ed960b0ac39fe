/*
 * Runs actions on scene nodes in frames of chosen length and checks the node's state and its count
 * of running actions after them. A test creates an action, hands it to a node with runAction, lets
 * time pass with advance, which steps a sixtieth of a second unless told otherwise, and then reads
 * the node. Two rules recur: an action ends exactly on its target however far a frame overshoots,
 * and time left over goes to whatever comes next. The curve test needs no scene and calls the
 * easing functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Adds one shared node to the engine fixture, for tests that need just a single target.
class ActionsTest : public EngineFixture {
  protected:
    // Makes the node on the first call and returns the same one afterwards. It joins the scene at
    // once, because the scene is what keeps it alive after the autorelease pool lets go. The
    // pointer kept here owns nothing, so it must not be used once the node has left the scene.
    Node* node() {
        if (!m_node) {
            m_node = Node::create();
            scene()->addChild(m_node);
        }
        return m_node;
    }
    Node* m_node = nullptr;
};

// Records every progress it is given.
class ProgressProbe : public ActionInterval {
  public:
    // The log belongs to the caller and has to outlive the action. It is set right after creation
    // because update writes to it without a null check.
    static ProgressProbe* create(float duration, std::vector<float>* log) {
        auto* p = createAutoreleased<ProgressProbe>(duration);
        if (p) p->m_log = log;
        return p;
    }
    bool init(float duration) { return initWithDuration(duration); }
    void update(float progress) override { m_log->push_back(progress); }
    // A clone writes to the same log as its source.
    ProgressProbe* clone() const override { return create(m_duration, m_log); }

  private:
    std::vector<float>* m_log = nullptr;
};

}  // namespace

TEST(Eases, CurvesAtChosenPoints) {
    struct Case {
        const char* name;
        float (*curve)(float);
        float t, expected;
    };
    // The values can be worked out by hand. backOut mirrors backIn, so 1 + 0.0876975 = 1.0876975;
    // sineOut at one half is the sine of 45 degrees, 0.7071068, and sineIn is 1 minus that;
    // quadInOut at a quarter is 2 * 0.25 * 0.25 = 0.125; exponentialOut at 0.1 is 1 - 1/2.
    const Case cases[] = {
        {"backIn", ease::backIn, 0.0f, 0.0f},
        {"backIn", ease::backIn, 0.5f, -0.0876975f},  // dips below 0 before leaving
        {"backIn", ease::backIn, 1.0f, 1.0f},
        {"backOut", ease::backOut, 0.5f, 1.0876975f},  // overshoots past 1
        {"backOut", ease::backOut, 1.0f, 1.0f},
        {"backInOut", ease::backInOut, 0.25f, -0.0996818f},
        {"backInOut", ease::backInOut, 0.5f, 0.5f},
        {"backInOut", ease::backInOut, 0.75f, 1.0996818f},
        {"sineInOut", ease::sineInOut, 0.5f, 0.5f},
        {"sineIn", ease::sineIn, 0.5f, 0.2928932f},
        {"sineOut", ease::sineOut, 0.5f, 0.7071068f},
        {"quadInOut", ease::quadInOut, 0.25f, 0.125f},
        {"bounceOut", ease::bounceOut, 1.0f, 1.0f},
        {"exponentialOut", ease::exponentialOut, 0.1f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    EXPECT_NEAR(ease::powerIn(0.5f, 2), 0.25f, 1e-6f);
    // powerOut takes the root: 0.25 to the power 1/2 is 0.5. Mirroring powerIn would give 0.4375
    // instead.
    EXPECT_NEAR(ease::powerOut(0.25f, 2), 0.5f, 1e-6f);
    EXPECT_NEAR(ease::powerInOut(0.25f, 2), 0.125f, 1e-6f);
    EXPECT_NEAR(ease::elasticOut(0.0f, 0.3f), 0.0f, 1e-6f);
    EXPECT_NEAR(ease::elasticOut(1.0f, 0.3f), 1.0f, 1e-6f);
    // A tenth of the way in, the elastic curve has already swung past its end value.
    EXPECT_GT(ease::elasticOut(0.1f, 0.3f), 1.0f);
}

TEST_F(ActionsTest, IntervalActionEndsExactlyAtOneWhenTimeRunsOver) {
    std::vector<float> progress;
    node()->runAction(ProgressProbe::create(0.25f, &progress));
    advance(3, 0.1f);
    // 0.1 / 0.25 = 0.4, then 0.8, then 1.2 held at 1. There is no opening call with 0, and the
    // finished action is gone in that same frame.
    EXPECT_EQ(progress, (std::vector<float>{0.4f, 0.8f, 1.0f}));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SixtyFramesMakeOneSecond) {
    node()->runAction(MoveBy::create(1.0f, Vec2(120, -60)));
    // One frame short of a second must leave the action running, and the sixtieth must end it.
    // Rounding in the sum of sixty small steps may not push the end into a later frame.
    advance(59);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    advance(1);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node()->getPosition(), Vec2(120, -60));
}

TEST_F(ActionsTest, ZeroDurationActionsCompleteInTheirFirstFrame) {
    int calls = 0;
    node()->runAction(
        Sequence::create(MoveTo::create(0, Vec2(5, 5)), CallFunc::create([&] { ++calls; })));
    node()->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    advance(1);
    // One call from the sequence and three from the repeat, all in a single frame. A duration of
    // zero must not lead to a division by zero.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node()->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node()->runAction(
        Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))));
    advance(1, 0.3f);  // the first move ends and 0.05 s of the second has passed
    EXPECT_NEAR(node()->getPositionX(), 100, 1e-3f);
    // 0.05 of 0.5 seconds is a tenth of the second move, so 10 of its 100. The next 0.45 completes
    // it exactly.
    EXPECT_NEAR(node()->getPositionY(), 10, 1e-3f);
    advance(1, 0.45f);
    EXPECT_EQ(node()->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, OneLongFrameRunsAWholeSequence) {
    std::string order;
    node()->runAction(
        Sequence::create(CallFunc::create([&] { order += 'a'; }), DelayTime::create(0.1f),
                         CallFunc::create([&] { order += 'b'; }), DelayTime::create(0.1f),
                         CallFunc::create([&] { order += 'c'; }), nullptr));
    advance(1, 0.05f);
    EXPECT_EQ(order, "a");
    // Far longer than the 0.15 seconds still to wait, so b and c both run in this frame, once each
    // and in order.
    advance(1, 1.0f);
    EXPECT_EQ(order, "abc");
}

TEST_F(ActionsTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    node()->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(50, 0)),
                                    JumpBy::create(1.0f, Vec2(0, 0), 40, 1),
                                    FadeOut::create(0.25f)));
    // At 0.75 seconds the move and the fade are over and hold their ends. The hop is at 4 * 40 *
    // 0.75 * 0.25 = 30. The spawn counts as one action and runs on for its longest part.
    advance(3, 0.25f);
    EXPECT_NEAR(node()->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node()->getPositionY(), 30, 1e-3f);  // three quarters into one hop of 40
    EXPECT_EQ(node()->getOpacity(), 0);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    advance(1, 0.25f);
    EXPECT_EQ(node()->getPosition(), Vec2(50, 0));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCarryTime) {
    Node* a = node();
    a->runAction(Repeat::create(MoveBy::create(0.2f, Vec2(10, 0)), 3));
    Node* b = Node::create();
    scene()->addChild(b);
    b->runAction(RepeatForever::create(MoveBy::create(0.2f, Vec2(0, 10))));
    // 0.5 / 0.2 is two and a half rounds, so 25. After a full second the first node stops at three
    // rounds, 30, while the endless one has done five, 50. If rounds did not pass on their
    // leftover time, one long frame could finish just one.
    advance(1, 0.5f);
    EXPECT_NEAR(a->getPositionX(), 25, 1e-3f);
    EXPECT_NEAR(b->getPositionY(), 25, 1e-3f);
    advance(1, 0.5f);
    EXPECT_NEAR(a->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(b->getPositionY(), 50, 1e-3f);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, EasedMoveOvershootsAndLandsExactly) {
    node()->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(100, 0))));
    advance(1, 0.5f);
    EXPECT_NEAR(node()->getPositionX(), 108.76975f, 1e-3f);
    advance(1, 0.5f);
    // Compared without a tolerance: after the overshoot to 108.76975 the node must land on 100
    // itself.
    EXPECT_EQ(node()->getPositionX(), 100);
}

TEST_F(ActionsTest, PropertyActionsReachTheirEnds) {
    Node* n = node();
    n->setScale(2);
    n->setRotation(350);
    n->runAction(Spawn::create(ScaleBy::create(0.5f, 1.5f), RotateTo::create(0.5f, 10),
                               FadeTo::create(0.5f, 100), TintTo::create(0.5f, 10, 20, 30),
                               nullptr));
    // Halfway. The scale goes from 2 to 2 * 1.5 = 3, so it is 2.5 now. The turn from 350 to 10 is
    // 20 degrees forward, so it stands at 360.
    advance(1, 0.25f);
    EXPECT_NEAR(n->getScale(), 2.5f, 1e-4f);
    EXPECT_NEAR(n->getRotation(), 360, 1e-3f);  // the short way round, through 0
    advance(1, 0.25f);
    EXPECT_NEAR(n->getScale(), 3.0f, 1e-4f);
    // The remainder is compared because the turn passes a full circle: 370 and 10 are the same
    // angle.
    EXPECT_NEAR(std::fmod(n->getRotation(), 360.0f), 10, 1e-3f);
    EXPECT_EQ(n->getOpacity(), 100);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
}

TEST_F(ActionsTest, MovesAddUpWhenRunTogether) {
    node()->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node()->runAction(MoveBy::create(1.0f, Vec2(0, 50)));
    // Each move adds its own share to the position. If each set the position from its own starting
    // point, the later one would wipe out the earlier.
    advance(2, 0.5f);
    EXPECT_EQ(node()->getPosition(), Vec2(100, 50));
}

TEST_F(ActionsTest, BlinkShowsAndHidesThenRestores) {
    Node* n = node();
    // Two blinks in one second give 0.5 seconds each, hidden for the first half and shown for the
    // second. The samples at 0.2, 0.4, 0.6 and 0.8 seconds therefore alternate.
    n->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        advance(1, 0.2f);
        seen.push_back(n->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    n->stopAllActions();
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, ShowHideAndRemoveSelf) {
    Node* n = node();
    // Hide runs at 0, Show at 0.1 and RemoveSelf at 0.2 seconds; the frames below end at 0.05,
    // 0.15 and 0.25. The last callback must not run, as the sequence ends with its node.
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                  DelayTime::create(0.1f), RemoveSelf::create(),
                                  CallFunc::create([] { FAIL() << "runs after its node went"; })));
    advance(1, 0.05f);
    EXPECT_FALSE(n->isVisible());
    advance(1, 0.1f);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getParent(), scene());
    advance(1, 0.1f);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // Two more frames would bring out an action that still ran after the removal. The node itself
    // is not touched again, as it may be gone.
    advance(2);
}

TEST_F(ActionsTest, StoppingEarlyCallsStop) {
    // Moves its target away from where it began and puts it back when stopped, so a skipped stop
    // call shows in the position.
    struct Shaker : ActionInterval {
        bool init(float d) { return initWithDuration(d); }
        Vec2 start;
        void startWithTarget(Node* t) override {
            ActionInterval::startWithTarget(t);
            start = t->getPosition();
        }
        void update(float p) override { m_target->setPosition(start + Vec2(8 * p, -8 * p)); }
        void stop() override {
            // Restores the position before the base class's stop, while the target is still at
            // hand. The check covers a stop without a target.
            if (m_target) m_target->setPosition(start);
            ActionInterval::stop();
        }
        Shaker* clone() const override { return createAutoreleased<Shaker>(m_duration); }
    };
    Node* n = node();
    n->setPosition(10, 10);
    Action* shake = n->runAction(createAutoreleased<Shaker>(1.0f));
    shake->setTag(7);
    // Ten frames are a sixth of a second, so the node is off by about 1.3 each way when the stop
    // comes.
    advance(10);
    EXPECT_NE(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getActionByTag(7), shake);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getActionByTag(7), nullptr);
}

TEST_F(ActionsTest, CloneAndReverse) {
    Node* n = node();
    auto* move =
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 20)));
    auto* back = move->reverse();
    ASSERT_NE(back, nullptr);
    // The clone runs forward for one second and the reversed sequence undoes it in the next, so
    // the node returns to its start.
    n->runAction(Sequence::create(move->clone(), back));
    advance(1, 2.0f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    // A move to a fixed point does not know where it will start, so it has no reverse and answers
    // null.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_NE(FadeIn::create(1)->reverse(), nullptr);
    // Reversing an eased action swaps the curve for its counterpart, in to out, while a clone
    // keeps its type.
    auto* eased = EaseBackIn::create(ScaleBy::create(1, 2));
    EXPECT_NE(dynamic_cast<EaseBackOut*>(eased->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(eased->clone()), nullptr);
}

TEST_F(ActionsTest, ActionsStartedFromACallbackRunFromTheNextFrame) {
    Node* n = node();
    n->runAction(CallFunc::create([n] { n->runAction(MoveBy::create(0.1f, Vec2(10, 0))); }));
    advance(1, 0.05f);
    // The callback has run, but the action it started gets no time in this frame. The next frame
    // brings it halfway, to 5.
    EXPECT_EQ(n->getPositionX(), 0);
    advance(1, 0.05f);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-3f);
}

TEST_F(ActionsTest, CallbackThatRemovesItsNodeMidFrame) {
    // The node's only owner drops it from inside one of its actions.
    Node* n = Node::create();
    scene()->addChild(n);
    advance(1);  // the pool lets go; the scene is the only owner now
    int after = 0;
    n->runAction(CallFunc::create([n] { n->removeFromParent(); }));
    // A separate action on the same node, queued behind the one that removes it. It must be
    // dropped even though its turn was in the same frame.
    n->runAction(CallFunc::create([&after] { ++after; }));
    advance(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, PausedWithTheirNode) {
    Node* n = node();
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    advance(30);
    n->pause();
    // Half a second passes while paused and is not made up after resume, so the move still needs
    // its own remaining 30 frames.
    advance(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3f);
    n->resume();
    advance(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3f);
}

TEST_F(ActionsTest, MoreEndsAreExact) {
    Node* n = node();
    n->runAction(Spawn::create(JumpTo::create(0.3f, Vec2(30, 40), 25, 3),
                               RotateBy::create(0.3f, -90), ScaleTo::create(0.3f, 0.5f, 2.0f),
                               EaseElasticOut::create(FadeTo::create(0.3f, 7)),
                               EaseIn::create(TintTo::create(0.3f, Color3B(1, 2, 3)), 3), nullptr));
    advance(1, 0.1f);
    // One of the three hops has just landed, so the height comes from the climb towards 40, about
    // 13.
    EXPECT_GT(n->getPositionY(), 0);
    // Brings the total to 0.35 seconds, past the 0.3 of the actions, yet each property below must
    // hit its target without a tolerance.
    advance(1, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(30, 40));
    EXPECT_EQ(n->getRotation(), -90);
    EXPECT_EQ(n->getScaleX(), 0.5f);
    EXPECT_EQ(n->getScaleY(), 2.0f);
    EXPECT_EQ(n->getOpacity(), 7);
    EXPECT_EQ(n->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    // An action without duration uses up no time, so repeating it until the frame's time is spent
    // would never end. One round per frame is the rule: five frames, five calls.
    node()->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    advance(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionsTest, ActionsOnAnotherNodeAndRunningTwiceIsRefused) {
    auto* move = MoveBy::create(1, Vec2(10, 0));
    Node* other = Node::create();
    scene()->addChild(other);
    node()->runAction(move);
    // Refused with a log line, and the first node keeps the action. The clone below is an action
    // of its own and may run elsewhere at the same time.
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(logContains("one node at a time"));
    other->runAction(move->clone());
    advance(1, 1.0f);
    EXPECT_EQ(node()->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 10);
}
