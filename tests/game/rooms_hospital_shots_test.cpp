// Pictures of the hospital at the smallest and the tallest phone, for looking at by
// eye: the dog with every mark, the hit panels tinted over the marks, each tool
// halfway to its mark and its treatment done, the tool panel away, the tutorial.
// Each capture must be written; the folder is WOOF_SHOTS_DIR when set (kept), else
// a temporary one of its own.
#include <cstdlib>
#include <filesystem>

#include "engine/ui/Layout.h"
#include "game/frame/PZFormNode.h"
#include "rooms_hospital_support.h"
#include "support/ScratchFolder.h"

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class HospitalShotsTest : public HospitalTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        const char* kept = std::getenv("WOOF_SHOTS_DIR");
        m_keep = kept && *kept;
        m_base = m_keep ? std::filesystem::path(kept) : m_scratch.path();
        m_dir = m_base / GetParam().name;
        std::filesystem::create_directories(m_dir);
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        bootToHub(options);
        game()->stopTimer();
        setGold(1234);
        setStone(56);
    }
    void TearDown() override { HospitalTest::TearDown(); }
    void shot(const std::string& name) {
        std::string path = (m_dir / (name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }
    // Presses the tool, stops halfway to the mark for a picture, goes on to the mark for
    // another and lets go.
    void halfwayThenDrop(YiYuanLayer* room, int tool, int part, const std::string& name) {
        engine::Vec2 to = fingerFor(room, tool, markCentre(room, tool, part));
        engine::Vec2 from = tileCentre(room, tool);
        press(from);
        moveTo(engine::Vec2::lerp(from, to, 0.5f), 0.3);
        shot(name + "_halfway");
        moveTo(to, 0.3);
        driver->advance(0.2);
        shot(name + "_on_mark");
        release();
    }

    ScratchFolder m_scratch{"hospital_shots"};
    std::filesystem::path m_base, m_dir;
    bool m_keep = false;
};

TEST_P(HospitalShotsTest, EveryMarkEachToolAndTheHitPanels) {
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) setToolCount(tool, 5);
    showMarks(4, 4, 3);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("hospital_all_marks");

    // The hit panels tinted again, over the marks they stand for.
    engine::Widget* dogPanel = room->getFormNode()->findControlByName("@Panel_Dog");
    ASSERT_NE(dogPanel, nullptr);
    for (engine::Node* child : dogPanel->getChildren())
        if (auto* panel = dynamic_cast<engine::Layout*>(child)) {
            panel->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
            panel->setBackGroundColorOpacity(110);
        }
    DogSpine::getInstance()->runDogAni("stand");
    driver->frames(1);
    shot("hospital_hit_panels");
    for (engine::Node* child : dogPanel->getChildren())
        if (auto* panel = dynamic_cast<engine::Layout*>(child))
            panel->setBackGroundColorType(engine::Layout::BackGroundColorType::None);

    halfwayThenDrop(room, YiYuanLayer::kTweezers, 0, "tweezers");
    driver->advance(0.3);
    shot("tweezers_dish_coming");
    driver->advance(0.4);
    shot("tweezers_in_dish");
    driver->advance(1.2);
    shot("tweezers_done");

    halfwayThenDrop(room, YiYuanLayer::kAlcohol, 0, "alcohol");
    driver->advance(1.0);
    shot("alcohol_dabbing");
    driver->advance(1.6);
    shot("alcohol_done");

    halfwayThenDrop(room, YiYuanLayer::kBandAid, 0, "bandaid");
    driver->advance(0.6);
    shot("bandaid_on");
    driver->advance(3.0);
    shot("bandaid_done");

    ASSERT_TRUE(driver->tap("@Button_Dir")) << driver->lastError();
    driver->advance(0.8);
    shot("hospital_panel_away");
}

TEST_P(HospitalShotsTest, ToolsToBuyAndTheTutorial) {
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) setToolCount(tool, 0);
    showMarks(1, 1, 1);
    ASSERT_TRUE(game()->getIsNeedGuide());
    YiYuanLayer* room = open(true);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(waitFor("@Button_Next", 3.0));
    shot("tutorial_line");
    while (driver->isShown("@Button_Next")) {
        ASSERT_TRUE(driver->tap("@Button_Next"));
        driver->advance(0.4);
    }
    driver->advance(0.5);
    shot("tutorial_buy_hand");
    ASSERT_TRUE(driver->tap("@Panel_Touch"));
    driver->advance(1.0);
    shot("tutorial_drag_hand");
    // Each mark treated as the hand shows, buying the tools first; then the last line
    // and the hand on the way home.
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) {
        if (toolCount(tool) == 0) {
            ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
            driver->tapAt(handPoint());
            driver->advance(0.3);
        }
        ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
        driver->dragBetween(handPoint(), room->fingerPointFor(tool, markCentre(room, tool, 0)),
                            0.5);
        driver->advance(0.3);
    }
    ASSERT_TRUE(waitFor("@Button_Next", 6.0));
    shot("tutorial_all_better");
    ASSERT_TRUE(driver->tap("@Button_Next"));
    driver->advance(0.8);
    shot("tutorial_home_hand");
}

INSTANTIATE_TEST_SUITE_P(Phones, HospitalShotsTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return info.param.size.width < 1000 ? std::string("Small")
                                                                 : std::string("Tall");
                         });

}  // namespace
