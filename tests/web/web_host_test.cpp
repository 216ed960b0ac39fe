// The web host's browser-free part, natively: the store kept in the page's storage
// (reloads, damage, a browser that refuses to write), the host methods the game
// calls with their stand-ins, the canvas rules and the finger ids.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/host/HostRegistry.h"
#include "game/state/PZSQLiteData.h"
#include "web/core/Browser.h"
#include "web/core/WebHostServices.h"
#include "web/core/WebScreen.h"
#include "web/core/WebStorage.h"

namespace {

using web::WebStorage;

// The page: its storage outlives every WebStorage made over it, as localStorage
// outlives a reload.
class FakeBrowser : public web::Browser {
  public:
    // Tests reach into this map directly, to plant damaged text before a store opens or to read
    // back what a store really wrote.
    std::map<std::string, std::string> entries;
    // Makes saveEntry fail without touching the entries, like a browser whose storage is full.
    // Reading and removing still work while it is set.
    bool refuseWrites = false;
    std::vector<std::string> videos;
    // The PNG bytes and the file name of each shared picture, in the order they were handed over.
    std::vector<std::pair<std::vector<uint8_t>, std::string>> shared;
    int ratings = 0, exitQuestions = 0, ended = 0;

    // An absent entry answers nullopt rather than some text, so the store can tell a first visit
    // from an entry that needs checking.
    std::optional<std::string> loadEntry(const std::string& name) override {
        auto it = entries.find(name);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool saveEntry(const std::string& name, const std::string& text) override {
        // The refusal comes before the assignment, so the text stored earlier survives a failed
        // save, and the refused-write test counts on that.
        if (refuseWrites) return false;
        entries[name] = text;
        return true;
    }
    void removeEntry(const std::string& name) override { entries.erase(name); }
    void playVideo(const std::string& key) override { videos.push_back(key); }
    void sharePicture(const std::vector<uint8_t>& png, const std::string& name) override {
        shared.emplace_back(png, name);
    }
    void openRating() override { ++ratings; }
    void askExit() override { ++exitQuestions; }
    void gameEnded() override { ++ended; }
};

// No test makes a file here. Path and table together form the key of one page entry, through
// WebStorage::entryName.
const std::string kPath = "/data/Common/common.conf";
const std::string kTable = "CommonData";

TEST(WebStorageTest, ValuesOutliveAReloadAndRemoveAndClearAreKept) {
    FakeBrowser page;
    {
        // The inner scope destroys this store before the next one opens, so values read later can
        // only have come through the page.
        WebStorage store(page);
        ASSERT_TRUE(store.init(kPath, kTable));
        EXPECT_TRUE(store.setItem("level", "3"));
        // Quotes and a two-byte UTF-8 letter would break the stored JSON or change on the way if
        // they were not escaped and read back exactly.
        EXPECT_TRUE(store.setItem("nickname", "Biscuit \"the brave\" \xC3\xA9"));
        EXPECT_TRUE(store.setItem("gone", "x"));
        EXPECT_TRUE(store.removeItem("gone"));
        // Removing a key that was never set counts as success: the wanted state already holds.
        EXPECT_TRUE(store.removeItem("never there"));
        EXPECT_EQ(store.getItem("missing"), std::nullopt);
    }
    // A reload: a new store over the same page.
    WebStorage again(page);
    ASSERT_TRUE(again.init(kPath, kTable));
    EXPECT_EQ(again.getItem("level"), "3");
    EXPECT_EQ(again.getItem("nickname"), "Biscuit \"the brave\" \xC3\xA9");
    EXPECT_EQ(again.getItem("gone"), std::nullopt);
    // Another table in the same page keeps its own values.
    WebStorage other(page);
    // Same path, different table, so entryName has to give a different key. Were the key made from
    // the path alone, "level" would read "3" here.
    ASSERT_TRUE(other.init(kPath, "Other"));
    EXPECT_EQ(other.getItem("level"), std::nullopt);
    EXPECT_TRUE(again.clear());
    // The clear went through another store object, so a third one over the page shows that it
    // reached the storage and not just memory.
    WebStorage third(page);
    ASSERT_TRUE(third.init(kPath, kTable));
    EXPECT_EQ(third.getItem("level"), std::nullopt);
}

TEST(WebStorageTest, EveryWriteIsStoredBeforeItReturns) {
    FakeBrowser page;
    WebStorage store(page);
    ASSERT_TRUE(store.init(kPath, kTable));
    // Checked before any setItem, so the write can only have come from init itself.
    ASSERT_TRUE(page.entries.count(WebStorage::entryName(kPath, kTable)))
        << "a fresh table is written at once";
    store.setItem("hunger", "42");
    // Decodes the page's own text while the store is still open. A store that saved only on
    // destroy() or in its destructor would fail here.
    auto items = WebStorage::decode(page.entries[WebStorage::entryName(kPath, kTable)]);
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ((*items)["hunger"], "42");
}

TEST(WebStorageTest, ADamagedEntryIsMovedAsideKeptAndAFreshTableStarts) {
    const std::string entry = WebStorage::entryName(kPath, kTable);
    // Each text breaks a different check: the JSON syntax, the format name, the type of a value,
    // the type of "items", the version, or the type of the outermost value.
    const std::vector<std::string> damaged = {
        "{\"format\":\"woofdales-store\",\"version\":1,\"items\":{\"level\":\"7\"",  // cut short
        "not json at all",
        "{\"format\":\"something else\",\"version\":1,\"items\":{}}",
        "{\"format\":\"woofdales-store\",\"version\":1,\"items\":{\"level\":7}}",  // not text
        "{\"format\":\"woofdales-store\",\"version\":1,\"items\":[]}",
        "{\"format\":\"woofdales-store\",\"items\":{}}",  // no version
        "[1, 2, 3]",
        "",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        FakeBrowser page;
        page.entries[entry] = text;
        WebStorage store(page);
        // Damage does not make init fail as long as the old text can be moved aside.
        ASSERT_TRUE(store.init(kPath, kTable));
        EXPECT_EQ(store.getItem("level"), std::nullopt);
        const std::string aside = store.lastMovedAside();
        // The name ends in ".damaged-", eight digits, a dash and six digits, with nothing after
        // them when the name is still free.
        EXPECT_TRUE(std::regex_match(aside, std::regex(".*\\.damaged-\\d{8}-\\d{6}"))) << aside;
        // Looked up with count first, because operator[] on the map would quietly create a missing
        // entry.
        ASSERT_TRUE(page.entries.count(aside));
        EXPECT_EQ(page.entries[aside], text) << "kept exactly as it was";
        EXPECT_TRUE(WebStorage::decode(page.entries[entry]).has_value()) << "a fresh table";
        EXPECT_TRUE(store.setItem("level", "1"));
    }
}

TEST(WebStorageTest, ASecondDamageOnTheSameSecondGetsItsOwnName) {
    FakeBrowser page;
    const std::string entry = WebStorage::entryName(kPath, kTable);
    std::vector<std::string> asides;
    // The three rounds normally run within one second, so the time in the name cannot be relied on
    // to tell them apart. Each round plants new damage over the fresh table that the round before
    // left behind.
    for (int i = 0; i < 3; ++i) {
        page.entries[entry] = "broken " + std::to_string(i);
        WebStorage store(page);
        ASSERT_TRUE(store.init(kPath, kTable));
        asides.push_back(store.lastMovedAside());
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    // Also catches the first and third names being equal, which the checks above do not compare:
    // the later text would have replaced "broken 0".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.entries[asides[size_t(i)]], "broken " + std::to_string(i));
}

TEST(WebStorageTest, ARefusedWriteKeepsWhatIsStoredAndWhatIsRead) {
    FakeBrowser page;
    WebStorage store(page);
    ASSERT_TRUE(store.init(kPath, kTable));
    ASSERT_TRUE(store.setItem("gold", "10"));
    page.refuseWrites = true;  // storage full
    // The new value must not stay in memory after the page refused it. Otherwise the game would go
    // on with 99 and find 10 after a reload.
    EXPECT_FALSE(store.setItem("gold", "99"));
    EXPECT_EQ(store.getItem("gold"), "10") << "the game reads what a reload would find";
    // The fake page's removeEntry ignores refuseWrites and reports nothing, so these two answers
    // have to come from a refused save of the table.
    EXPECT_FALSE(store.removeItem("gold"));
    EXPECT_FALSE(store.clear());
    EXPECT_EQ(store.getItem("gold"), "10");
    page.refuseWrites = false;
    // The same store works again as soon as the page accepts writes; it needs no new init.
    EXPECT_TRUE(store.setItem("gold", "11"));
    WebStorage reload(page);
    ASSERT_TRUE(reload.init(kPath, kTable));
    EXPECT_EQ(reload.getItem("gold"), "11");
}

TEST(WebStorageTest, ADamagedEntryThatCannotBeMovedAsideIsLeftAsItIs) {
    FakeBrowser page;
    const std::string entry = WebStorage::entryName(kPath, kTable);
    page.entries[entry] = "broken";
    // Set before init, because moving the damaged text aside needs a write of its own.
    page.refuseWrites = true;
    WebStorage store(page);
    // Starting a fresh table here would overwrite the only copy of the damaged text, so init gives
    // up instead.
    EXPECT_FALSE(store.init(kPath, kTable));
    EXPECT_EQ(page.entries[entry], "broken") << "never deleted";
    // After the failed init the store behaves as a closed one: writes fail and reads find nothing.
    EXPECT_FALSE(store.setItem("level", "2"));
    EXPECT_EQ(store.getItem("level"), std::nullopt);
}

TEST(WebStorageTest, ClosedStoresAndUnusableNamesAnswerNothing) {
    FakeBrowser page;
    WebStorage store(page);
    // A store that was never opened refuses quietly instead of crashing, and does so again after
    // destroy().
    EXPECT_FALSE(store.setItem("a", "b"));
    EXPECT_EQ(store.getItem("a"), std::nullopt);
    EXPECT_FALSE(store.init("", kTable));
    EXPECT_FALSE(store.init(kPath, ""));
    // The failed attempts above leave the object usable, so a later init with good names still
    // opens it.
    ASSERT_TRUE(store.init(kPath, kTable));
    store.destroy();
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.setItem("a", "b"));
}

// --- The host methods, through the registry the game calls ---

class WebHostServicesTest : public ::testing::Test {
  protected:
    // The registry is shared by the whole process, so it is emptied before each test; methods left
    // by an earlier one would call into a fixture that is gone.
    void SetUp() override {
        HostRegistry::instance().clear();
        web::WebHostConfig config;
        // Stands in for reading the drawn frame: 4 x 3 pixels of 4 bytes, so 48 bytes of 200. With
        // frameReadable off it reports failure and leaves the outputs alone.
        config.readFrame = [this](std::vector<uint8_t>& rgba, int& w, int& h) {
            if (!frameReadable) return false;
            w = 4;
            h = 3;
            rgba.assign(size_t(w * h * 4), 200);
            return true;
        };
        config.pauseGame = [this] { ++paused; };
        config.resumeGame = [this] { ++resumed; };
        // Keeps code and key together and in order, so a test can see both a wrong result and one
        // report too many.
        config.watchVideoComplete = [this](int code, const std::string& key) {
            completions.emplace_back(code, key);
        };
        config.quit = [this] { ++quits; };
        // The test keeps its own pointer beside the registered one, to play the page's side:
        // videoFinished, afterFrame and exitAnswered are called on it directly.
        services = std::make_shared<web::WebHostServices>(page, config);
        web::WebHostServices::registerInto(HostRegistry::instance(), services);
    }
    void TearDown() override {
        // The game's store is another shared instance and would carry its values into the next
        // test. It is released while its host methods are still registered.
        PZSQLiteData::Release();
        HostRegistry::instance().clear();
    }

    // Declared before the services that use it, so it is destroyed after them.
    FakeBrowser page;
    std::shared_ptr<web::WebHostServices> services;
    bool frameReadable = true;
    int paused = 0, resumed = 0, quits = 0;
    std::vector<std::pair<int, std::string>> completions;
};

TEST_F(WebHostServicesTest, EveryMethodTheGameCallsIsThere) {
    // Name and signature are both part of the lookup: a method registered under the right name
    // with other argument types would not be found.
    for (const auto& [name, signature] : web::webHostMethodSignatures())
        EXPECT_NE(HostRegistry::instance().find(name, signature), nullptr) << name << signature;
}

TEST_F(WebHostServicesTest, TheGamesStoreKeepsItsValuesInThePage) {
    PZSQLiteData::Init(kPath, kTable);
    PZSQLiteData* store = PZSQLiteData::getInstance();
    store->set("level", 4);
    store->set("mood", 0.5f);
    store->set("need_guide", false);
    // The fallback differs from the stored value here and in the reads below, so a lost value
    // cannot pass as a kept one.
    EXPECT_EQ(store->get("level", 1), 4);
    PZSQLiteData::Release();
    // Reopened (a reload): the same values come back.
    PZSQLiteData::Init(kPath, kTable);
    // Fetched again after Init, since the earlier pointer belongs to the instance that Release
    // ended.
    store = PZSQLiteData::getInstance();
    EXPECT_EQ(store->get("level", 1), 4);
    EXPECT_FLOAT_EQ(store->get("mood", 1.0f), 0.5f);
    EXPECT_FALSE(store->get("need_guide", true));
    auto items = WebStorage::decode(page.entries[WebStorage::entryName(kPath, kTable)]);
    ASSERT_TRUE(items.has_value());
    // Values are stored as text, a float with six decimals: 0.5 becomes "0.500000".
    EXPECT_EQ((*items)["mood"], "0.500000");
}

TEST_F(WebHostServicesTest, AVideoPausesTheGameAndReportsHowItEnded) {
    auto& registry = HostRegistry::instance();
    // The signatures are JNI descriptors: "()Z" takes nothing and returns a boolean, and
    // "(Ljava/lang/String;)V" takes a string and returns nothing.
    EXPECT_TRUE(registry.callBool("hasVideoAd", "()Z"));
    registry.callVoid("playVideo", "(Ljava/lang/String;)V", {std::string("GiftAd")});
    EXPECT_EQ(page.videos, std::vector<std::string>{"GiftAd"});
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(services->isVideoShowing());
    // A second request while it shows is ignored.
    registry.callVoid("playVideo", "(Ljava/lang/String;)V", {std::string("GiftAd")});
    EXPECT_EQ(page.videos.size(), 1u);
    // The page reports only a code. The key in the completion is the one remembered from
    // playVideo.
    services->videoFinished(web::kVideoWatched);
    EXPECT_EQ(resumed, 1);
    // An ASSERT, because reading completions[0] from an empty vector would be undefined.
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], std::make_pair(0, std::string("GiftAd")));
    // Closed early: a non-zero code; a late duplicate report changes nothing.
    registry.callVoid("playVideo", "(Ljava/lang/String;)V", {std::string("VideoAd")});
    services->videoFinished(7);
    // No video is showing by now, so this 0 must not turn the closed video into a watched one.
    services->videoFinished(0);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[1], std::make_pair(web::kVideoClosedEarly, std::string("VideoAd")));
}

TEST_F(WebHostServicesTest, ShareTakesTheNextDrawnFrameAsAPng) {
    // The call only notes the wish. The pixels are read in afterFrame, once a frame has been
    // drawn.
    HostRegistry::instance().callVoid("share", "()V");
    EXPECT_TRUE(page.shared.empty()) << "nothing until a frame is drawn";
    EXPECT_TRUE(services->afterFrame());
    ASSERT_EQ(page.shared.size(), 1u);
    const auto& [png, name] = page.shared[0];
    // A PNG opens with an eight-byte signature whose second to fourth bytes spell "PNG". The
    // length is checked first so that the iterators below stay in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_TRUE(std::regex_match(name, std::regex("Woofdales-\\d{8}-\\d{6}\\.png"))) << name;
    EXPECT_FALSE(services->afterFrame()) << "one share, one picture";
    frameReadable = false;
    HostRegistry::instance().callVoid("share", "()V");
    // The share was asked for, but the frame could not be read, so nothing is handed to the page
    // and the count stays at one.
    EXPECT_FALSE(services->afterFrame());
    EXPECT_EQ(page.shared.size(), 1u);
}

TEST_F(WebHostServicesTest, RatingAndTheExitQuestionAnswer) {
    auto& registry = HostRegistry::instance();
    registry.callVoid("comment", "()V");
    EXPECT_EQ(page.ratings, 1);
    registry.callVoid("ExitGame", "()V");
    registry.callVoid("ExitGame", "()V");  // asked once while the question shows
    EXPECT_EQ(page.exitQuestions, 1);
    // Answering no closes the question without quitting and lets the game ask again, which the
    // next ExitGame needs.
    services->exitAnswered(false);
    EXPECT_EQ(quits, 0);
    registry.callVoid("ExitGame", "()V");
    // Only a yes to an open question runs the quit callback and tells the page that the game has
    // ended.
    services->exitAnswered(true);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(page.ended, 1);
    services->exitAnswered(true);  // no question open: nothing
    EXPECT_EQ(quits, 1);
}

TEST_F(WebHostServicesTest, PhoneOnlyServicesAnswerAsAHostWithNothingToOffer) {
    auto& registry = HostRegistry::instance();
    EXPECT_FALSE(registry.callBool("checkCanSaveImg", "()Z"));
    EXPECT_EQ(registry.callString("getCaptureImgPath", "()Ljava/lang/String;"), "");
    EXPECT_TRUE(registry.callVoid("hideBannerAD", "()V"));
}

// --- Canvas and fingers ---

TEST(WebScreenTest, TheCanvasIsPortraitAtTheDevicePixelRatio) {
    // Window size and ratio go in; the expected width, left edge and backing size in pixels come
    // out. The height needs no field, as it is always the window's.
    struct Case {
        double w, h, ratio;
        double cssW, left;
        int pxW, pxH;
    };
    // The width is the smaller of the window's and three quarters of its height, rounded down. At
    // 844 x 390 that is 292.5, so 292, with (844 - 292) / 2 = 276 left over on each side. Pixel
    // sizes round down as well: 393 * 2.75 = 1080.75 gives 1080.
    const Case cases[] = {
        {390, 844, 3, 390, 0, 1170, 2532},     // a phone fills its screen
        {360, 800, 3, 360, 0, 1080, 2400},     // 1080 x 2400
        {1280, 800, 1, 600, 340, 600, 800},    // a desktop window: a 3 : 4 column, centred
        {844, 390, 2, 292, 276, 584, 780},     // a phone turned sideways
        {600, 800, 1.5, 600, 0, 900, 1200},    // a tablet upright, the widest shape
        {393, 851, 2.75, 393, 0, 1080, 2340},  // a fractional ratio rounds down
        {390, 844, 0, 390, 0, 390, 844},       // no ratio reported: 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        web::CanvasLayout l = web::layoutCanvas(c.w, c.h, c.ratio);
        EXPECT_DOUBLE_EQ(l.width, c.cssW);
        EXPECT_DOUBLE_EQ(l.height, c.h);
        EXPECT_DOUBLE_EQ(l.left, c.left);
        EXPECT_EQ(l.pixelWidth, c.pxW);
        EXPECT_EQ(l.pixelHeight, c.pxH);
    }
    EXPECT_EQ(web::layoutCanvas(0, 800, 2).pixelWidth, 0) << "a window not laid out yet";
}

TEST(WebScreenTest, FingersGetSmallIdsReusedWhenTheyLift) {
    web::TouchIds ids;
    // A browser's finger id may not fit in 32 bits, as this one does not, so it is mapped to a
    // small number counted from 1.
    EXPECT_EQ(ids.press(1234567890123), 1);
    EXPECT_EQ(ids.press(77), 2);
    EXPECT_EQ(ids.press(77), 2) << "the same finger keeps its id";
    EXPECT_EQ(ids.find(1234567890123), 1);
    // Release answers the id it frees, so the caller can still say which finger lifted.
    EXPECT_EQ(ids.release(1234567890123), 1);
    EXPECT_EQ(ids.find(1234567890123), std::nullopt);
    // Finger 77 still holds 2, so the gap at 1 is filled before a new number is used.
    EXPECT_EQ(ids.press(5), 1) << "the lowest free id";
    EXPECT_EQ(ids.release(999), std::nullopt);
    // Fingers 77 and 5 are already down. New ones from 100 upwards fill the remaining places, each
    // press adding one, until the limit ends the loop.
    for (int64_t f = 100; ids.down() < size_t(web::TouchIds::kMaxFingers); ++f) ids.press(f);
    EXPECT_EQ(ids.press(4242), std::nullopt) << "one finger too many is ignored";
    ids.clear();
    EXPECT_EQ(ids.down(), 0u);
}

}  // namespace
