#pragma once
// A fixture that boots the real game headless through the game driver, with a
// fresh writable folder and the desktop host's services on headless settings.
#include <gtest/gtest.h>

#include <memory>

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

    std::unique_ptr<desktop::GameDriver> driver;
};
