// The desktop shell's command line and its headless runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopOptions.h"
#include "desktop/LayoutPreview.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "support/ScratchFolder.h"

using desktop::DesktopApp;
using desktop::DesktopOptions;
using desktop::parseDesktopOptions;
namespace fs = std::filesystem;

namespace {

// The parser expects a program name in front, as in main's argv, so one is put there. args is
// taken by value, which lets the insert leave the caller's list alone.
bool parse(std::vector<const char*> args, DesktopOptions& out, std::string& error) {
    args.insert(args.begin(), "woofdales");
    return parseDesktopOptions(int(args.size()), args.data(), out, error);
}

TEST(DesktopOptions, DefaultsAreAPortraitWindow) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.width, 480);
    // 480 wide at 9:16 is 480 * 16 / 9 = 853.3, kept as 853.
    EXPECT_EQ(o.height, 853);
    EXPECT_FALSE(o.headless);
}

TEST(DesktopOptions, ReadsEveryOption) {
    DesktopOptions o;
    std::string error;
    // Mixes both spellings of a value, --shots=out in one argument and --size 720x1280 in two.
    ASSERT_TRUE(parse({"--size", "720x1280", "--headless", "--frames", "30", "--shots=out",
                       "--shot-every", "10", "--shot-at", "0.5,2", "--data", "d", "--demo"},
                      o, error))
        << error;
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.shotEvery, 10);
    EXPECT_EQ(o.shotAt, (std::vector<double>{0.5, 2}));
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_TRUE(o.demo);
}

TEST(DesktopOptions, RejectsBadInputWithAMessage) {
    // The rows cover a size without a height, a zero width, letters for numbers, a negative count,
    // an empty list entry, an option with its value missing, an unknown name, and a value given to
    // a plain switch.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "480"},  {"--size", "0x100"},   {"--size", "axb"},
        {"--frames", "-3"}, {"--seconds", "soon"}, {"--shot-at", "1,,x"},
        {"--frames"},       {"--wobble"},          {"--headless=yes"},
    };
    for (const auto& args : bad) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(DesktopOptions, HelpNamesTheHeadlessMode) {
    std::string usage = desktop::desktopUsage("woofdales");
    EXPECT_NE(usage.find("--headless"), std::string::npos);
    EXPECT_NE(usage.find("--size WxH"), std::string::npos);
    EXPECT_NE(desktop::noDisplayMessage("woofdales", "no display").find("--headless"),
              std::string::npos);
}

// Every option the README shows on a command line of the game (or of play.sh,
// which passes its arguments on) is listed by --help.
TEST(DesktopOptions, HelpListsEveryOptionTheReadmeUses) {
    std::ifstream in(std::string(WOOF_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    const std::string usage = desktop::desktopUsage("woofdales");
    std::set<std::string> used;
    // The option must follow white space or the line start, so dashes inside a word are not taken;
    // group 2 leaves that space out. The name ends at the first character other than a small
    // letter or dash, so --shots=out gives --shots.
    const std::regex option("(^|\\s)(--[a-z][a-z-]*)");
    for (std::string line; std::getline(in, line);) {
        if (line.find("woofdales") == std::string::npos &&
            line.find("play.sh") == std::string::npos)
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it)
            used.insert((*it)[2]);
    }
    // Without this floor an emptied or reworded README would yield no options, and the loop below
    // would pass having compared nothing.
    EXPECT_GE(used.size(), 10u) << "the README's command lines were not found";
    // The space added to the name stops a longer option from standing in for a shorter one:
    // --shot-every does not satisfy --shot.
    for (const std::string& name : used)
        EXPECT_NE(usage.find(name + " "), std::string::npos) << name << " is missing from --help";
}

TEST(DesktopApp, WidensTheDesignAreaToTheScreen) {
    using engine::Size;
    // The smaller of the two scale factors is kept and the other side grows. For 1080x1920 they
    // are 1.6875 and 2, so the height becomes 1920 / 1.6875 = 1137.78.
    EXPECT_EQ(DesktopApp::widenedDesignSize(Size(640, 960), Size(1080, 1920)).width, 640);
    EXPECT_NEAR(DesktopApp::widenedDesignSize(Size(640, 960), Size(1080, 1920)).height, 1137.78,
                0.01);
    // Here the height limits: 2048 / 960 = 2.133 is below 1536 / 640 = 2.4, so the width becomes
    // 1536 / 2.133 = 720. A screen of the same 2:3 shape, such as 400x600, changes nothing.
    EXPECT_EQ(DesktopApp::widenedDesignSize(Size(640, 960), Size(1536, 2048)), Size(720, 960));
    EXPECT_EQ(DesktopApp::widenedDesignSize(Size(640, 960), Size(400, 600)), Size(640, 960));
}

class HeadlessRun : public ::testing::Test {
  protected:
    void SetUp() override { dir = scratch.path(); }
    // The director and the search paths outlive a test, so both are cleared here, or the next test
    // would start with this run's scene and folders.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::instance().setSearchPaths({});
        fs::remove_all(dir);
    }
    ScratchFolder scratch{"desktop"};
    fs::path dir;
};

TEST_F(HeadlessRun, DemoRunsOnVirtualTimeAndWritesScreenshots) {
    DesktopOptions o;
    o.headless = true;
    o.width = 120;
    o.height = 213;
    o.frames = 30;
    o.shotsDir = (dir / "shots").string();
    o.shotEvery = 10;
    // 0.25 s at 60 frames a second is frame 15, which is no multiple of 10 and so proves that
    // shotAt works beside shotEvery.
    o.shotAt = {0.25};
    o.dataDir = (dir / "data").string();
    o.resourcesDir = (dir / "res").string();
    DesktopApp app(o);
    std::vector<uint64_t> frames;
    app.setFrameHook([&](DesktopApp&, uint64_t frame, double) { frames.push_back(frame); });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(frames.size(), 30u);
    for (const char* name :
         {"frame_00010.png", "frame_00015.png", "frame_00020.png", "frame_00030.png"})
        EXPECT_TRUE(fs::exists(dir / "shots" / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "shots" / "frame_00005.png"));

    // The last shot shows the demo, not an empty frame: the sky is light blue at the top.
    auto bytes = engine::FileUtils::instance().readBytes((dir / "shots/frame_00030.png").string());
    ASSERT_TRUE(bytes);
    engine::RefPtr<engine::Texture> shot(engine::Texture::createWithImageData(*bytes));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixelsWide(), 120);
    engine::Color4B sky = shot->pixelAt(4, 100);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(HeadlessRun, SecondsBecomeFramesAndTheFrameHookCanQuit) {
    DesktopOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 96;
    // One second would be 60 frames; the hook stops the run halfway, so last tells a quit from a
    // run that reached its limit.
    o.seconds = 1;
    o.dataDir = (dir / "data").string();
    DesktopApp app(o);
    uint64_t last = 0;
    app.setLaunch([](DesktopApp&) { return true; });  // no scene at all
    app.setFrameHook([&](DesktopApp& a, uint64_t frame, double time) {
        last = frame;
        if (time >= 0.5) a.requestQuit();
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(last, 30u);  // quit asked for at 0.5 s of 1/60 s frames
}

TEST_F(HeadlessRun, TheGameCanCloseTheApplication) {
    DesktopOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 96;
    o.frames = 100;
    o.shotsDir = (dir / "shots").string();
    o.dataDir = (dir / "data").string();
    DesktopApp app(o);
    app.setLaunch([](DesktopApp&) { return true; });
    int hooks = 0;
    app.setFrameHook([&](DesktopApp&, uint64_t frame, double) {
        ++hooks;
        // The end request made in frame 10 still lets one more frame run, hence 11 hook calls, and
        // the limit of 100 is not reached.
        if (frame == 10) engine::Director::getInstance()->end();
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(hooks, 11);
    // No shot interval or time was set, so this picture comes from the run ending.
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame_00011.png"));  // the last frame drawn
}

TEST_F(HeadlessRun, AFailedLaunchEndsTheRun) {
    DesktopOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 96;
    o.dataDir = (dir / "data").string();
    DesktopApp app(o);
    app.setLaunch([](DesktopApp&) { return false; });
    EXPECT_NE(app.run(), 0);
}

}  // namespace

// The layout preview of a damaged layout: a picture scaled by tens of thousands,
// turned and upright, and a panel millions of units wide. It draws a frame (the
// software renderer never asks for a surface of the picture's size).
TEST(LayoutPreview, AbsurdScalesInALayoutStillDrawAFrame) {
    ScratchFolder folder("preview");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the preview opens it.
    std::ofstream(folder / "huge.csb") << R"({"root": {"kind": "Panel", "size": [640, 960],
      "children": [
        {"kind": "ImageView", "position": [320, 480], "scale": 40000,
         "image": {"file": "Images/Common.png"}},
        {"kind": "ImageView", "position": [320, 480], "scale": [40000, 30000], "rotation": 30,
         "image": {"file": "Images/Common.png"}},
        {"kind": "Panel", "size": [9000000, 9000000], "backgroundColor": "#FF0000"}]}})";
    desktop::PreviewOptions options;
    options.layout = (folder / "huge.csb").string();
    options.out = (folder / "huge.png").string();
    options.resourcesDir = WOOF_TEST_RESOURCES;
    EXPECT_EQ(desktop::runLayoutPreview(options), 0);
    EXPECT_TRUE(fs::exists(options.out));
    // No fixture cleans up for this test, so it resets the shared director and search paths
    // itself.
    engine::Director::getInstance()->reset();
    engine::FileUtils::instance().setSearchPaths({});
}
