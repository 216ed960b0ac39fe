// The desktop host's non-storage services: rewarded videos (on the host's own
// thread), share, rating and leaving.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "desktop/HostServices.h"
#include "engine/base/Log.h"
#include "game/host/HostRegistry.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using desktop::HeadlessVideo;

namespace {

// thread is kept so that a test can tell a call made on the host's thread from one made on its
// own.
struct Completion {
    int code = -1;
    std::string key;
    std::thread::id thread;
};

// What the game side sees of the video service: pauses, resumes and completions.
class VideoProbe {
  public:
    // The three lambdas hold this, so the probe must outlive the service that gets them; in the
    // tests the probe is declared first and so destroyed last.
    desktop::VideoCallbacks callbacks() {
        return {
            [this] { ++pauses; },
            [this] { ++resumes; },
            [this](int code, const std::string& key) {
                // Completions arrive on another thread while the test thread reads them through
                // snapshot, so both sides take the mutex.
                std::lock_guard lock(mutex);
                completions.push_back({code, key, std::this_thread::get_id()});
                // The promise can be fulfilled just once, and a second set_value would throw on
                // the host's thread; later completions only join the list.
                if (completions.size() == 1) first.set_value();
            },
        };
    }
    // Waits for the host thread's first call (a generous bound, not a timing check).
    bool waitForCompletion() {
        // wait_for does not use up the future, so this may be called again. It reports the first
        // completion alone: after that it returns true at once, and later plays need waitIdle
        // instead.
        return firstDone.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
    std::vector<Completion> snapshot() {
        std::lock_guard lock(mutex);
        return completions;
    }

    // Atomic, so the tests can read the counters without the mutex whichever thread raised them.
    std::atomic<int> pauses{0};
    std::atomic<int> resumes{0};

  private:
    std::mutex mutex;
    std::vector<Completion> completions;
    std::promise<void> first;
    // Members are initialised in the order declared, so first has to stay above this line.
    std::future<void> firstDone = first.get_future();
};

desktop::HostSettings headless(HeadlessVideo video) {
    desktop::HostSettings settings;
    settings.headless = true;
    settings.video = video;
    return settings;
}

class QuietLog : public ::testing::Test {
  protected:
    // The sink holds this, so TearDown must remove it before the fixture is gone. The lock covers
    // lines logged from a host thread while the test reads them in logged.
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
    }
    bool logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

using RewardedVideoTest = QuietLog;

TEST_F(RewardedVideoTest, OutcomesFollowTheHeadlessSetting) {
    struct Case {
        HeadlessVideo video;
        bool hasVideo;
        int pausesWhilePlaying;
        int code;
    };
    // With None the game is not paused, yet it still gets a completion, with the unavailable code,
    // so a caller waiting for an answer is not left hanging.
    const Case cases[] = {
        {HeadlessVideo::Complete, true, 1, desktop::kVideoWatched},
        {HeadlessVideo::Fail, true, 1, desktop::kVideoClosedEarly},
        {HeadlessVideo::None, false, 0, desktop::kVideoUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(desktop::headlessVideoName(c.video));
        VideoProbe probe;
        HostRegistry registry;
        desktop::HostServicesConfig config;
        config.settings = headless(c.video);
        config.video = probe.callbacks();
        auto services = desktop::registerHostServices(registry, config);
        // The second argument is a JNI signature: ()Z takes nothing and returns a boolean,
        // (Ljava/lang/String;)V takes a string and returns nothing.
        EXPECT_EQ(registry.callBool("hasVideoAd", "()Z"), c.hasVideo);

        ASSERT_TRUE(
            registry.callVoid("playVideo", "(Ljava/lang/String;)V", {std::string("GiftAd")}));
        EXPECT_EQ(probe.pauses, c.pausesWhilePlaying) << "the game is paused as the clip starts";
        EXPECT_EQ(services->video().isShowing(), c.hasVideo);
        if (c.hasVideo) {
            // Virtual time: nothing ends until the desktop app's clock moves.
            EXPECT_TRUE(probe.snapshot().empty());
            services->video().advance(0.5);
            EXPECT_TRUE(services->video().isShowing());
            EXPECT_EQ(probe.resumes, 0);
            // Steps at most 300 frames, 5 s on top of the 0.5 s above, so a clip that does not end
            // fails the check below and cannot hang the test.
            for (int frame = 0; frame < 5 * 60 && services->video().isShowing(); ++frame)
                services->video().advance(1.0 / 60);
            EXPECT_FALSE(services->video().isShowing());
            EXPECT_EQ(probe.resumes, 1);
        }
        ASSERT_TRUE(probe.waitForCompletion());
        // waitIdle lets the host thread finish what it has queued, so that a wrong second callback
        // would be in the snapshot and fail the count.
        services->video().waitIdle();
        std::vector<Completion> done = probe.snapshot();
        ASSERT_EQ(done.size(), 1u) << "one callback per play";
        EXPECT_EQ(done[0].code, c.code);
        EXPECT_EQ(done[0].key, "GiftAd");
        EXPECT_NE(done[0].thread, std::this_thread::get_id()) << "called on the host's thread";
        registry.clear();
    }
}

TEST_F(RewardedVideoTest, CompleteNeedsTheWholeClipAndCloseEndsItEarly) {
    VideoProbe probe;
    desktop::HostSettings settings;  // windowed: the player decides
    settings.videoSeconds = 5.0;
    desktop::RewardedVideo video(settings, probe.callbacks());
    EXPECT_TRUE(video.hasVideo());
    video.play("VideoAd");
    // 4.9 s of a 5 s clip: close to the end but not there, so the close below must count as early.
    video.advance(4.9);
    EXPECT_TRUE(video.isShowing());
    // A press away from the close button does nothing; on it, the clip closes.
    EXPECT_FALSE(video.pressAt(10, 10, 640, 960));
    // The button is worked out from the same 640x960 area that is passed to pressAt; with another
    // size the centre could miss it.
    const desktop::PixelRect button = desktop::videoCloseButton(640, 960);
    EXPECT_TRUE(video.pressAt(button.x + button.w / 2, button.y + button.h / 2, 640, 960));
    EXPECT_FALSE(video.isShowing());
    ASSERT_TRUE(probe.waitForCompletion());
    video.waitIdle();
    ASSERT_EQ(probe.snapshot().size(), 1u);
    EXPECT_EQ(probe.snapshot()[0].code, desktop::kVideoClosedEarly);
    EXPECT_EQ(probe.snapshot()[0].key, "VideoAd");
    EXPECT_EQ(probe.resumes, 1);
}

TEST_F(RewardedVideoTest, ASecondRequestWhileShowingIsIgnored) {
    VideoProbe probe;
    desktop::RewardedVideo video(headless(HeadlessVideo::Complete), probe.callbacks());
    video.play("GiftAd");
    video.play("VideoAd");
    // Still one pause: the ignored request must not pause the game again, as just one resume would
    // follow.
    EXPECT_EQ(probe.pauses, 1);
    EXPECT_TRUE(logged("ignored"));
    video.advance(10.0);
    ASSERT_TRUE(probe.waitForCompletion());
    video.waitIdle();
    ASSERT_EQ(probe.snapshot().size(), 1u);
    EXPECT_EQ(probe.snapshot()[0].key, "GiftAd");

    // Once it has ended, the next video plays normally.
    video.play("VideoAd");
    video.advance(10.0);
    video.waitIdle();
    ASSERT_EQ(probe.snapshot().size(), 2u);
    EXPECT_EQ(probe.snapshot()[1].key, "VideoAd");
    EXPECT_EQ(probe.snapshot()[1].code, desktop::kVideoWatched);
}

TEST_F(RewardedVideoTest, ShuttingDownMidClipCallsNobody) {
    VideoProbe probe;
    {
        // The inner block destroys the video one second into the clip, while the probe lives on to
        // show that no completion came from the destructor.
        desktop::RewardedVideo video(headless(HeadlessVideo::Complete), probe.callbacks());
        video.play("GiftAd");
        video.advance(1.0);
    }
    EXPECT_TRUE(probe.snapshot().empty());
}

using HostServicesTest = QuietLog;

TEST_F(HostServicesTest, ShareSavesAScreenshotInThePicturesFolder) {
    ScratchFolder scratch("share");
    const fs::path pictures = scratch / "Pictures";

    desktop::HostServicesConfig config;
    config.settings = headless(HeadlessVideo::Complete);
    config.settings.picturesDir = pictures.string();
    std::vector<std::string> asked, told;
    // Stands in for the renderer: it notes the path and writes a small file there, which the
    // exists check further down relies on.
    config.saveScreenshot = [&](const std::string& path) {
        asked.push_back(path);
        std::ofstream(path) << "png";
        return true;
    };
    config.notice = [&](const std::string& text) { told.push_back(text); };
    HostRegistry registry;
    auto services = desktop::registerHostServices(registry, config);
    ASSERT_TRUE(registry.callVoid("share", "()V"));
    ASSERT_TRUE(registry.callVoid("share", "()V"));
    ASSERT_EQ(asked.size(), 2u);
    ASSERT_EQ(told.size(), 2u) << "each share tells the player where the picture went";
    EXPECT_EQ(told[0], desktop::HostServices::SharedText(asked[0]));
    EXPECT_NE(told[1].find(fs::path(asked[1]).filename().string()), std::string::npos);
    EXPECT_NE(told[1].find(pictures.string()), std::string::npos);
    EXPECT_NE(asked[0], asked[1]) << "a second share in the same second gets its own name";
    for (const std::string& path : asked) {
        EXPECT_EQ(fs::path(path).parent_path(), pictures);
        EXPECT_EQ(fs::path(path).extension(), ".png");
        EXPECT_TRUE(fs::exists(path));
        EXPECT_TRUE(logged(path));
    }
    // A renderer that cannot save: logged, no crash, and the player is told.
    config.saveScreenshot = [](const std::string&) { return false; };
    desktop::HostServices failing(config);
    EXPECT_EQ(failing.share(), "");
    // told is shared by both service objects, so the counts run on: two shares, this failure, then
    // the rating message sent through registry.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], desktop::HostServices::ShareFailedText(pictures.string()));

    // Rating: no store on a computer, and the player reads that it was not sent.
    ASSERT_TRUE(registry.callVoid("comment", "()V"));
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[3], desktop::HostServices::RateText());
    registry.clear();
}

TEST_F(HostServicesTest, ThePicturesFolderFallsBackToHome) {
    desktop::HostServices services({});
    const std::string folder = services.picturesFolder();
    EXPECT_FALSE(folder.empty());
    // A leading slash means an absolute path, so the folder does not depend on where the program
    // was started.
    EXPECT_EQ(folder.front(), '/');
}

TEST_F(HostServicesTest, ExitAsksAndQuitsOnlyOnYes) {
    struct Case {
        bool headlessRun;
        bool settingAnswer;
        int askAnswer;  // -1: no asker given
        int quits;
    };
    const Case cases[] = {
        {true, true, -1, 1},    // headless default: yes
        {true, false, -1, 0},   // headless, set to stay
        {false, true, 0, 0},    // the player says no
        {false, true, 1, 1},    // the player says yes
        {false, false, -1, 0},  // no message box under the dummy driver: the setting answers
    };
    for (const Case& c : cases) {
        desktop::HostServicesConfig config;
        config.settings.headless = c.headlessRun;
        config.settings.confirmExit = c.settingAnswer;
        int quits = 0;
        config.quit = [&] { ++quits; };
        // The asker is set just for the rows that give an answer. Where it is set it outranks
        // confirmExit: the third row has the setting at true, the player says no, and nothing
        // quits.
        if (c.askAnswer >= 0) config.askExit = [&] { return c.askAnswer == 1; };
        HostRegistry registry;
        auto services = desktop::registerHostServices(registry, config);
        ASSERT_TRUE(registry.callVoid("ExitGame", "()V"));
        EXPECT_EQ(quits, c.quits) << c.headlessRun << c.settingAnswer << c.askAnswer;
        registry.clear();
    }
}

TEST_F(HostServicesTest, TheRestAreAcceptedAndAnswerNothing) {
    HostRegistry registry;
    auto services = desktop::registerHostServices(registry, {});
    ASSERT_TRUE(registry.callVoid("comment", "()V"));
    EXPECT_TRUE(logged("rating"));
    for (const char* name : {"hideBannerAD", "hideNativeAd", "showParentsMail"})
        EXPECT_TRUE(registry.callVoid(name, "()V")) << name;
    EXPECT_TRUE(registry.callVoid("sendEmail", "(Ljava/lang/String;)V", {std::string("hi")}));
    EXPECT_TRUE(registry.callVoid("flushCameraEnviroment", "(Ljava/lang/String;)V",
                                  {std::string("p.png")}));
    EXPECT_EQ(registry.callString("CopyImageToPhotoForder",
                                  "(Ljava/lang/String;)Ljava/lang/String;", {std::string("p.png")}),
              "");
    EXPECT_EQ(registry.callString("getCaptureImgPath", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(registry.callBool("checkCanSaveImg", "()Z"));
    registry.clear();
}

TEST(HostSettingsTest, VideoSettingNames) {
    // A round trip: the name printed for a setting must parse back to the same setting.
    for (HeadlessVideo video :
         {HeadlessVideo::Complete, HeadlessVideo::Fail, HeadlessVideo::None}) {
        HeadlessVideo parsed = HeadlessVideo::Complete;
        ASSERT_TRUE(desktop::parseHeadlessVideo(desktop::headlessVideoName(video), parsed));
        EXPECT_EQ(parsed, video);
    }
    // Starts at Fail so that a failed parse writing Complete would be seen. Names are matched by
    // case, so the capitalised Complete is refused.
    HeadlessVideo untouched = HeadlessVideo::Fail;
    EXPECT_FALSE(desktop::parseHeadlessVideo("Complete", untouched));
    EXPECT_FALSE(desktop::parseHeadlessVideo("", untouched));
    EXPECT_EQ(untouched, HeadlessVideo::Fail);
}

}  // namespace

namespace {

// The clip's drawing and its own small loop on SDL's dummy video driver.
class VideoClipDrawingTest : public QuietLog {
  protected:
    void SetUp() override {
        QuietLog::SetUp();
        // The last argument 0 keeps a driver already set in the environment. SDL reads the
        // variable when the video subsystem starts, so this has to come before the init call.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        QuietLog::TearDown();
    }
};

TEST_F(VideoClipDrawingTest, TheCloseButtonIsDrawnWhereItIsHit) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    desktop::drawVideoClip(renderer, 360, 640, 2.5, 5.0);
    // SDL may batch draw commands; presenting carries them out, so the surface holds the picture
    // before pixels are read.
    SDL_RenderPresent(renderer);
    auto pixel = [&](int x, int y) {
        // pitch counts bytes and can exceed width * 4, so the row is found on a byte pointer and
        // only then read as 32-bit pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        Uint8 r, g, b, a;
        SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    const desktop::PixelRect button = desktop::videoCloseButton(360, 640);
    // The badge is dark at its rim and the cross is white through its centre.
    const auto rim = pixel(button.x + button.w / 2, button.y + 2);
    const auto centre = pixel(button.x + button.w / 2, button.y + button.h / 2);
    // Sums of three channels: below 420 is an average under 140, above 690 an average over 230.
    EXPECT_LT(rim[0] + rim[1] + rim[2], 3 * 140);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 230);
    // The progress bar is half full: orange at a quarter, grey at three quarters.
    const auto done = pixel(90, 640 - 15 - 6);
    // 2.5 of 5 s puts the bar's edge near x = 180, between the samples at 90 and 270; red alone is
    // enough to tell them apart.
    const auto todo = pixel(270, 640 - 15 - 6);
    EXPECT_GT(done[0], 200);
    EXPECT_LT(todo[0], 200);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(VideoClipDrawingTest, ItsOwnLoopEndsWhenTheCloseButtonIsClicked) {
    SDL_Window* window = SDL_CreateWindow("clip", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, 640, 960);  // the app's own drawing size, restored after

    VideoProbe probe;
    desktop::HostSettings settings;
    desktop::RewardedVideo video(settings, probe.callbacks());
    video.play("GiftAd");
    // Computed for the window's 360x640, not for the logical 640x960 set above, so the click only
    // hits if the loop works in window pixels.
    const desktop::PixelRect button = desktop::videoCloseButton(360, 640);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = button.x + button.w / 2;
    click.button.y = button.y + button.h / 2;
    SDL_PumpEvents();
    // Start-up window events are pumped in and thrown away, so that the click is the first thing
    // the loop finds. It is queued beforehand because nothing else on this thread can push it once
    // the loop runs.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    desktop::runVideoClipLoop(renderer, video);
    EXPECT_FALSE(video.isShowing());
    ASSERT_TRUE(probe.waitForCompletion());
    video.waitIdle();
    ASSERT_EQ(probe.snapshot().size(), 1u);
    EXPECT_EQ(probe.snapshot()[0].code, desktop::kVideoClosedEarly);
    // Filled in by SDL; the loop must have put back the app's size after drawing in its own.
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 960);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace
