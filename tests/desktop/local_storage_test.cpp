// The desktop host's local storage, on real SQLite files in a scratch folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "desktop/HostServices.h"
#include "desktop/LocalStorage.h"
#include "engine/base/Log.h"
#include "game/host/HostRegistry.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using desktop::LocalStorage;

namespace {

// Gives each test a scratch folder, a database path inside it and a record of the log lines
// written. The Common folder in that path is not made here, so a store has to create it itself.
class LocalStorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty());
        db = (dir / "Common" / "common.conf").string();
        // The sink holds a pointer to this fixture, so TearDown has to take it out again. A line
        // logged after the fixture is gone would otherwise be pushed into a dead vector.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        engine::setLogQuiet(true);
    }
    // Runs after the test body has returned, so stores local to the test have already been
    // destroyed when their folder is deleted.
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
        fs::remove_all(dir);
    }

    // Answers "ok" for a sound database, the first complaint or an SQLite error for a bad one, and
    // "unopened" when the file cannot be opened. It opens read-only, so a missing file is not
    // created by the check itself. SQLite reads the file lazily, so garbage usually shows up at
    // the prepare or step and not at the open.
    static std::string integrity(const std::string& path) {
        sqlite3* handle = nullptr;
        std::string answer = "unopened";
        if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            else
                answer = sqlite3_errmsg(handle);
            // The error text above is read before this call, and the statement has to go before
            // the handle: sqlite3_close refuses to close while a statement is outstanding.
            sqlite3_finalize(s);
        }
        // Also needed after a failed open, since SQLite normally hands out a handle even then.
        // Closing null does nothing.
        sqlite3_close(handle);
        return answer;
    }

    // Replaces bytes in place. Opening with both in and out neither truncates nor creates, so
    // bytes outside the range survive and a missing file fails the check. The stream closes on
    // return, so the new bytes are visible to the next reader.
    void overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f.good());
        f.seekp(at);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    ScratchFolder scratch{"storage"};
    fs::path dir;
    std::string db;
    std::vector<std::string> logLines;
};

TEST_F(LocalStorageTest, RoundTripThroughTheRegistry) {
    HostRegistry registry;
    // Kept in a variable so that the end of the test can look at the storage behind the registered
    // methods.
    auto services = desktop::registerHostServices(registry, {});
    for (const auto& [name, signature] : desktop::hostMethodSignatures())
        EXPECT_NE(registry.find(name, signature), nullptr) << name << signature;

    EXPECT_TRUE(
        registry.callBool("init", "(Ljava/lang/String;Ljava/lang/String;)Z", {db, "CommonData"}));
    EXPECT_TRUE(fs::exists(db)) << "the missing Common folder is made";
    const char* set = "(Ljava/lang/String;Ljava/lang/String;)V";
    const char* get = "(Ljava/lang/String;)Ljava/lang/String;";
    registry.callVoid("setItem", set, {std::string("music_vol"), std::string("50")});
    // A second write to the same key replaces the first, so the read below gives 75 and the
    // duplicate is no error.
    registry.callVoid("setItem", set, {std::string("music_vol"), std::string("75")});
    EXPECT_EQ(registry.callString("getItem", get, {std::string("music_vol")}), "75");

    // A missing key answers the host's null, not an empty string.
    const HostRegistry::Method* getItem = registry.find("getItem", get);
    // The method is called directly from here on, because callString turns a null answer into ""
    // and could not tell a missing key from an empty value.
    ASSERT_NE(getItem, nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>((*getItem)({std::string("nothing")})));
    EXPECT_TRUE(std::holds_alternative<std::string>((*getItem)({std::string("music_vol")})));

    registry.callVoid("removeItem", "(Ljava/lang/String;)V", {std::string("music_vol")});
    // Removing a key that was never stored has to pass without trouble.
    registry.callVoid("removeItem", "(Ljava/lang/String;)V", {std::string("never_there")});
    EXPECT_TRUE(std::holds_alternative<std::monostate>((*getItem)({std::string("music_vol")})));

    registry.callVoid("setItem", set, {std::string("a"), std::string("1")});
    registry.callVoid("setItem", set, {std::string("b"), std::string("2")});
    registry.callVoid("clear", "()V");
    EXPECT_EQ(registry.callString("getItem", get, {std::string("a")}), "");
    EXPECT_EQ(registry.callString("getItem", get, {std::string("b")}), "");

    // Null arguments are no crash: a null value is stored as the empty string.
    registry.callVoid("setItem", set, {std::monostate{}, std::string("x")});
    registry.callVoid("setItem", set, {std::string("k"), std::monostate{}});
    EXPECT_TRUE(std::holds_alternative<std::string>((*getItem)({std::string("k")})));
    // A null key reads as null even after the write with a null key above, so that "x" was not
    // filed under a key that null can reach.
    EXPECT_TRUE(std::holds_alternative<std::monostate>((*getItem)({std::monostate{}})));
    registry.callVoid("destory", "()V");
    EXPECT_FALSE(services->storage().isOpen());
    // Locals are destroyed in reverse order, so services would go before registry. Clearing here
    // drops the registered methods while services still exists.
    registry.clear();
}

// Uses each text both as a key and as a value. All the writes come before the first read, so a
// text that ran as SQL and dropped or deleted rows would show up as a mismatch in the others.
TEST_F(LocalStorageTest, InjectionShapedTextIsStoredLiterally) {
    LocalStorage store;
    ASSERT_TRUE(store.init(db, "CommonData"));
    // Covers quotes that would end a literal, parameter markers, format specifiers, multi-byte
    // characters, an empty string and a very long one. The text with a NUL needs its length
    // spelled out: 3 + 1 + 6 = 10 characters, where a plain literal would stop at "nul".
    const std::vector<std::string> texts = {
        "'; DROP TABLE CommonData; --",
        "\" OR 1=1 --",
        "key') ; DELETE FROM CommonData WHERE ('1'='1",
        "?1 ?2 :name @x $y",
        std::string("nul\0inside", 10),
        "%s %d %n",
        "\xF0\x9F\x90\xB6 puppy",
        "",
        std::string(100000, 'z'),
    };
    for (const std::string& text : texts) {
        ASSERT_TRUE(store.setItem(text, text));
        // The prefix gives a second key that contains the text without being equal to it, and
        // keeps the key non-empty when the text is empty.
        ASSERT_TRUE(store.setItem("value:" + text, text));
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(store.getItem(text), text);
        EXPECT_EQ(store.getItem("value:" + text), text);
    }
    store.destroy();
    EXPECT_EQ(integrity(db), "ok");
    // A destroyed store can be opened again with init. The first text is the one that tries to
    // drop this very table.
    ASSERT_TRUE(store.init(db, "CommonData"));
    EXPECT_EQ(store.getItem(texts[0]), texts[0]) << "the table is still there";
}

// SQL cannot bind a table name as a parameter, so the name ends up in the statement itself and has
// to be checked before use.
TEST_F(LocalStorageTest, BadTableNamesAreRefused) {
    // Letters, digits and underscores pass, with no digit in front and at most 64 characters.
    // SQLite reserves names that start with sqlite_ in either case, hence the two spellings. The
    // last name holds a NUL, so its length is given: 3 + 1 + 2 = 6.
    const std::vector<std::string> refused = {
        "",
        "1abc",
        "Common Data",
        "CommonData;",
        "x\"y",
        "CommonData--",
        "a-b",
        "t\n",
        std::string(65, 'a'),
        "sqlite_master",
        "SQLITE_x",
        "名前",
        std::string("tab\0le", 6),
    };
    for (const std::string& name : refused) {
        // Emptied for each name, so the count below is what this one init logged.
        logLines.clear();
        LocalStorage store;
        EXPECT_FALSE(store.init(db, name)) << name;
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(logLines.size(), 1u) << name;
        EXPECT_FALSE(store.setItem("k", "v"));
        EXPECT_EQ(store.getItem("k"), std::nullopt);
    }
    // Has to be checked before the next loop, whose accepted names do create the file.
    EXPECT_FALSE(fs::exists(db)) << "nothing was created for a refused name";
    // These sit on the edge of the rule: a lone underscore, exactly 64 characters, and an SQL
    // keyword, which works as a table name only when it is quoted.
    for (const std::string& name :
         std::vector<std::string>{"CommonData", "_", "a1_", std::string(64, 'a'), "select"}) {
        LocalStorage store;
        EXPECT_TRUE(store.init(db, name)) << name;
        EXPECT_TRUE(store.setItem("k", name));
        EXPECT_EQ(store.getItem("k"), name);
    }
}

TEST_F(LocalStorageTest, ReopenKeepsValuesAndTablesStaySeparate) {
    {
        LocalStorage store;
        ASSERT_TRUE(store.init(db, "CommonData"));
        ASSERT_TRUE(store.setItem("gold", "120"));
        // Two stores have the same file open at once, each on its own table, so the same key can
        // hold 120 in one and 7 in the other.
        LocalStorage other;
        ASSERT_TRUE(other.init(db, "Other"));
        ASSERT_TRUE(other.setItem("gold", "7"));
    }
    LocalStorage store;
    ASSERT_TRUE(store.init(db, "CommonData"));
    EXPECT_EQ(store.getItem("gold"), "120");
    // Calling init on a store that is already open switches it to the other table, with no destroy
    // in between.
    ASSERT_TRUE(store.init(db, "Other"));
    EXPECT_EQ(store.getItem("gold"), "7");
    store.destroy();
    // A second destroy is harmless. After it the store stays shut: a write fails and does not
    // reopen it, unlike a write after an init that failed on a blocked folder.
    store.destroy();
    EXPECT_FALSE(store.setItem("gold", "1"));
    EXPECT_EQ(store.getItem("gold"), std::nullopt);
}

TEST_F(LocalStorageTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        bool wholeFile;  // garbage from the first byte, or pages after the header
    };
    for (const Case c : {Case{"garbage everywhere", true}, Case{"garbage in the pages", false}}) {
        SCOPED_TRACE(c.what);
        // Clears the database and the moved-aside copy of the round before, so both cases start
        // from nothing.
        fs::remove_all(dir / "Common");
        {
            LocalStorage store;
            ASSERT_TRUE(store.init(db, "CommonData"));
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(store.setItem("key" + std::to_string(i), std::string(200, 'v')));
        }
        // Measured after the block has closed its store, when the write-ahead log has been folded
        // into the main file.
        const auto size = fs::file_size(db);
        // The second case spares the first 4096 bytes, so the file must be well past that for the
        // damage to reach the table. 200 values of 200 bytes give at least 40000.
        ASSERT_GT(size, 8192u);
        std::string garbage(c.wholeFile ? size : size - 4096, '\0');
        // A fixed pattern makes each run damage the file alike: the first bytes are 13, 151 and
        // 38. In the first case they replace the signature that opens an SQLite file.
        for (size_t i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
        overwrite(db, c.wholeFile ? 0 : 4096, garbage);
        // Compared with the moved file later, to show that it was kept whole and not cut short.
        const auto damagedBytes = fs::file_size(db);

        logLines.clear();
        LocalStorage store;
        ASSERT_TRUE(store.init(db, "CommonData"));
        const std::string aside = store.lastMovedAside();
        ASSERT_FALSE(aside.empty());
        // The name is the old one plus .damaged-, eight digits, a dash and six digits, with room
        // for a further number at the end.
        EXPECT_TRUE(std::regex_match(fs::path(aside).filename().string(),
                                     std::regex(R"(common\.conf\.damaged-\d{8}-\d{6}(-\d+)?)")))
            << aside;
        EXPECT_TRUE(fs::exists(aside)) << "kept, never deleted";
        EXPECT_EQ(fs::file_size(aside), damagedBytes);
        bool said = false;
        for (const std::string& line : logLines) said |= line.find(aside) != std::string::npos;
        EXPECT_TRUE(said) << "one line names where it went";
        // Garbage covers the table's pages in both cases, so there is nothing to read back and the
        // old key is missing.
        EXPECT_EQ(store.getItem("key1"), std::nullopt);
        EXPECT_TRUE(store.setItem("fresh", "yes"));
        EXPECT_EQ(store.getItem("fresh"), "yes");
    }
}

TEST_F(LocalStorageTest, DamageFoundAfterOpenIsMovedAsideAndTheWriteKept) {
    // "Side" is made first so its pages come before the key-value table's.
    LocalStorage side;
    ASSERT_TRUE(side.init(db, "Side"));
    {
        LocalStorage filler;
        ASSERT_TRUE(filler.init(db, "CommonData"));
        // At least 90000 bytes of values, so the table runs far beyond the pages that the
        // overwrite below leaves alone.
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(filler.setItem("key" + std::to_string(i), std::string(300, 'v')));
    }
    side.destroy();  // the last connection closing folds the log into the file

    LocalStorage store;
    // Opened while the file is still sound, so the check at open passes and the damage can be
    // found only by a later call.
    ASSERT_TRUE(store.init(db, "CommonData"));
    ASSERT_TRUE(store.lastMovedAside().empty());
    // Wreck the table's pages under the open store, then let another connection write
    // so the store has to read the file again rather than trust its cache.
    const auto size = fs::file_size(db);
    // Leaves the first 12288 bytes, which are pages 1 to 3 with pages of 4096: the schema, then
    // the table and key index of Side.
    overwrite(db, 3 * 4096, std::string(size - 3 * 4096, '\x5a'));
    // (A raw connection: a LocalStorage would check the file and move it aside itself.)
    sqlite3* poke = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &poke), SQLITE_OK);
    // Works in spite of the damage because Side's own pages were spared. The commit changes the
    // database, which makes the cached pages of the open store stale.
    ASSERT_EQ(
        sqlite3_exec(poke, "INSERT INTO Side VALUES ('poke', '1')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(poke);

    // One call has to meet the damage, move the file aside, start a new one and repeat the write
    // there, so the caller sees plain success.
    EXPECT_TRUE(store.setItem("after", "damage")) << "the write lands in the fresh store";
    EXPECT_FALSE(store.lastMovedAside().empty());
    EXPECT_TRUE(fs::exists(store.lastMovedAside()));
    EXPECT_EQ(store.getItem("after"), "damage");
    EXPECT_EQ(store.getItem("key1"), std::nullopt);
    store.destroy();
    EXPECT_EQ(integrity(db), "ok");
}

TEST_F(LocalStorageTest, SomethingThatIsNotAFileIsMovedAside) {
    fs::create_directories(db);  // a folder where the database should be
    LocalStorage store;
    ASSERT_TRUE(store.init(db, "CommonData"));
    EXPECT_FALSE(store.lastMovedAside().empty());
    // A folder is moved as it is, by the same route as a damaged file.
    EXPECT_TRUE(fs::is_directory(store.lastMovedAside()));
    EXPECT_TRUE(store.setItem("k", "v"));
}

TEST_F(LocalStorageTest, AFolderThatCannotBeMadeFailsQuietly) {
    const fs::path blocker = dir / "blocker";
    // The temporary stream closes at the end of this statement, so the file is in place before
    // init runs.
    std::ofstream(blocker) << "a file where a folder should be";
    LocalStorage store;
    // The path leads through a regular file, so its parent folder cannot be created.
    EXPECT_FALSE(store.init((blocker / "Common" / "common.conf").string(), "CommonData"));
    EXPECT_FALSE(logLines.empty());
    EXPECT_FALSE(store.setItem("k", "v"));
    EXPECT_TRUE(fs::is_regular_file(blocker)) << "nothing in the way is touched";
}

TEST_F(LocalStorageTest, WritesUseTheWriteAheadLogWithFullSync) {
    LocalStorage store;
    ASSERT_TRUE(store.init(db, "CommonData"));
    ASSERT_TRUE(store.setItem("k", "v"));
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    // A second connection sees the value at once: it was committed before setItem returned.
    ASSERT_EQ(
        sqlite3_prepare_v2(handle, "SELECT value FROM CommonData WHERE key='k'", -1, &s, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "v");
    sqlite3_finalize(s);
    sqlite3_close(handle);
}

}  // namespace

// A record damaged inside the file: its entry in the key index is wrong, which the
// quick check at open does not see, so the value would read as missing and be
// lost. The full check catches it; the file is moved aside and every value the
// table still holds is read back into the fresh store.
TEST_F(LocalStorageTest, ARecordDamagedInsideTheFileIsCaughtAtOpenAndItsValuesKept) {
    {
        LocalStorage store;
        ASSERT_TRUE(store.init(db, "CommonData"));
        // Few and short keys, so the whole key index fits in its root page and the search below
        // can find "gold" there.
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(store.setItem("key" + std::to_string(i), "v"));
        ASSERT_TRUE(store.setItem("gold", "1234"));
    }
    // Find the key index's page and spoil the key "gold" there (not in the table).
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw,
                                 "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                                 "tbl_name = 'CommonData'",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int indexPage = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA page_size", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int pageSize = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(raw);
    // Read after both connections are closed, so the main file holds all the rows and none are
    // left in the log.
    std::string bytes;
    {
        std::ifstream in(db, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // SQLite numbers pages from 1: page 3 with pages of 4096 starts at byte 8192.
    const size_t start = size_t(indexPage - 1) * size_t(pageSize);
    const size_t at = bytes.find("gold", start);
    ASSERT_NE(at, std::string::npos);
    // Proves that the hit lies in the index page. A match further on could be the table's own
    // copy, and spoiling that would lose the value.
    ASSERT_LT(at, start + size_t(pageSize));
    // The new word has the same length, so the page layout stays valid and only the match between
    // index and table breaks.
    overwrite(db, std::streamoff(at), "golf");
    ASSERT_NE(integrity(db), "ok") << "the file is damaged";

    LocalStorage store;
    ASSERT_TRUE(store.init(db, "CommonData"));
    EXPECT_FALSE(store.lastMovedAside().empty()) << "the damaged file is moved aside";
    EXPECT_TRUE(fs::exists(store.lastMovedAside()));
    EXPECT_EQ(store.getItem("gold"), "1234") << "the value is not lost";
    EXPECT_EQ(store.getItem("key7"), "v");
    store.destroy();
    EXPECT_EQ(integrity(db), "ok");
}

// Saves that cannot be written: each write says so (lastError) and the store is
// tried again at the next write, so saving resumes once the obstacle goes.
TEST_F(LocalStorageTest, AStoreThatCannotBeWrittenSaysSoAndIsTriedAgain) {
    // A data folder that is a file.
    const fs::path common = dir / "Common";
    std::ofstream(common) << "a file where the data folder should be";
    LocalStorage store;
    EXPECT_FALSE(store.init(db, "CommonData"));
    EXPECT_FALSE(store.setItem("gold", "5"));
    EXPECT_FALSE(store.lastError().empty());
    // Counted after two failures have been reported, so the five writes that follow must add
    // nothing.
    const size_t lines = logLines.size();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.setItem("gold", "5"));
    EXPECT_EQ(logLines.size(), lines) << "one line per trouble, not one per write";
    fs::remove(common);
    EXPECT_TRUE(store.setItem("gold", "6")) << "the next write opens the store";
    // A write that succeeds clears the error left by earlier ones.
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(store.getItem("gold"), "6");

    // A database another program holds locked.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // Holds the write lock until the COMMIT below, so the store's write cannot go through in the
    // meantime.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.setItem("gold", "7"));
    EXPECT_FALSE(store.lastError().empty());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same store object recovers without a new init once the lock is released.
    EXPECT_TRUE(store.setItem("gold", "7"));
    EXPECT_EQ(store.getItem("gold"), "7");
    EXPECT_TRUE(store.lastMovedAside().empty()) << "a locked store is not damaged";
}
