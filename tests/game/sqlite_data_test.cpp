/*
 * Checks the key and value store the game saves through: how values become text, how text is read
 * back, and what happens when the host is absent or refuses a write. The fixture installs a fake
 * store, then gives PZSQLiteData its names; the first getInstance() opens the store and Release()
 * closes it. Tests look through db() for what the game would read and into the fake for what was
 * really stored. The two can differ while writes are waiting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/frame/PZNotifications.h"
#include "game/host/HostRegistry.h"
#include "game/state/PZSQLiteData.h"
#include "support/FakeLocalStorage.h"

namespace {

class SQLiteDataTest : public ::testing::Test {
  protected:
    // Init only passes the names on. No instance exists and nothing is opened until a test calls
    // db().
    void SetUp() override {
        storage.install();
        PZSQLiteData::Init("folder/Common/common.conf", "CommonData");
    }
    // Release comes first because it can still write waiting changes, which needs the fake
    // installed. It must also accept being called twice, since some tests release on their own.
    void TearDown() override {
        PZSQLiteData::Release();
        storage.uninstall();
    }
    PZSQLiteData* db() { return PZSQLiteData::getInstance(); }
    FakeLocalStorage storage;
};

TEST_F(SQLiteDataTest, OpensWithTheGivenNamesAndClosesOnRelease) {
    EXPECT_EQ(PZSQLiteData::Instance(), nullptr);
    db();
    EXPECT_TRUE(storage.isOpen());
    EXPECT_EQ(storage.dbPath(), "folder/Common/common.conf");
    EXPECT_EQ(storage.tableName(), "CommonData");
    EXPECT_NE(PZSQLiteData::Instance(), nullptr);
    PZSQLiteData::Release();
    EXPECT_FALSE(storage.isOpen());
    EXPECT_EQ(PZSQLiteData::Instance(), nullptr);
}

TEST_F(SQLiteDataTest, WritesTheTextEncodings) {
    db()->set("b1", true);
    db()->set("b0", false);
    db()->set("i", -12);
    // Five billion does not fit in 32 bits, so this fails if the value passes through an int on
    // the way in or out.
    db()->set("l", int64_t(5000000000));
    db()->set("f", 0.5f);
    // A string literal converts to bool more readily than to std::string, so this also checks that
    // the literal is stored as text and not as "true".
    db()->set("s", "hello");
    EXPECT_EQ(storage.value("b1"), "true");
    EXPECT_EQ(storage.value("b0"), "false");
    EXPECT_EQ(storage.value("i"), "-12");
    EXPECT_EQ(storage.value("l"), "5000000000");
    EXPECT_EQ(storage.value("f"), "0.500000");
    EXPECT_EQ(storage.value("s"), "hello");
    EXPECT_FLOAT_EQ(db()->get("f", 9.0f), 0.5f);
    EXPECT_EQ(db()->get("l", int64_t(0)), 5000000000);
}

TEST_F(SQLiteDataTest, ReadsBoolsByTheirText) {
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    // Exactly "0" and "false" read as false, other non-empty text reads as true, and empty text
    // gives the default. Apart from "False" and the empty rows, the default is the opposite of the
    // expected result, so a fallback to it would be noticed.
    const Case cases[] = {
        {"0", true, false},    {"false", true, false}, {"1", false, true},  {"true", false, true},
        {"False", true, true}, {"FALSE", false, true}, {"no", false, true}, {"00", false, true},
        {"", true, true},      {"", false, false},
    };
    for (const Case& c : cases) {
        storage.values()["k"] = c.text;
        EXPECT_EQ(db()->get("k", c.defaultValue), c.expected) << "'" << c.text << "'";
    }
    storage.values().erase("k");
    EXPECT_TRUE(db()->get("k", true));
}

TEST_F(SQLiteDataTest, ReadsIntegersFromLeadingDigits) {
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that is not part of a whole number, so "3.9" gives 3.
    // Text without digits gives 0, not the default of 555, and values too large for an int are
    // held at its limits.
    const Case cases[] = {
        {"42", 42},
        {"  7", 7},
        {"-3", -3},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"3.9", 3},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        storage.values()["k"] = c.text;
        EXPECT_EQ(db()->get("k", 555), c.expected) << "'" << c.text << "'";
    }
}

TEST_F(SQLiteDataTest, EmptyAndMissingValuesGiveTheDefault) {
    db()->set("s", "");
    // An empty string counts as missing whatever type is asked for, so a stored "" cannot be told
    // from a key that was never set.
    EXPECT_EQ(db()->get("s", std::string("dflt")), "dflt");
    EXPECT_EQ(db()->get("s", 9), 9);
    EXPECT_FLOAT_EQ(db()->get("s", 1.5f), 1.5f);
    EXPECT_EQ(db()->get("missing", int64_t(-4)), -4);
    EXPECT_EQ(db()->get("missing", "text"), "text");
}

TEST_F(SQLiteDataTest, RemoveAndClear) {
    db()->set("a", 1);
    db()->set("b", 2);
    db()->remove("never-there");
    // Removing an unknown key leaves both entries in place.
    EXPECT_EQ(storage.values().size(), 2u);
    db()->remove("a");
    EXPECT_FALSE(storage.has("a"));
    db()->clear();
    EXPECT_TRUE(storage.values().empty());
}

// With no host at all, values are not held in memory: reading gives 3, not the 5 just set. This
// differs from a host that refuses, where the run keeps what it wrote.
TEST_F(SQLiteDataTest, WithoutAHostSetsAreLostAndGetsAnswerDefaults) {
    storage.uninstall();
    db()->set("a", 5);
    db()->set("b", "x");
    EXPECT_EQ(db()->get("a", 3), 3);
    EXPECT_EQ(db()->get("b", "d"), "d");
    EXPECT_TRUE(db()->get("c", true));
    db()->remove("a");
    db()->clear();
    PZSQLiteData::Release();
    EXPECT_TRUE(storage.values().empty());
}

}  // namespace

// A host that refuses writes: the values are kept, read back, tried again, and
// reach the store once it takes them; the first refusal is announced once.
TEST_F(SQLiteDataTest, RefusedWritesAreKeptAndTriedAgain) {
    int troubles = 0, recoveries = 0;
    // Its address is the identity under which both callbacks are registered and later removed; its
    // value is not used.
    int observer = 0;
    PZNotificationCenter* center = PZNotificationCenter::getInstance();
    center->observe(&observer, Notify::SaveTrouble, [&] { ++troubles; });
    center->observe(&observer, Notify::SaveRecovered, [&] { ++recoveries; });
    db()->set("kept", 1);
    storage.setRefusing(true);
    db()->set("gold", 120);
    db()->set("name", "Biscuit");
    // The removal is refused as well and has to wait like a write. Until it succeeds, reading
    // gives the default 7 although the store still holds "1".
    db()->remove("kept");
    EXPECT_TRUE(db()->hasUnsavedChanges());
    EXPECT_EQ(troubles, 1);
    EXPECT_EQ(db()->get("gold", 0), 120) << "this run still reads what it wrote";
    EXPECT_EQ(db()->get("name", ""), "Biscuit");
    EXPECT_EQ(db()->get("kept", 7), 7);
    EXPECT_EQ(storage.value("kept"), "1") << "nothing reached the store";
    EXPECT_FALSE(db()->retryUnsaved()) << "still refused";
    // Replaces the waiting 120, so the successful retry must store the newest value.
    db()->set("gold", 130);
    storage.setRefusing(false);
    EXPECT_TRUE(db()->retryUnsaved());
    EXPECT_FALSE(db()->hasUnsavedChanges());
    EXPECT_EQ(storage.value("gold"), "130");
    EXPECT_EQ(storage.value("name"), "Biscuit");
    EXPECT_FALSE(storage.has("kept"));
    EXPECT_EQ(recoveries, 1);
    // A second trouble in the same run is not announced again.
    storage.setRefusing(true);
    // Reaches the store without a call to retryUnsaved: Release below has to write it.
    db()->set("gold", 140);
    EXPECT_EQ(troubles, 1);
    // The store's shutdown tries once more.
    storage.setRefusing(false);
    PZSQLiteData::Release();
    EXPECT_EQ(storage.value("gold"), "140");
    // The callbacks refer to counters local to this test, so they must be removed before it
    // returns.
    center->removeNotification(&observer);
}

// A waiting clear must be carried out before the write that followed it. In the other order the
// clear would also wipe the new "b", whose value 3 has to survive while "a" disappears.
TEST_F(SQLiteDataTest, ARefusedClearComesBeforeLaterWrites) {
    db()->set("a", 1);
    db()->set("b", 2);
    storage.setRefusing(true);
    db()->clear();
    db()->set("b", 3);
    EXPECT_EQ(db()->get("a", 0), 0);
    EXPECT_EQ(db()->get("b", 0), 3);
    storage.setRefusing(false);
    EXPECT_TRUE(db()->retryUnsaved());
    EXPECT_FALSE(storage.has("a"));
    EXPECT_EQ(storage.value("b"), "3");
}
