// Killing the game in the middle of its writes must never leave the player's store
// unreadable or lose a write that had already been acknowledged.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "desktop/LocalStorage.h"
#include "engine/base/Log.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string quickCheck(const std::string& path) {
    sqlite3* handle = nullptr;
    std::string answer = "unopened";
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else
            answer = sqlite3_errmsg(handle);
        sqlite3_finalize(s);
    }
    sqlite3_close(handle);
    return answer;
}

// The child: writes a rising counter (and a payload that changes with it) as fast as
// the store allows, telling the parent each value once setItem has returned.
[[noreturn]] void writeForever(const std::string& db, long start, int ackFd) {
    engine::setLogQuiet(true);
    desktop::LocalStorage store;
    if (!store.init(db, "CommonData")) _exit(3);
    for (long i = start + 1;; ++i) {
        const std::string value = std::to_string(i);
        if (!store.setItem("payload", std::string(512 + i % 1024, static_cast<char>('a' + i % 26))))
            _exit(4);
        if (!store.setItem("counter", value)) _exit(4);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
    }
}

TEST(StorageCrashTest, KillingTheWriterNeverLeavesTheStoreUnreadable) {
    ScratchFolder scratch("crash");
    const fs::path dir = scratch.path();
    const std::string db = (dir / "Common" / "common.conf").string();
    std::mt19937 random(20261223);
    long acknowledged = 0;

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(db, acknowledged, fds[1]);
        }
        close(fds[1]);

        // Let it write for a random while (in even rounds it may die before its first
        // write has finished), then kill it without warning.
        const int wantAcks = round % 2 == 0 ? 0 : 1 + static_cast<int>(random() % 50);
        const auto runFor = std::chrono::milliseconds(random() % 80);
        const auto start = std::chrono::steady_clock::now();
        int acks = 0;
        long value = 0;
        size_t partial = 0;
        auto readAcks = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            ssize_t n =
                read(fds[0], reinterpret_cast<char*>(&value) + partial, sizeof value - partial);
            if (n <= 0) return false;
            partial += static_cast<size_t>(n);
            if (partial == sizeof value) {
                partial = 0;
                acknowledged = value;
                ++acks;
            }
            return true;
        };
        while (acks < wantAcks || std::chrono::steady_clock::now() - start < runFor) {
            if (!readAcks(200) && acks < wantAcks) break;  // a child that stopped writing
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (readAcks(0)) {
        }
        close(fds[0]);

        // The store opens without being moved aside, passes a full check, and holds at
        // least the last value the writer was told was saved.
        engine::setLogQuiet(true);
        desktop::LocalStorage store;
        ASSERT_TRUE(store.init(db, "CommonData"));
        EXPECT_EQ(store.lastMovedAside(), "");
        std::optional<std::string> counter = store.getItem("counter");
        if (acknowledged > 0) {
            ASSERT_TRUE(counter.has_value());
            const long stored = std::stol(*counter);
            EXPECT_GE(stored, acknowledged);
            EXPECT_LE(stored, acknowledged + 1) << "at most the write in flight went through";
            acknowledged = stored;
        }
        store.destroy();
        engine::setLogQuiet(false);
        EXPECT_EQ(quickCheck(db), "ok");
    }
    EXPECT_GT(acknowledged, 0);
    fs::remove_all(dir);
}

}  // namespace
