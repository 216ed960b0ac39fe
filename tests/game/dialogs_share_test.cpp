// Share and rate through the desktop host, end to end: sharing saves a picture of
// the screen under the dialogs into the run's own folder and the player reads where;
// rating tells the player what it would do on a phone.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/HostServices.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/dialogs/NormalTipDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/screens/CommonUILayer.h"
#include "tests/game/ScreensTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> picturesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png") out.push_back(entry.path());
    return out;
}

engine::RefPtr<engine::Texture> readPicture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return engine::RefPtr<engine::Texture>(engine::Texture::createWithImageData(bytes));
}

int brightness(engine::Color4B c) {
    return c.r + c.g + c.b;
}

}  // namespace

TEST_F(ScreensTest, SharingARewardSavesThePictureInTheRunsFolderAndSaysWhere) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    const fs::path pictures = fs::path(driver->writablePath()) / "Pictures";
    EXPECT_TRUE(picturesIn(pictures).empty());
    ItemTipDialog* reward = ItemTipDialog::create();
    ASSERT_NE(reward, nullptr);
    reward->initLayer("icon_gem.png", 3, false);
    reward->setShowShareAndTitle(true, true);
    ASSERT_TRUE(PZGameManager::ShowOnTop(reward));
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Button_Share"));
    driver->frames(2);

    const std::vector<fs::path> saved = picturesIn(pictures);
    ASSERT_EQ(saved.size(), 1u) << "a scripted run shares into its own data folder";
    NormalTipDialog* notice = onTop<NormalTipDialog>();
    ASSERT_NE(notice, nullptr) << "the player reads where the picture went";
    EXPECT_EQ(notice->getText(), desktop::HostServices::SharedText(saved[0].string()));
    EXPECT_NE(onTop<ItemTipDialog>(), nullptr) << "the sharing gift is shown too";
    EXPECT_TRUE(CommonUILayer::m_Instance->isVisible()) << "the overlay is back after the picture";

    // The picture is the phone's screen without the dimmed dialogs over it: a corner
    // of the hub is as bright as the hub itself, where the screen shows it dimmed.
    const fs::path direct = fs::path(driver->writablePath()) / "with_dialogs.png";
    ASSERT_TRUE(driver->capture(direct.string()));
    engine::RefPtr<engine::Texture> shared = readPicture(saved[0]);
    engine::RefPtr<engine::Texture> screen = readPicture(direct);
    ASSERT_TRUE(shared && screen);
    EXPECT_EQ(shared->pixelsWide(), 640);
    EXPECT_EQ(shared->pixelsHigh(), 960);
    for (auto [x, y] : {std::pair{12, 940}, std::pair{628, 520}})
        EXPECT_GT(brightness(shared->pixelAt(x, y)), brightness(screen->pixelAt(x, y)) + 90)
            << "at " << x << ", " << y;

    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.5);
    EXPECT_EQ(countOnTop<NormalTipDialog>(), 0);
}

TEST_F(ScreensTest, RatingFromTheSettingsSaysWhatItWouldDo) {
    ASSERT_NE(bootToTitle(), nullptr);
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Setting"));
    driver->advance(0.5);
    ASSERT_TRUE(driver->tap("@Button_Rate"));
    driver->frames(2);
    NormalTipDialog* notice = onTop<NormalTipDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getText(), desktop::HostServices::RateText());
    EXPECT_NE(onTop<SettingDialog>(), nullptr) << "the settings stay under the notice";
}
