/*
 * Sends touches, keys and custom events into the director's event dispatcher and checks which
 * listeners hear them and in what order. A typical touch test hangs listeners on scene nodes,
 * feeds input through the fixture's helpers and compares the whole journal, so a missing, extra or
 * misplaced call fails alike. The answer to the began call decides the rest: claiming brings the
 * later moves and the end or cancel, declining brings nothing more, and a claim that swallows also
 * hides the touch from listeners below. Scene-graph listeners hear in the reverse of drawing
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class InputTest : public EngineFixture {
  protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener on `node` that writes "<name>:<phase>" into the journal and claims when told.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                       bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the callbacks run after this call has
        // returned. The touch position is not looked at, so such a listener hears a touch
        // anywhere, whatever the size of its node.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) {
            journal.push_back(name + ":cancelled");
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 100));
        parent->addChild(n, z);
        return n;
    }

    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(InputTest, TopmostInDrawOrderHearsFirst) {
    Node* back = child(scene(), 0);
    Node* front = child(scene(), 5);
    Node* frontChildBehind = child(front, -1);  // drawn before `front` itself
    Node* middle = child(scene(), 0);           // same z as `back`, added later: drawn after it
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(frontChildBehind, "frontChildBehind", false, false);
    listen(middle, "middle", false, false);
    tap(Vec2(10, 10));
    // Drawing goes back, middle, frontChildBehind, front, and hearing runs the other way. Nobody
    // claims, so the tap leaves no "ended" entries.
    EXPECT_EQ(journal,
              (Journal{"front:began", "frontChildBehind:began", "middle:began", "back:began"}));
}

TEST_F(InputTest, SwallowingClaimKeepsTheTouchFromListenersBelow) {
    Node* low = child(scene(), 0);
    Node* high = child(scene(), 1);
    // Both would claim; only the order and the swallowing flag keep "low" from even its began
    // call.
    listen(low, "low", true, false);
    listen(high, "high", true, true);
    drag(Vec2(1, 1), Vec2(5, 5), 1);
    EXPECT_EQ(journal, (Journal{"high:began", "high:moved", "high:ended"}));
}

TEST_F(InputTest, NonSwallowingClaimsShareTheTouchAndOnlyClaimantsHearTheRest) {
    Node* a = child(scene(), 0);
    Node* b = child(scene(), 1);
    Node* c = child(scene(), 2);
    listen(a, "a", true, false);
    // Declining costs b its later calls but does not stop the touch on its way down to a.
    listen(b, "b", false, false);  // declines
    listen(c, "c", true, false);
    drag(Vec2(1, 1), Vec2(5, 5), 1);
    EXPECT_EQ(journal, (Journal{"c:began", "b:began", "a:began", "c:moved", "a:moved", "c:ended",
                                "a:ended"}));
}

TEST_F(InputTest, InvisiblePausedAndDetachedNodesDoNotHear) {
    Node* hiddenParent = child(scene());
    Node* underHidden = child(hiddenParent);
    hiddenParent->setVisible(false);
    Node* paused = child(scene());
    paused->pause();
    RefPtr<Node> detached(Node::create());
    Node* live = child(scene());
    listen(underHidden, "underHidden", true, true);
    listen(paused, "paused", true, true);
    listen(detached.get(), "detached", true, true);
    listen(live, "live", true, true);
    tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"live:began", "live:ended"}));
    journal.clear();
    hiddenParent->setVisible(true);
    paused->resume();
    // live was added last and would swallow the touch first, so it is hidden to let the two
    // restored branches compete. paused lies above underHidden and swallows, which leaves one
    // entry.
    live->setVisible(false);
    touchDown(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"paused:began"}));  // drawn after hiddenParent's child
}

TEST_F(InputTest, CancelGoesToClaimantsAndEndsTheTouch) {
    Node* n = child(scene());
    listen(n, "n", true, true);
    touchDown(Vec2(1, 1));
    touchCancel(Vec2(2, 2));
    touchMove(Vec2(3, 3));  // no touch 0 any more: nobody hears it
    touchUp(Vec2(3, 3));
    EXPECT_EQ(journal, (Journal{"n:began", "n:cancelled"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(InputTest, SceneChangeCancelsTouchesInProgress) {
    Node* n = child(scene());
    listen(n, "n", true, true);
    touchDown(Vec2(1, 1));
    director()->replaceScene(Scene::create());
    // The cancel must reach the listener before the old scene's nodes give up theirs. A node
    // removed on its own, as in a later test, gets no cancel at all.
    advance(1);
    EXPECT_EQ(journal, (Journal{"n:began", "n:cancelled"}));
}

TEST_F(InputTest, TouchCarriesStartPreviousAndCurrentLocations) {
    Node* n = child(scene());
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten on each move, so the final comparison sees only the second: the start stays
        // (1, 1), the previous location is the first move's (2, 2) and the current one is (4, 5).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
        EXPECT_EQ(t->getId(), 3);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    touchDown(Vec2(1, 1), 3);
    touchMove(Vec2(2, 2), 3);
    touchMove(Vec2(4, 5), 3);
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(1, 1), Vec2(2, 2), Vec2(4, 5)}));
}

TEST_F(InputTest, ListenersAddedOrRemovedDuringDispatch) {
    Node* low = child(scene(), 0);
    Node* high = child(scene(), 1);
    EventListenerTouchOneByOne* lowListener = listen(low, "low", true, false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("high:began");
        // low is next in line and must fall silent at once, within the same dispatch. The "added"
        // listener must not hear the began call under way, even though it hangs on the same node.
        dispatcher()->removeEventListener(lowListener);
        listen(high, "added", true, false);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, high);
    touchDown(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"high:began"}));
    touchUp(Vec2(1, 1));
    journal.clear();
    // Left in place, l would run again on the next tap, removing lowListener a second time and
    // adding yet another listener.
    dispatcher()->removeEventListener(l);
    tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"added:began", "added:ended"}));
}

TEST_F(InputTest, ANodeRemovedWhileItHoldsATouch) {
    Node* n = child(scene());
    listen(n, "n", true, true);
    touchDown(Vec2(1, 1));
    n->removeFromParent();  // cleanup drops its listeners
    touchUp(Vec2(1, 1));
    advance(1);
    // The removed node hears neither an end nor a cancel; its open touch must not keep the
    // listener registered.
    EXPECT_EQ(journal, (Journal{"n:began"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(InputTest, FixedPrioritiesAroundTheSceneGraph) {
    Node* n = child(scene());
    listen(n, "graph", false, false);
    auto fixed = [&](int priority, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            journal.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    };
    // Negative priorities run before the scene graph and positive ones after it, lower numbers
    // first: -10, -1, graph, 10. Registering 10 first shows that the order of adding does not
    // decide.
    fixed(10, "after");
    fixed(-10, "first");
    fixed(-1, "second");
    tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"first", "second", "graph:began", "after"}));
}

TEST_F(InputTest, KeyboardReachesEveryListenerUntilStopped) {
    Node* a = child(scene(), 0);
    Node* b = child(scene(), 1);
    Journal keys;
    auto keyListener = [&](Node* node, const std::string& name, bool stop) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&keys, name, stop](KeyCode key, Event* e) {
            if (key == KeyCode::Back) keys.push_back(name);
            if (stop) e->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    keyListener(a, "a", false);
    keyListener(b, "b", false);
    pressKey(KeyCode::Back);
    EXPECT_EQ(keys, (Journal{"b", "a"}));
    keys.clear();
    Node* c = child(scene(), 2);
    keyListener(c, "c", true);
    // c lies on top and stops the event, so neither b nor a is told. Without a stop, a key goes on
    // to the listeners below, as the first press showed.
    pressKey(KeyCode::Back);
    EXPECT_EQ(keys, (Journal{"c"}));
}

TEST_F(InputTest, CustomEvents) {
    int seen = 0;
    void* payload = nullptr;
    EventListenerCustom* l =
        dispatcher()->addCustomEventListener("ENotify_Dialog_Tip", [&](EventCustom* e) {
            ++seen;
            payload = e->getUserData();
        });
    int value = 5;
    dispatcher()->dispatchCustomEvent("ENotify_Dialog_Tip", &value);
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(seen, 1);
    // The dispatcher hands on the caller's own pointer and the address must match; value therefore
    // has to live until the dispatch returns.
    EXPECT_EQ(payload, &value);
    dispatcher()->removeEventListener(l);
    dispatcher()->dispatchCustomEvent("ENotify_Dialog_Tip");
    EXPECT_EQ(seen, 1);
}

TEST_F(InputTest, LayerHandlers) {
    struct TapLayer : Layer {
        Journal* journal = nullptr;
        bool onTouchBegan(Touch* t, Event*) override {
            journal->push_back("began");
            // The return value is the claim: a touch outside the layer's box is recorded as began
            // but gets no end.
            return getBoundingBox().containsPoint(t->getLocation());
        }
        void onTouchEnded(Touch*, Event*) override { journal->push_back("ended"); }
        void onKeyReleased(KeyCode key, Event*) override {
            if (key == KeyCode::Back) journal->push_back("back");
        }
    };
    auto* layer = createAutoreleased<TapLayer>();
    layer->journal = &journal;
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    scene()->addChild(layer);
    tap(Vec2(320, 480));
    pressKey(KeyCode::Back);
    tap(Vec2(-5, 480));  // outside: not claimed, so no "ended"
    EXPECT_EQ(journal, (Journal{"began", "ended", "back", "began"}));
    layer->setTouchEnabled(false);
    tap(Vec2(320, 480));
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
    Node* left = child(scene(), 0);
    Node* right = child(scene(), 1);
    auto claimIf = [&](Node* node, const std::string& name, bool (*mine)(Vec2)) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, name, mine](Touch* t, Event*) {
            bool claim = mine(t->getLocation());
            if (claim) journal.push_back(name + ":began" + std::to_string(t->getId()));
            // Swallowing takes effect only with a claim. right lies on top and is asked first, yet
            // by declining x = 10 it lets that touch through to left.
            return claim;
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            journal.push_back(name + ":ended" + std::to_string(t->getId()));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    claimIf(left, "left", [](Vec2 p) { return p.x < 320; });
    claimIf(right, "right", [](Vec2 p) { return p.x >= 320; });
    touchDown(Vec2(10, 10), 1);
    touchDown(Vec2(600, 10), 2);
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 2u);
    touchUp(Vec2(600, 10), 2);
    touchUp(Vec2(10, 10), 1);
    EXPECT_EQ(journal, (Journal{"left:began1", "right:began2", "right:ended2", "left:ended1"}));
}

TEST_F(InputTest, ADownWithoutAnUpIsCancelledByTheNextDown) {
    Node* n = child(scene());
    listen(n, "n", true, true);
    touchDown(Vec2(1, 1));
    // Same touch id as the first down, so the old touch is cancelled before the new one begins and
    // each began stays paired with one ending.
    touchDown(Vec2(2, 2));  // the host lost the first "up"
    touchUp(Vec2(2, 2));
    EXPECT_EQ(journal, (Journal{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(InputTest, DisabledListenersAndDispatcher) {
    Node* n = child(scene());
    EventListenerTouchOneByOne* l = listen(n, "n", true, true);
    l->setEnabled(false);
    tap(Vec2(1, 1));
    l->setEnabled(true);
    dispatcher()->setEnabled(false);
    tap(Vec2(1, 1));
    dispatcher()->setEnabled(true);
    tap(Vec2(1, 1));
    // Three taps, one pair of entries: the first meets a disabled listener, the second a disabled
    // dispatcher, and only the third gets through.
    EXPECT_EQ(journal, (Journal{"n:began", "n:ended"}));
}

// Hiding a node silences its touch listeners, as an earlier test shows, but not its keys; pausing
// silences both.
TEST_F(InputTest, KeysReachHiddenScreensButNotPausedOnes) {
    Node* hidden = child(scene(), 0);
    hidden->setVisible(false);
    Node* paused = child(scene(), 1);
    paused->pause();
    Journal keys;
    for (auto [node, name] : {std::pair{hidden, "hidden"}, std::pair{paused, "paused"}}) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&keys, name = std::string(name)](KeyCode, Event*) {
            keys.push_back(name);
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    }
    pressKey(KeyCode::Back);
    EXPECT_EQ(keys, (Journal{"hidden"}));
}
