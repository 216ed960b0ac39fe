// The settings and the level info on the real game: the music and sound switches
// (drag, snap back, tap, ends of the track, speed, the setting applied after the slide),
// the choice surviving a restart (a game restarted with music off stays silent, checked
// through the silent audio backend's calls), rate and share through the host, and the
// info dialog listing what the catalogs say.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/host/HostRegistry.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZShopData.h"
#include "support/ScratchFolder.h"
#include "tests/game/ScreensTestSupport.h"

namespace {

// Gives null when another backend is installed, since the cast is checked at run time. The restart
// test calls it again after the second boot and asserts the result before using it.
engine::SilentAudioBackend* silentAudio() {
    return dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioEngine::instance().backend());
}

class SettingTest : public ScreensTest {
  protected:
    // Boots with `options` as they stand, so a test has to fill them in first. Any step that fails
    // gives null, and the tests assert on that before looking for knobs.
    SettingDialog* openSettings() {
        if (!bootToTitle(options)) return nullptr;
        driver->advance(0.5);
        if (!driver->tap("@Button_Setting")) return nullptr;
        driver->advance(0.5);  // popped in
        return onTop<SettingDialog>();
    }
    engine::Widget* knob(const char* name) const { return driver->find(name); }
    // Reads 0 with the switch on and travel() with it off.
    float left(engine::Widget* w) const { return PZEngineHelper::GetWidgetRelativeLeft(w); }
    // The track is the knob's parent, so the largest left is the track's width less the knob's
    // own: a 200 wide track with an 80 wide knob would give 120.
    float travel(engine::Widget* w) const {
        return static_cast<float>(PZEngineHelper::GetWidgetWidth(w->getParent()) -
                                  PZEngineHelper::GetWidgetWidth(w));
    }
    // Drags a knob sideways by dx design units and lets go.
    void dragKnob(engine::Widget* w, float dx) {
        engine::Vec2 from = desktop::GameDriver::centreOf(w);
        // Subtracting two converted points cancels the parent's position and leaves how many world
        // units one design unit covers. With a factor of 1.5, a dx of 40 becomes a drag of 60.
        // Only x is used, so the drag stays level.
        engine::Vec2 scale = w->getParent()->convertToWorldSpace(engine::Vec2(1, 0)) -
                             w->getParent()->convertToWorldSpace(engine::Vec2(0, 0));
        driver->dragBetween(from, from + engine::Vec2(dx * scale.x, 0), 0.2);
    }

    // Kept in the fixture so that a test can boot a second time with the very same options.
    desktop::GameDriverOptions options;
};

}  // namespace

TEST_F(SettingTest, DraggingMusicPastTheMiddleSlidesItOffThenTurnsMusicOff) {
    ASSERT_NE(openSettings(), nullptr);
    engine::Widget* music = knob("@Button_Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isBright()) << "music starts on, the knob at the left";
    EXPECT_FLOAT_EQ(left(music), 0);
    const float span = travel(music);
    // The timing below needs a slide of some length. A span of 60 let go at 0.6 leaves 24 units,
    // or 0.08 s at 300 units a second, which is still longer than the 1/30 s margin.
    ASSERT_GT(span, 60);

    dragKnob(music, span * 0.6f);  // a little past the middle
    EXPECT_FALSE(music->isTouchEnabled()) << "a sliding knob takes no touches";
    // Measured from where the knob is now and not taken as 0.4 of the span, so frames already
    // spent on the drag do not upset the timing.
    const float rest = span - left(music);
    // It slides the rest of the way at 300 units a second, then dims...
    driver->advance(rest / SettingDialog::kSlideSpeed - 1.0 / 30);
    // The clock stands 1/30 s before the arrival, which is 10 units short at 300 a second.
    EXPECT_LT(left(music), span);
    EXPECT_TRUE(PZAudioHelp::IsMusicEnable());
    // Goes from 1/30 s before the arrival to 1/30 s after it: enough for the knob to rest and dim,
    // yet well inside the 0.1 s before the setting is applied.
    driver->advance(1.0 / 15);
    EXPECT_FLOAT_EQ(left(music), span);
    EXPECT_FALSE(music->isBright());
    EXPECT_TRUE(PZAudioHelp::IsMusicEnable()) << "applied 0.1 s after it arrives";
    // Now about 0.15 s past the arrival, so the 0.1 s delay has run out.
    driver->advance(0.12);
    EXPECT_FALSE(PZAudioHelp::IsMusicEnable());
    EXPECT_TRUE(music->isTouchEnabled());
    EXPECT_TRUE(silentAudio()->musicPaused()) << "the title's music stops at once";
    EXPECT_TRUE(PZAudioHelp::IsEffectEnable()) << "the other switch is untouched";
}

TEST_F(SettingTest, ReleasedLeftOfTheMiddleTheKnobSnapsBackOn) {
    ASSERT_NE(openSettings(), nullptr);
    engine::Widget* sound = knob("@Button_Sound");
    const float span = travel(sound);
    // Stays left of the middle, so letting go must bring the knob back to 0 and leave the setting
    // alone.
    dragKnob(sound, span * 0.35f);
    driver->advance(0.5);
    EXPECT_FLOAT_EQ(left(sound), 0);
    EXPECT_TRUE(sound->isBright());
    EXPECT_TRUE(PZAudioHelp::IsEffectEnable());
}

TEST_F(SettingTest, AKnobStaysInsideItsTrack) {
    ASSERT_NE(openSettings(), nullptr);
    engine::Widget* sound = knob("@Button_Sound");
    const float span = travel(sound);
    // Every move below is an offset from this one starting point, not from the previous move.
    const engine::Vec2 from = desktop::GameDriver::centreOf(sound);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    struct Case {
        float dx;
        float expectedLeft;
    };
    // Touches are sent by hand because the knob has to be read while the finger is still down, and
    // dragKnob also lets go. The same touch id, 0, runs through began, moved and ended.
    dispatcher->dispatchTouchBegan(0, from);
    driver->frames(1);
    // Too far left is held at 0, half the span is followed exactly, and three spans is held at the
    // end. The middle case comes after the overshoot, so it also shows that the 200 units pulled
    // past the left end are not owed back. The offsets are used unscaled, which takes one design
    // unit to be one world unit on this screen.
    for (Case c : {Case{-200, 0}, Case{span / 2, span / 2}, Case{span * 3, span}}) {
        dispatcher->dispatchTouchMoved(0, from + engine::Vec2(c.dx, 0));
        driver->frames(1);
        EXPECT_NEAR(left(sound), c.expectedLeft, 1.0f) << "moved by " << c.dx;
    }
    // Ends where the last move was, so the release adds no movement and only decides the side.
    dispatcher->dispatchTouchEnded(0, from + engine::Vec2(span * 3, 0));
    driver->advance(1.0);
    EXPECT_FLOAT_EQ(left(sound), span) << "let go far right: off";
    EXPECT_FALSE(PZAudioHelp::IsEffectEnable());
}

TEST_F(SettingTest, ATapFlipsASwitch) {
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Sound"));
    // A sliding knob takes no touches, so the second tap has to wait until the slide and the delay
    // after it are over.
    driver->advance(1.0);
    EXPECT_FALSE(PZAudioHelp::IsEffectEnable());
    EXPECT_FALSE(knob("@Button_Sound")->isBright());
    ASSERT_TRUE(driver->tap("@Button_Sound"));
    driver->advance(1.0);
    EXPECT_TRUE(PZAudioHelp::IsEffectEnable());
    EXPECT_FLOAT_EQ(left(knob("@Button_Sound")), 0);
}

TEST_F(SettingTest, ClosingWhileAKnobSlidesKeepsTheChoice) {
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Music"));
    // No time is advanced between the two taps, so the dialog is told to close before the slide
    // and its 0.1 s delay have run their course.
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.6);
    EXPECT_EQ(countOnTop<SettingDialog>(), 0);
    // Checked with the dialog gone: the choice must not depend on the dialog staying open until
    // the knob arrives.
    EXPECT_FALSE(PZAudioHelp::IsMusicEnable());
}

TEST_F(SettingTest, RateAndShareAskTheHost) {
    ASSERT_NE(openSettings(), nullptr);
    int comments = 0, shares = 0;
    // "()V" is the JNI signature for no arguments and no result, so the handler returns an empty
    // HostValue. The handlers count calls in this test's own locals.
    HostRegistry::instance().add("comment", "()V", [&](const auto&) {
        ++comments;
        return HostValue{};
    });
    HostRegistry::instance().add("share", "()V", [&](const auto&) {
        ++shares;
        return HostValue{};
    });
    // Read before the taps, so that a gift from either button would show as a difference.
    const int gems = PZGameData::getInstance()->getStone();
    ASSERT_TRUE(driver->tap("@Button_Rate"));
    ASSERT_TRUE(driver->tap("@Button_Share"));
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(PZGameData::getInstance()->getStone(), gems) << "the settings pay no gifts";
    EXPECT_NE(onTop<SettingDialog>(), nullptr) << "the settings stay open";
}

TEST_F(SettingTest, WithMusicAndSoundsOffARestartedGameStaysSilent) {
    ScratchFolder data("settings");
    // Set before the first boot, because both boots must use the same folder: the second game can
    // find there what the first one saved.
    options.writablePath = data.path().string();
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_TRUE(driver->tap("@Button_Music"));
    ASSERT_TRUE(driver->tap("@Button_Sound"));
    driver->advance(1.0);
    ASSERT_FALSE(PZAudioHelp::IsMusicEnable());
    ASSERT_FALSE(PZAudioHelp::IsEffectEnable());
    // The first game has to be gone before the second one boots.
    driver.reset();

    ASSERT_NE(bootToTitle(options), nullptr);
    engine::SilentAudioBackend* audio = silentAudio();
    ASSERT_NE(audio, nullptr);
    PZGameData::getInstance()->setNeedGuideEnd();
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(2.0);
    ASSERT_TRUE(driver->tap("@Panel_Level"));  // a tap and a dialog: two sounds asked for
    driver->advance(1.0);
    EXPECT_FALSE(PZAudioHelp::IsMusicEnable()) << "the choice survived the restart";
    EXPECT_FALSE(PZAudioHelp::IsEffectEnable());
    // Music is loaded (so turning it on resumes it) but never heard; no effect starts.
    EXPECT_GE(audio->count("playMusic"), 1u);
    EXPECT_TRUE(audio->musicPaused());
    EXPECT_FALSE(audio->isMusicPlaying());
    // The two sounds asked for above must be dropped before they reach the backend, not merely
    // played unheard.
    EXPECT_EQ(audio->count("playEffect"), 0u);
    EXPECT_EQ(audio->count("resumeMusic"), 0u);
    // Every track started is paused by the very next call, before a frame could play it.
    const auto& calls = audio->calls();
    // The count of at least one playMusic above keeps this loop from passing on an empty list.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == "playMusic") {
            // A playMusic as the very last call has no pause after it. The assert reports that and
            // also keeps calls[i + 1] inside the list.
            ASSERT_LT(i + 1, calls.size());
            EXPECT_EQ(calls[i + 1].op, "pauseMusic") << calls[i].path;
        }
    // The end of the test body would be too late, since `data` is destroyed there, ahead of
    // TearDown.
    driver.reset();  // the game closes before its folder goes
}

namespace {

// What one cell shows on screen. The level stays text, as the label has it, so the test compares
// what the player reads and not the dialog's own data.
struct CellView {
    std::string icon;
    std::string level;
    bool locked;
};

// Finds the row by its tag under the group panel, then the list inside it. If any of these is not
// there the result is empty, and the caller's size check fails instead of a null being followed.
std::vector<CellView> cellsOfRow(InfoDialog* dialog, int row) {
    std::vector<CellView> out;
    engine::Widget* group = dialog->find("@Panel_Group");
    engine::Node* line = group ? group->getChildByTag(row) : nullptr;
    auto* list = line ? dynamic_cast<engine::ListView*>(engine::seekWidgetByName(line, "ListView"))
                      : nullptr;
    if (!list) return out;
    for (engine::Widget* cell : list->getItems()) {
        auto* image =
            dynamic_cast<engine::ImageView*>(engine::seekWidgetByName(cell, "Image_Icon"));
        engine::Node* lock = engine::seekWidgetByName(cell, "Panel_Lock");
        // A cell without an icon gives an empty name, and a lock that is missing or hidden counts
        // as unlocked.
        out.push_back(
            {image ? image->getRenderFile().name : "",
             PZEngineHelper::GetTextString(engine::seekWidgetByName(cell, "AtlasLabel_Level")),
             lock && lock->isVisible()});
    }
    return out;
}

}  // namespace

TEST_F(ScreensTest, TheInfoDialogListsWhatTheCatalogsSay) {
    ASSERT_NE(startHubPastTutorial(), nullptr);
    // The maximum is read again on each pass, so the loop holds even if levels need different
    // amounts of experience.
    PZGameData* game = PZGameData::getInstance();
    while (game->getLevel() < 4) game->alterExperienceValue(game->getMaxExperience());
    driver->advance(0.5);
    ASSERT_TRUE(PZGameManager::ShowOnTop(ScreenLinks::CreateInfoDialog()));
    InfoDialog* info = onTop<InfoDialog>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(PZEngineHelper::GetTextString(info->find("@AtlasLabel_Level")), "4");

    const PZShopData& shop = *PZGameAccess::Shop();
    // One list for each row: food, toys, clothes. The clothes groups are laid end to end, so the
    // row's size can be compared with the total over all groups.
    std::vector<InfoDialog::Entry> expected[3];
    for (const FoodItem& f : shop.getFoodList())
        expected[0].push_back({f.IconImage, f.Level_limit});
    for (const ToyItem& t : shop.getToyList()) expected[1].push_back({t.IconImage, t.Level_limit});
    for (const FashionGroupItem& g : shop.getFashionList())
        for (const FashionItem& f : g.Items) expected[2].push_back({f.IconImage, f.Level_limit});
    ASSERT_FALSE(expected[0].empty());
    ASSERT_FALSE(expected[1].empty());
    ASSERT_GT(expected[2].size(), 3u);

    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::vector<CellView> cells = cellsOfRow(info, row);
        ASSERT_EQ(cells.size(), expected[row].size());
        int last = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Text that is not a number makes stoi throw, which fails the test.
            const int shownLevel = std::stoi(cells[i].level);
            // The lock starts strictly above the player's level: at level 4 a limit of 4 is open
            // and a limit of 5 is locked.
            EXPECT_EQ(cells[i].locked, shownLevel > 4)
                << cells[i].icon << ": lock from level " << shownLevel << " at level 4";
            // Food and toys are compared place by place with the catalog. Clothes are sorted, so
            // here only their order is checked; how ties fall is left to the InfoRows test.
            if (row < 2) {
                EXPECT_EQ(cells[i].icon, expected[row][i].Icon) << "catalog order";
                EXPECT_EQ(shownLevel, expected[row][i].Level);
            } else {
                EXPECT_GE(shownLevel, last) << "clothes by ascending level, whatever the group";
                last = shownLevel;
            }
        }
    }
    // An item whose limit is the player's level shows no lock.
    const std::vector<CellView> toys = cellsOfRow(info, 1);
    // Without a toy of exactly level 4 the lock check above would never meet the case of limit
    // equal to level.
    const bool levelFourToy = std::any_of(
        toys.begin(), toys.end(), [](const CellView& c) { return c.level == "4" && !c.locked; });
    EXPECT_TRUE(levelFourToy) << "the catalog has a toy of level 4";
    driver->advance(0.6);
    ASSERT_TRUE(driver->tap("@Button_Close"));
    driver->advance(0.6);
    EXPECT_EQ(countOnTop<InfoDialog>(), 0);
}

// Needs no running game, because the rows are worked out from the catalog passed in. Laid end to
// end the groups give hat9, hat1, coat5, coat1. By level, hat1 and coat1 tie at 1 and keep that
// order, then come coat5 and hat9.
TEST(InfoRows, ClothesOfAllGroupsGoByLevelAndTiesKeepTheCatalogOrder) {
    class Catalog : public PZShopData {
      public:
        Catalog() {
            m_Groups = {FashionGroupItem{1, "g1", {item("hat9", 9), item("hat1", 1)}},
                        FashionGroupItem{2, "g2", {item("coat5", 5), item("coat1", 1)}}};
        }
        const std::vector<FashionGroupItem>& getFashionList() const override { return m_Groups; }
        // Fills only the icon and the level, the two values an Entry carries.
        static FashionItem item(const std::string& icon, int level) {
            FashionItem f;
            f.IconImage = icon;
            f.Level_limit = level;
            return f;
        }
        std::vector<FashionGroupItem> m_Groups;
    } catalog;
    std::vector<std::string> icons;
    for (const InfoDialog::Entry& e : InfoDialog::RowEntries(catalog, 2)) icons.push_back(e.Icon);
    EXPECT_EQ(icons, (std::vector<std::string>{"hat1", "coat1", "coat5", "hat9"}));
    // Rows run from 0 to 2, and one past the last gives an empty list.
    EXPECT_TRUE(InfoDialog::RowEntries(catalog, 3).empty());
}
