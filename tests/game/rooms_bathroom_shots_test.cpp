// Pictures of the bathroom at the smallest and the tallest phone, for looking at by
// eye: the four views, and every action halfway and done (washing up with the cup, the
// toothbrush and the electric brush; the sponge, the shower, a toy and a cap in the
// bath; the dog dragged to the toilet, reading behind the door, the knock, the flush),
// and the toilet's tutorial step. Each capture must be written; the folder is
// WOOF_SHOTS_DIR when set (kept), else a temporary one.
#include <filesystem>
#include <string>
#include <vector>

#include "bathroom_test_support.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/screens/GuideLayer.h"

namespace {

struct Screen {
    const char* name;
    engine::Size size;
};
const Screen kScreens[] = {{"640x960", {640, 960}}, {"1080x2400", {1080, 2400}}};

class BathroomShotsTest : public BathroomTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        m_dir = ShotsFolder("woof_bathroom_shots", m_keep);
        ASSERT_FALSE(m_dir.empty());
        m_dir /= GetParam().name;
        std::filesystem::create_directories(m_dir);
        desktop::GameDriverOptions options;
        options.screen = GetParam().size;
        bootToHub(options);
        game()->stopTimer();
        setGold(1234);
        setStone(56);
    }
    void TearDown() override {
        BathroomTest::TearDown();
        if (!m_keep) std::filesystem::remove_all(m_dir.parent_path());
    }
    void shot(const std::string& name) {
        std::string path = (m_dir / ("bathroom_" + name + ".png")).string();
        EXPECT_TRUE(driver->capture(path)) << path;
    }
    engine::Vec2 spotCentre(WeiShengJianLayer* room, int n) {
        for (const auto& spot : room->getTargets())
            if (spot.number == n) return {spot.rect.midX(), spot.rect.midY()};
        return {};
    }

    std::filesystem::path m_dir;
    bool m_keep = false;
};

TEST_P(BathroomShotsTest, EntranceAndWashingUp) {
    ownEverything(3);
    setWash(2, 0);  // the electric brush is locked at level 1: its lock shows
    setHygiene(30);
    WeiShengJianLayer* room = openBathroom(WeiShengJianLayer::kViewEntrance);
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("1_entrance");

    ASSERT_TRUE(driver->tap("@Image_XiLian")) << driver->lastError();
    driver->advance(0.6);
    shot("3_washing");

    // The toothbrush halfway: brushing, each stain scrubbed once; then all of them gone.
    const engine::Rect& mouth = room->getMouthRect();
    engine::Widget* brush = entry(room->getFirstList(), 1);
    ASSERT_NE(brush, nullptr);
    press(centre(brush));
    engine::Vec2 middle(mouth.midX(), mouth.midY());
    moveTo(holdFor(room, 1, middle + engine::Vec2(0, 30)), 0.4);
    auto strokes = [&](size_t upTo) {
        std::vector<WeiShengJianLayer::DestPart> spots = room->getTargets();
        for (size_t i = 0; i < spots.size() && i < upTo; ++i) {
            const auto& spot = spots[i];
            moveTo(holdFor(room, 1, {spot.rect.midX(), spot.rect.midY()}), 0.1);
            driver->advance(0.55);
            moveTo(holdFor(room, 1, middle + engine::Vec2(0, 30)), 0.1);
        }
    };
    strokes(1);
    driver->advance(0.3);
    shot("3_washing_brush_half");
    for (int k = 0; k < 3; ++k) strokes(99);
    driver->advance(0.3);
    shot("3_washing_brush_clean");
    release();
    driver->advance(1.1);
    shot("3_washing_brush_spit");
    driver->advance(1.5);
    shot("3_washing_brush_done");

    // The cup: held at the mouth, then the rinse and spit.
    engine::Widget* cup = entry(room->getFirstList(), 0);
    press(centre(cup));
    moveTo(holdFor(room, 0, middle), 0.4);
    shot("3_washing_cup_half");
    release();
    driver->advance(1.2);
    shot("3_washing_cup_spit");
    driver->advance(1.5);

    // The electric brush, unlocked and owned, buzzing.
    setWash(2, 3);
    driver->advance(0.1);
    engine::Widget* electric = entry(room->getFirstList(), 2);
    press(centre(electric));
    moveTo(holdFor(room, 2, middle), 0.4);
    release();
    driver->advance(1.2);
    shot("3_washing_electric_half");
    driver->advance(2.8);
    shot("3_washing_electric_done");
}

TEST_P(BathroomShotsTest, Bath) {
    ownEverything(3);
    setHygiene(10);
    DogSpine* dog = DogSpine::getInstance();
    for (int n = 1; n <= 5; ++n) dog->setWuGouVisible(n, true);
    WeiShengJianLayer* room = openBathroom(WeiShengJianLayer::kViewBath);
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("2_bath");

    // The sponges' tab, then a sponge scrubbed over the dirt: halfway, then all foamed.
    driver->tapAt(centre(entry(room->getFirstList(), 0)));
    driver->advance(0.4);
    shot("2_bath_sponges");
    press(centre(entry(room->getSecondList(), 0)));
    moveTo(spotCentre(room, 1), 0.3);
    moveTo(spotCentre(room, 4), 0.3);
    shot("2_bath_sponge_half");
    for (int n : {2, 3, 5, 1}) moveTo(spotCentre(room, n), 0.3);
    for (const auto& foam : room->getFoams()) moveTo({foam.rect.midX(), foam.rect.midY()}, 0.15);
    release();
    driver->advance(0.5);
    shot("2_bath_foamed");

    // The shower rinses: halfway, then clean.
    engine::Widget* shower = room->find("@Image_LinShui");
    ASSERT_NE(shower, nullptr);
    engine::Vec2 grip = centre(shower);
    press(grip);
    auto over = [&](engine::Vec2 spot) {
        // the water falls 250 below the head: hold the head above the spot
        engine::Rect water = room->waterRect();
        engine::Vec2 head(water.midX(), water.maxY());
        return m_finger + (spot + engine::Vec2(0, 150) - head);
    };
    moveTo(over(spotCentre(room, 2)), 0.4);
    moveTo(over(spotCentre(room, 3)), 0.4);
    driver->advance(0.2);
    shot("2_bath_shower_half");
    for (int n : {1, 4, 5}) moveTo(over(spotCentre(room, n)), 0.4);
    for (const auto& foam : room->getFoams())
        moveTo(over({foam.rect.midX(), foam.rect.midY()}), 0.2);
    release();
    driver->advance(0.8);
    shot("2_bath_clean");

    // A toy floats off; a cap goes on.
    driver->tapAt(centre(entry(room->getFirstList(), 1)));
    driver->advance(0.4);
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    driver->tapAt(centre(entry(room->getSecondList(), 1)));
    driver->advance(1.5);
    shot("2_bath_toys");
    driver->tapAt(centre(entry(room->getFirstList(), 2)));
    driver->advance(0.4);
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    driver->advance(1.0);
    shot("2_bath_cap");
    ASSERT_TRUE(driver->tap("@Button_Dir")) << driver->lastError();
    driver->advance(0.8);
    shot("2_bath_panel_away");
}

TEST_P(BathroomShotsTest, Toilet) {
    setHygiene(20);
    WeiShengJianLayer* room = openBathroom(WeiShengJianLayer::kViewToilet);
    ASSERT_NE(room, nullptr);
    driver->advance(1.0);
    shot("4_toilet");
    engine::Widget* outside = room->find("@Panel_Dog_4");
    engine::Widget* seat = room->find("@Panel_Dog_WC");
    ASSERT_TRUE(outside && seat);
    press(centre(outside));
    engine::Vec2 to = centre(seat);
    moveTo((centre(outside) + to) * 0.5f, 0.3);
    driver->advance(0.3);
    shot("4_toilet_drag_half");
    moveTo(to, 0.3);
    release();
    driver->advance(0.3);
    shot("4_toilet_door_closing");
    driver->advance(2.0);
    shot("4_toilet_reading");
    ASSERT_TRUE(driver->tap("@Panel_Door")) << driver->lastError();
    driver->advance(0.15);
    shot("4_toilet_knock");
    driver->tap("@Panel_Door");
    driver->advance(0.3);
    driver->tap("@Panel_Door");
    driver->advance(0.6);
    shot("4_toilet_door_opened");
    for (int i = 0; i < 200 && !room->find("@Image_Flush")->isVisible(); ++i) driver->advance(0.1);
    driver->advance(0.3);
    shot("4_toilet_flush");
    driver->advance(1.5);
    shot("4_toilet_done_entrance");
}

TEST_P(BathroomShotsTest, ToiletTutorial) {
    ASSERT_TRUE(game()->getIsNeedGuide());
    setHygiene(20);
    WeiShengJianLayer* room = openBathroom(WeiShengJianLayer::kViewToilet, true);
    ASSERT_NE(room, nullptr);
    driver->advance(0.6);
    shot("4_tutorial_line");
    ASSERT_TRUE(waitFor("@Button_Next", 1.0));
    driver->tap("@Button_Next");
    driver->advance(0.8);
    shot("4_tutorial_hand");
    engine::Widget* outside = room->find("@Panel_Dog_4");
    engine::Widget* seat = room->find("@Panel_Dog_WC");
    engine::Widget* window = driver->find("@Panel_Touch");
    ASSERT_NE(window, nullptr);
    press(centre(window));
    moveTo(centre(window) + (centre(seat) - centre(outside)), 0.5);
    release();
    for (int i = 0; i < 200 && room->getView() == WeiShengJianLayer::kViewToilet; ++i)
        driver->advance(0.1);
    driver->advance(1.5);
    shot("4_tutorial_sleep_bubble");
}

INSTANTIATE_TEST_SUITE_P(Phones, BathroomShotsTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
