// The dog viewer's contact sheet, written headless from the built dog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "desktop/DogViewer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Width and height from a PNG's header; 0 x 0 when it is not one.
void pngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    width = height = 0;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // Those 24 bytes are the 8-byte signature, the length and type of the first chunk, then width
    // at byte 16 and height at byte 20. A shorter file fails the read and leaves both sizes at 0.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return;
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return;
    // PNG stores numbers with the high byte first: 900 is 0, 0, 3, 132, and 3 * 256 + 132 = 900.
    // Each byte is widened to uint32_t before the shift, so a high byte of 128 or more cannot run
    // into the sign bit of an int.
    auto be = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
               uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]);
    };
    width = be(16);
    height = be(20);
}

// Builds an argv with the program name first. Its pointers refer to the strings in args, which
// live until the call returns. The error text is dropped, so callers learn only whether parsing
// succeeded.
bool parse(const std::vector<std::string>& args, desktop::DesktopOptions& options) {
    std::vector<const char*> argv = {"woofdales"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::string error;
    return desktop::parseDesktopOptions(int(argv.size()), argv.data(), options, error);
}

TEST(DogViewer, WritesAContactSheetOfTheAskedSize) {
    std::string out = (std::filesystem::temp_directory_path() /
                       ("woof_dog_sheet_" + std::to_string(::getpid()) + ".png"))
                          .string();
    // A sheet left by an earlier run with the same process id must not pass for this one.
    std::filesystem::remove(out);
    desktop::DesktopOptions options;
    ASSERT_TRUE(parse({"--dog-viewer", "--headless", "--contact-sheet", out, "--size", "900x1000",
                       "--resources", WOOF_TEST_RESOURCES},
                      options));
    EXPECT_TRUE(options.dogViewer);
    EXPECT_EQ(desktop::runDogViewer(options), 0);
    uint32_t w = 0, h = 0;
    pngSize(out, w, h);
    EXPECT_EQ(w, 900u);
    EXPECT_EQ(h, 1000u);
    std::filesystem::remove(out);
}

TEST(DogViewer, WritesTheWardrobeSheetOfEveryCataloguePiece) {
    std::string out = (std::filesystem::temp_directory_path() /
                       ("woof_wardrobe_sheet_" + std::to_string(::getpid()) + ".png"))
                          .string();
    std::filesystem::remove(out);
    desktop::DesktopOptions options;
    ASSERT_TRUE(parse({"--dog-viewer", "--headless", "--contact-sheet", out, "--wardrobe", "shoes",
                       "--size", "1200x600", "--resources", WOOF_TEST_RESOURCES},
                      options));
    EXPECT_EQ(options.wardrobe, "shoes");
    EXPECT_EQ(desktop::runDogViewer(options), 0);
    uint32_t w = 0, h = 0;
    pngSize(out, w, h);
    EXPECT_EQ(w, 1200u);
    EXPECT_EQ(h, 600u);
    std::filesystem::remove(out);

    // Only the four kinds are known, and the wardrobe is a kind of contact sheet.
    EXPECT_FALSE(parse({"--wardrobe", "socks"}, options));
    // A fresh set of options, because the first one still holds the headless and contact-sheet
    // settings that this case must lack.
    desktop::DesktopOptions windowed;
    ASSERT_TRUE(parse({"--dog-viewer", "--wardrobe", "all"}, windowed));
    EXPECT_EQ(desktop::runDogViewer(windowed), 2);
}

TEST(DogViewer, ContactSheetNeedsHeadless) {
    desktop::DesktopOptions options;
    // The parser accepts this combination; it is runDogViewer that refuses it, with 2 and without
    // writing the sheet. A --contact-sheet with no path, below, is already refused by the parser.
    ASSERT_TRUE(parse({"--dog-viewer", "--contact-sheet", "sheet.png"}, options));
    EXPECT_EQ(desktop::runDogViewer(options), 2);
    EXPECT_FALSE(std::filesystem::exists("sheet.png"));
    EXPECT_FALSE(parse({"--contact-sheet"}, options));
}

TEST(DogViewer, MissingDogFailsCleanly) {
    std::string empty =
        (std::filesystem::temp_directory_path() / ("woof_dog_none_" + std::to_string(::getpid())))
            .string();
    // The folder exists but holds no dog, so the run fails on the missing skeleton and not on a
    // bad path. The output would go into the same folder, which lets one remove_all clear
    // everything.
    std::filesystem::create_directories(empty);
    desktop::DesktopOptions options;
    std::string out = empty + "/sheet.png";
    ASSERT_TRUE(parse({"--dog-viewer", "--headless", "--contact-sheet", out, "--resources", empty},
                      options));
    engine::SkeletonAnimation::purgeCache();  // an earlier test read the real dog
    EXPECT_NE(desktop::runDogViewer(options), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
    std::filesystem::remove_all(empty);
}

}  // namespace
