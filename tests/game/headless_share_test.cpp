// A headless run of the game (a test, a scripted run) keeps everything it writes
// in its own folder: sharing a picture must not reach the user's pictures folder,
// just as the run's save never touches the user's dog.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/dialogs/LeveUnLockDialog.h"
#include "support/ScratchFolder.h"
#include "tests/game/ScreensTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Points HOME (where the pictures folder is looked up) at a scratch folder.
class HomeOverride {
  public:
    HomeOverride() {
        if (const char* home = std::getenv("HOME")) m_saved = home;
        setenv("HOME", m_home.path().c_str(), 1);
    }
    ~HomeOverride() {
        if (m_saved.empty())
            unsetenv("HOME");
        else
            setenv("HOME", m_saved.c_str(), 1);
    }
    const fs::path& path() const { return m_home.path(); }

  private:
    ScratchFolder m_home{"home"};
    std::string m_saved;
};

int picturesUnder(const fs::path& folder) {
    int count = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        count += it->path().extension() == ".png";
    return count;
}

}  // namespace

TEST_F(ScreensTest, SharingInAHeadlessRunStaysInTheRunsFolder) {
    HomeOverride home;
    ASSERT_NE(startHubPastTutorial(), nullptr);
    PZGameData* game = PZGameData::getInstance();
    game->alterExperienceValue(game->getMaxExperience());
    driver->advance(HuWaiLayer::kCelebrationDelay + 0.1);
    ASSERT_NE(onTop<LeveUnLockDialog>(), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Share"));
    driver->frames(2);

    EXPECT_EQ(picturesUnder(home.path()), 0) << "the user's pictures folder was written";
    EXPECT_EQ(picturesUnder(driver->writablePath()), 1) << "the shared picture is kept";
    EXPECT_TRUE(fs::is_directory(fs::path(driver->writablePath()) / "Pictures"));
}
