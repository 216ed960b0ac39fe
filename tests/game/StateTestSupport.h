#pragma once
// Shared set-up for the pet-state and table tests: an in-memory store, a
// controllable clock, and tables read either from the game's own Resources or
// from a temporary folder the test fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZStdHelp.h"
#include "game/state/PZGameData.h"
#include "game/state/PZSQLiteData.h"
#include "support/FakeLocalStorage.h"
#include "support/ScratchFolder.h"

// The game's own tables: the source tree when it is there, else the build copy.
inline std::string GameResourcesDir() {
    std::filesystem::path source = std::filesystem::path(WOOF_SOURCE_DIR) / "Resources";
    if (std::filesystem::exists(source / "Conf")) return source.string() + "/";
    return std::string(WOOF_TEST_RESOURCES) + "/";
}

// Records how often each notification was posted, in order.
class NotificationLog {
  public:
    explicit NotificationLog(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            PZNotificationCenter::getInstance()->addNotification(
                this,
                [this, name](void* payload) {
                    posted.push_back(name);
                    payloads.push_back(payload ? *static_cast<int*>(payload) : -1);
                },
                name);
        }
    }
    ~NotificationLog() {
        if (PZNotificationCenter* center = PZNotificationCenter::getInstance())
            center->removeNotification(this);
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : posted) n += p == name;
        return n;
    }
    void clear() {
        posted.clear();
        payloads.clear();
    }
    std::vector<std::string> posted;
    std::vector<int> payloads;  // int payloads, -1 for none
};

class StateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_savedPaths = engine::FileUtils::instance().searchPaths();
        m_tableDir = m_scratch.path();
        std::filesystem::create_directories(m_tableDir / "Conf");
        m_storage.install();
        PZSQLiteData::Init("memory/Common/common.conf", "CommonData");
        now = 1800000000;  // 2027-01-15 08:00:00 UTC
        PZStdHelp::SetTimeSource([this] { return now; });
        PZStdHelp::SeedRandom(12345);
        useGameTables();
    }

    void TearDown() override {
        PZGameData::Release();
        PZSQLiteData::Release();
        PZNotificationCenter::purgeNotification();
        PZGameData::setEffectPlayer(nullptr);
        PZStdHelp::SetTimeSource(nullptr);
        m_storage.uninstall();
        engine::FileUtils::instance().setSearchPaths(m_savedPaths);
        std::filesystem::remove_all(m_tableDir);
    }

    void useGameTables() { engine::FileUtils::instance().setSearchPaths({GameResourcesDir()}); }
    // Tables come from the test's own folder only (files not written are missing).
    void useOwnTables() { engine::FileUtils::instance().setSearchPaths({m_tableDir.string()}); }
    void writeTable(const std::string& name, const std::string& json) {
        std::ofstream(m_tableDir / "Conf" / (name + ".json")) << json;
    }
    // Copies one of the game's tables into the test's folder.
    void copyGameTable(const std::string& name) {
        std::filesystem::copy_file(GameResourcesDir() + "Conf/" + name + ".json",
                                   m_tableDir / "Conf" / (name + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Builds the pet state the way the loading screen does.
    PZGameData* boot() {
        PZGameData* game = PZGameData::getInstance();
        game->InitOnce();
        return game;
    }
    // Ends the run and starts again against the same store.
    PZGameData* restart() {
        PZGameData::Release();
        PZSQLiteData::Release();
        return boot();
    }

    FakeLocalStorage m_storage;
    ScratchFolder m_scratch{"state"};
    std::filesystem::path m_tableDir;
    std::vector<std::string> m_savedPaths;
    int64_t now = 0;
};

// The common minimal tables for rule tests: two levels, item types, a few items.
inline const char* kTestItemTypes = R"([
  {"ID": 1, "Name": "Gem"}, {"ID": 2, "Name": "Gold"},
  {"ID": 101, "Name": "Food_A"}, {"ID": 102, "Name": "Food_B"},
  {"ID": 201, "Name": "Tool_A"}, {"ID": 301, "Name": "Bath_A"}, {"ID": 401, "Name": "Wash_A"},
  {"ID": 501, "Name": "Bed_Free"}, {"ID": 502, "Name": "Bed_Paid"},
  {"ID": 601, "Name": "Hat_A"}, {"ID": 650, "Name": "Shirt_A"},
  {"ID": 701, "Name": "Toy_A"}, {"ID": 702, "Name": "Toy_B"}
])";
