#pragma once
// A fixture that boots the real game headless through the game driver, with a
// fresh writable folder and the desktop host's services on headless settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/GameDriver.h"

class GameTest : public ::testing::Test {
  protected:
    // Boots at once with these options (the resources come from the build).
    void boot(desktop::GameDriverOptions options = {}) {
        if (options.resourcesDir.empty()) options.resourcesDir = WOOF_TEST_RESOURCES;
        driver = std::make_unique<desktop::GameDriver>(options);
        ASSERT_TRUE(driver->boot()) << driver->lastError();
    }
    void TearDown() override { driver.reset(); }

    // A first start (and the first start of every UTC day) opens the daily check-in over
    // the title; a test that goes on to the game closes it first.
    void closeDailyCheckIn() {
        driver->advance(0.4);  // it pops in
        if (!driver->isShown("@Panel_Item_7")) return;
        driver->tap("@Button_Close");
        driver->advance(0.4);  // and out
    }

    // The folder for a test's screenshots: WOOF_SHOTS_DIR when set (kept, keep = true),
    // else a fresh temporary folder of its own, so parallel runs never share or remove
    // each other's; empty when none could be made.
    static std::filesystem::path ShotsFolder(const std::string& prefix, bool& keep) {
        const char* kept = std::getenv("WOOF_SHOTS_DIR");
        keep = kept && *kept;
        if (keep) return kept;
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }

    std::unique_ptr<desktop::GameDriver> driver;
};
