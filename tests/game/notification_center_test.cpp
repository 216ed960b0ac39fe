#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/PZNotificationCenter.h"

namespace {

class NotificationCenterTest : public ::testing::Test {
  protected:
    void TearDown() override { PZNotificationCenter::purgeNotification(); }
    PZNotificationCenter* center() { return PZNotificationCenter::getInstance(); }
    int a = 0, b = 0, c = 0;  // distinct targets
    std::vector<std::string> calls;
    PZNotificationCenter::Callback record(const std::string& what) {
        return [this, what](void*) { calls.push_back(what); };
    }
};

TEST_F(NotificationCenterTest, NewestObserverIsCalledFirst) {
    center()->addNotification(&a, record("first"), "n");
    center()->addNotification(&b, record("second"), "n");
    center()->addNotification(&c, record("third"), "n");
    center()->addNotification(&a, record("other name"), "m");
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(NotificationCenterTest, DuplicateRegistrationKeepsTheFirstCallback) {
    center()->addNotification(&a, record("old"), "n");
    center()->addNotification(&a, record("new"), "n");
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"old"}));
    EXPECT_EQ(center()->size(), 1u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringPostWaitsForTheNextPost) {
    center()->addNotification(
        &a,
        [this](void*) {
            calls.push_back("a");
            center()->addNotification(&b, record("b"), "n");
        },
        "n");
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringPostIsNotCalled) {
    // c is called first (newest) and removes b, whose target is then gone.
    center()->addNotification(&a, record("a"), "n");
    center()->addNotification(&b, record("b"), "n");
    center()->addNotification(
        &c,
        [this](void*) {
            calls.push_back("c");
            center()->removeNotification(&b);
        },
        "n");
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a"}));
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfAndPurgeDuringPost) {
    center()->addNotification(&a, record("a"), "n");
    center()->addNotification(
        &b,
        [this](void*) {
            calls.push_back("b");
            center()->removeNotification(&b, "n");
            PZNotificationCenter::purgeNotification();
        },
        "n");
    center()->postNotification("n");
    // The purge drops a before its turn; the next centre is empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(center()->size(), 0u);
}

TEST_F(NotificationCenterTest, RemovalFormsKeepTheOrderOfTheRest) {
    center()->addNotification(&a, record("a1"), "n");
    center()->addNotification(&b, record("b1"), "n");
    center()->addNotification(&a, record("a2"), "m");
    center()->addNotification(&c, record("c1"), "n");
    center()->addNotification(&b, record("b2"), "m");

    center()->removeNotification(&a);
    center()->postNotification("n");
    center()->postNotification("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"c1", "b1", "b2"}));

    calls.clear();
    center()->removeNotification(&b, "n");
    center()->postNotification("n");
    center()->postNotification("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"c1", "b2"}));

    calls.clear();
    center()->removeNotification("m");
    center()->removeNotification(&a, "never");  // not registered: nothing happens
    center()->postNotification("m");
    center()->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"c1"}));
}

TEST_F(NotificationCenterTest, PayloadIsPassedThroughAndMayBeWritten) {
    // "get_gamedata_level": the poster reads what the observer wrote; 0 with nobody.
    int level = 0;
    center()->postNotification("get_gamedata_level", &level);
    EXPECT_EQ(level, 0);
    center()->addNotification(
        &a, [](void* p) { *static_cast<int*>(p) = 7; }, "get_gamedata_level");
    center()->postNotification("get_gamedata_level", &level);
    EXPECT_EQ(level, 7);

    std::vector<void*> seen;
    center()->addNotification(
        &a, [&](void* p) { seen.push_back(p); }, "null");
    center()->addNotification(
        &b, [&](void* p) { seen.push_back(p); }, "null");
    center()->postNotification("null");
    EXPECT_EQ(seen, (std::vector<void*>{nullptr, nullptr}));
}

TEST_F(NotificationCenterTest, PurgeGivesAFreshEmptyCentre) {
    center()->addNotification(&a, record("a"), "n");
    PZNotificationCenter::purgeNotification();
    center()->postNotification("n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(center()->size(), 0u);
}

}  // namespace
