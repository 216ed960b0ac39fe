// Saves that cannot be written: the game plays on, tells the player once, plainly,
// on screen, keeps what it could not write and saves it as soon as it can.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/dialogs/DailyCheckInDialog.h"
#include "game/screens/SaveTroubleTip.h"
#include "game/state/PZSQLiteData.h"
#include "support/ScratchFolder.h"
#include "tests/game/ScreensTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The value stored under key in the save file, read straight from the database.
std::optional<std::string> savedValue(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM CommonData WHERE key = ?1", -1, &s,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST_F(ScreensTest, ASaveThatCannotBeWrittenIsToldOnceAndKeptUntilItCanBe) {
    ScratchFolder data("unwritable_save");
    // The data folder "Common" is a file: no database can be made there.
    const fs::path common = data / "Common";
    std::ofstream(common) << "in the way";
    desktop::GameDriverOptions options;
    options.writablePath = data.slashed();
    ASSERT_NE(bootToTitle(options), nullptr) << "the game plays on";
    PZSQLiteData* store = PZSQLiteData::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->hasUnsavedChanges());
    ASSERT_NE(SaveTroubleTip::m_Instance, nullptr);
    EXPECT_TRUE(driver->isShown("@Panel_SaveTip")) << "the player is told on screen";
    EXPECT_EQ(countOnTop<DailyCheckInDialog>(), 0)
        << "the notice covered the close button of the day's check-in";

    ASSERT_TRUE(driver->tap("@Panel_Start")) << driver->lastError();
    driver->advance(1.0);
    PZGameData* game = PZGameData::getInstance();
    game->alterGold(321);
    const int gold = game->getGold();
    EXPECT_EQ(store->get("Gold", -1), gold) << "this run reads back what it could not save";
    // Tapped away, it does not come back while the trouble lasts.
    driver->tap("@Panel_SaveTip");
    driver->advance(PZSQLiteData::kRetrySeconds * 3);
    EXPECT_FALSE(driver->isShown("@Panel_SaveTip"));
    EXPECT_TRUE(store->hasUnsavedChanges());

    // The obstacle goes: the next try writes everything kept back.
    fs::remove(common);
    driver->advance(PZSQLiteData::kRetrySeconds + 0.5);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(savedValue(common / "common.conf", "Gold"), std::to_string(gold));
    EXPECT_TRUE(SaveTroubleTip::m_Instance->hasTold());
}

TEST_F(ScreensTest, AWritableSaveSaysNothing) {
    ASSERT_NE(bootToTitle(), nullptr);
    driver->advance(2.0);
    EXPECT_FALSE(PZSQLiteData::Instance()->hasUnsavedChanges());
    ASSERT_NE(SaveTroubleTip::m_Instance, nullptr);
    EXPECT_FALSE(SaveTroubleTip::m_Instance->hasTold());
    EXPECT_FALSE(driver->isShown("@Panel_SaveTip"));
}
