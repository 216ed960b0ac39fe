// The bathroom end to end, through the game driver on virtual time: its four views and
// the ways into them, the toilet (drag, door, knocks, filling, flush), washing up (the
// cup, the toothbrush's strokes, the electric brush, the spit and its lock), the bath
// (sponge, shower, toys, caps, their loop sounds), buying and unlocking from the lists,
// the "Wash" task, and the dog leaving the room dressed as it came.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "bathroom_test_support.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/WidgetSearch.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/screens/CanTingLayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/WoShiLayer.h"
#include "game/tables/PZDataData.h"
#include "support/ScratchFolder.h"

namespace {

using Room = WeiShengJianLayer;

class BathroomRoomTest : public BathroomTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();  // needs hold still unless a test says otherwise
    }

    // A resource tree like the build's (links to it) with one file's text replaced, in
    // a fresh folder of its own; answers the folder.
    std::filesystem::path resourcesWith(const std::string& relative, const std::string& text) {
        namespace fs = std::filesystem;
        fs::path built = WOOF_TEST_RESOURCES;
        ScratchFolder made("bathroom_res");
        if (made.path().empty()) return {};
        made.keep();  // removed with the other extra resources
        fs::path root = made.path();
        // Link everything except the folders on the way to the file, which are made.
        fs::path inside = fs::path(relative).parent_path();
        fs::path from = built, to = root;
        for (auto part = inside.begin();; ++part) {
            for (const auto& entry : fs::directory_iterator(from)) {
                fs::path name = entry.path().filename();
                bool onTheWay = part != inside.end() && name == *part;
                bool theFile = part == inside.end() && name == fs::path(relative).filename();
                if (!onTheWay && !theFile) fs::create_symlink(entry.path(), to / name);
            }
            if (part == inside.end()) break;
            from /= *part;
            to /= *part;
            fs::create_directories(to);
        }
        std::ofstream(root / relative) << text;
        m_extraResources.push_back(root);
        return root;
    }
    std::string builtText(const std::string& relative) {
        std::ifstream in(std::filesystem::path(WOOF_TEST_RESOURCES) / relative);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Boots again on other resources (the first boot's save is left behind).
    void rebootWith(const std::filesystem::path& resources) {
        driver.reset();
        desktop::GameDriverOptions options;
        options.resourcesDir = resources.string();
        bootToHub(options);
        game()->stopTimer();
    }
    void TearDown() override {
        BathroomTest::TearDown();
        for (const auto& dir : m_extraResources) std::filesystem::remove_all(dir);
    }
    std::vector<std::filesystem::path> m_extraResources;

    engine::SilentAudioBackend* audio() {
        return dynamic_cast<engine::SilentAudioBackend*>(
            &engine::AudioEngine::instance().backend());
    }
    // Live looping effects playing that sound.
    int loops(const std::string& sound) {
        int n = 0;
        if (auto* a = audio())
            for (const auto& [id, effect] : a->liveEffects())
                if (effect.loop && effect.path.find(sound) != std::string::npos) ++n;
        return n;
    }
    int played(const std::string& sound) {
        int n = 0;
        if (auto* a = audio())
            for (const auto& call : a->calls())
                if (call.op == "playEffect" && call.path.find(sound) != std::string::npos) ++n;
        return n;
    }
    template <class T>
    T* dialogOnTop() {
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
    void closeDialogs() {
        std::vector<engine::Node*> dialogs;
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (dynamic_cast<GetUnLockItemDialog*>(node) || dynamic_cast<GetGoldDialog*>(node))
                dialogs.push_back(node);
        for (engine::Node* d : dialogs) d->removeFromParent();
        driver->frames(2);
    }
    std::string doorAnimation(Room* room) {
        engine::TrackEntry* entry = room->getDoorSpine()->getCurrent(0);
        return entry ? entry->animationName() : "";
    }
    DogSpine* dog() { return DogSpine::getInstance(); }

    // --- toilet ---
    void dropDogOnSeat(Room* room) {
        driver->dragBetween(centre(room->find("@Panel_Dog_4")), centre(room->find("@Panel_Dog_WC")),
                            0.4);
        driver->frames(2);
    }

    // --- washing up ---
    int washOfType(int type) { return Room::WashIndexOfType(type); }
    // Picks the item up, carries its tip into the middle of the mouth.
    void carryToMouth(Room* room, int index) {
        press(centre(entry(room->getFirstList(), index)));
        const engine::Rect& mouth = room->getMouthRect();
        moveTo(holdFor(room, index, {mouth.midX(), mouth.maxY() - 6}), 0.3);
    }
    void strokeAt(Room* room, int index, engine::Vec2 tip) {
        moveTo(holdFor(room, index, tip), 0.05);
    }

    // --- bath ---
    int bathGroup(int id) { return Room::BatheGroupOfID(id); }
    void selectGroup(Room* room, int id) {
        driver->tapAt(centre(entry(room->getFirstList(), bathGroup(id))));
        driver->frames(2);
    }
    const Room::DestPart* spot(Room* room, int n) {
        for (const auto& s : room->getTargets())
            if (s.number == n) return &s;
        return nullptr;
    }
    int spotState(Room* room, int n) {
        const Room::DestPart* s = spot(room, n);
        return s ? s->node->getOpacity() : -1;
    }
    engine::Vec2 spotCentre(Room* room, int n) {
        const Room::DestPart* s = spot(room, n);
        return s ? engine::Vec2(s->rect.midX(), s->rect.midY()) : engine::Vec2();
    }
    // A point of dirt spot n that no foam patch covers, if there is one.
    bool bareDirtPoint(Room* room, int n, engine::Vec2& out) {
        const Room::DestPart* s = spot(room, n);
        if (!s) return false;
        for (float fy = 0.1f; fy < 1.0f; fy += 0.1f)
            for (float fx = 0.1f; fx < 1.0f; fx += 0.1f) {
                engine::Vec2 p(s->rect.minX() + s->rect.size.width * fx,
                               s->rect.minY() + s->rect.size.height * fy);
                bool covered = std::any_of(room->getFoams().begin(), room->getFoams().end(),
                                           [&](const auto& f) { return f.rect.containsPoint(p); });
                if (!covered) {
                    out = p;
                    return true;
                }
            }
        return false;
    }
    // The finger on the shower that puts the middle of its water over `target`.
    engine::Vec2 showerOver(Room* room, engine::Vec2 target) {
        engine::Rect water = room->waterRect();
        return m_finger + (target - engine::Vec2(water.midX(), water.midY()));
    }
    int foamsShown(Room* room) {
        int n = 0;
        for (const auto& f : room->getFoams()) n += f.node->getOpacity() > 0 ? 1 : 0;
        return n;
    }

    // Each tutorial step first shows its line; a tap on the arrow moves on.
    void readGuideLine(const std::string& group, int index) {
        std::vector<std::string> lines;
        ASSERT_TRUE(game()->getDataData()->getGuideStrings(group, index, lines));
        ASSERT_TRUE(waitFor("@Panel_Text", 3.0)) << group << " " << index << ": no line shown";
        ASSERT_TRUE(waitFor("@Button_Next", 1.0));
        ASSERT_TRUE(driver->tap("@Button_Next")) << driver->lastError();
        driver->frames(2);
    }
    engine::Vec2 handPoint() {
        engine::Widget* window = driver->find("@Panel_Touch");
        return window ? centre(window) : engine::Vec2(-1, -1);
    }
};

// ---------------------------------------------------------------- views

TEST_F(BathroomRoomTest, EachWayInOpensItsViewAndEverySwitchIsRemembered) {
    game()->setNeedGuideEnd();
    PZGameManager* manager = PZGameManager::getInstance();
    while (manager->getNodeList().size() > 1) manager->PopSceneNode();
    GuideLayer::m_Instance->setAllUnVisible();
    driver->advance(0.2);
    // The hub's bathroom window opens the entrance.
    ASSERT_TRUE(driver->tap("@Image_WeiShengJian")) << driver->lastError();
    driver->advance(0.3);
    Room* room = top();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getView(), Room::kViewEntrance);
    EXPECT_TRUE(room->find("@Panel_1")->isVisible());
    EXPECT_FALSE(room->find("@Button_Left")->isVisible());
    EXPECT_TRUE(room->find("@Button_Right")->isVisible());

    struct Way {
        const char* widget;
        int view;
    };
    const Way ways[] = {{"@Panel_XiZao", Room::kViewBath},
                        {"@Image_XiLian", Room::kViewWashing},
                        {"@Button_Right", Room::kViewToilet}};
    for (const Way& way : ways) {
        ASSERT_TRUE(driver->tap(way.widget)) << driver->lastError();
        driver->frames(2);
        EXPECT_EQ(room->getView(), way.view) << way.widget;
        EXPECT_EQ(game()->getLastScene(), way.view) << way.widget;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(room->find("@Panel_" + std::to_string(n))->isVisible(), n == way.view - 5)
                << way.widget << " panel " << n;
        EXPECT_TRUE(room->find("@Button_Left")->isVisible());
        EXPECT_FALSE(room->find("@Button_Right")->isVisible());
        EXPECT_EQ(dog()->getDogNode()->getParent(),
                  room->find("@Panel_Dog_" + std::to_string(way.view - 5)));
        ASSERT_TRUE(driver->tap("@Button_Left")) << driver->lastError();
        driver->frames(2);
        EXPECT_EQ(room->getView(), Room::kViewEntrance);
        EXPECT_EQ(game()->getLastScene(), Room::kViewEntrance);
    }

    // The need bubbles lead straight into their views.
    struct Bubble {
        GuideLayer::DogNeedType need;
        int view;
    };
    for (Bubble b : {Bubble{GuideLayer::NeedToilet, Room::kViewToilet},
                     Bubble{GuideLayer::NeedBath, Room::kViewBath},
                     Bubble{GuideLayer::NeedBrushTeeth, Room::kViewWashing}}) {
        GuideLayer::GoToNeed(b.need);
        driver->advance(0.3);
        ASSERT_NE(top(), nullptr) << b.need;
        EXPECT_EQ(top()->getView(), b.view) << b.need;
        EXPECT_EQ(manager->getNodeList().size(), 2u) << "one bathroom over the hub";
    }
}

TEST_F(BathroomRoomTest, ADeepViewStoredAtTheEndComesBackAsTheEntrance) {
    namespace fs = std::filesystem;
    ScratchFolder scratch("bathroom_restart");
    fs::path data = scratch.path();
    driver.reset();
    desktop::GameDriverOptions options;
    options.writablePath = data.string();
    bootToHub(options);
    game()->setNeedGuideEnd();
    ASSERT_NE(openBathroom(Room::kViewWashing), nullptr);
    EXPECT_EQ(game()->getLastScene(), Room::kViewWashing);
    driver.reset();

    bootToHub(options);
    Room* room = top();
    ASSERT_NE(room, nullptr) << "the title resumes the bathroom";
    EXPECT_EQ(room->getView(), Room::kViewEntrance);
    driver.reset();
    fs::remove_all(data);
}

// ---------------------------------------------------------------- toilet

TEST_F(BathroomRoomTest, TheDogDraggedOntoTheSeatReadsBehindTheDoorAndFillsUpThenFlushes) {
    setHygiene(20);
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(doorAnimation(room), "open_stand");
    EXPECT_TRUE(driver->isShown("@Image_Hint4")) << "the seat shows where the dog goes";
    dropDogOnSeat(room);
    ASSERT_TRUE(room->isDogOnToilet());
    EXPECT_EQ(dog()->getDogNode()->getParent(), room->find("@Panel_Dog_WC"));
    EXPECT_EQ(dog()->getAniName(), "kanbaozhi");
    EXPECT_EQ(doorAnimation(room), "close");
    EXPECT_FALSE(room->find("@Button_Left")->isVisible());
    EXPECT_FALSE(driver->isShown("@Image_Hint4"));
    EXPECT_TRUE(room->find("@Panel_Door")->isTouchEnabled());
    EXPECT_FLOAT_EQ(room->getHygieneStep(), 8.0f);

    // Whole steps of at least 2 each second, until the two halves are full.
    std::vector<int> steps;
    int last = game()->getHygieneValue();
    for (int t = 0; t < 200 && room->isFilling(); ++t) {
        driver->advance(0.1);
        int now = game()->getHygieneValue();
        if (now != last) steps.push_back(now - last);
        last = now;
    }
    EXPECT_EQ(game()->getHygieneValue(), game()->getMaxHygiene());
    ASSERT_FALSE(steps.empty());
    for (int step : steps) EXPECT_GE(step, 2);
    EXPECT_EQ(steps.size(), 10u) << "about ten seconds";

    // Half a second later the flush: the door opens, the dog hops off, the water whirls;
    // then the entrance.
    int flushes = played("Bathroom_Flush");
    driver->advance(0.3);
    EXPECT_EQ(played("Bathroom_Flush"), flushes);
    driver->advance(0.3);
    EXPECT_EQ(played("Bathroom_Flush"), flushes + 1);
    EXPECT_TRUE(driver->isShown("@Image_Flush"));
    EXPECT_FALSE(room->isDogOnToilet());
    driver->advance(Room::kFlushShowSeconds);
    EXPECT_EQ(room->getView(), Room::kViewEntrance);
    EXPECT_EQ(game()->getLastScene(), Room::kViewEntrance);
}

TEST_F(BathroomRoomTest, AFullDogFlushesAboutOneAndAHalfSecondsAfterSittingDown) {
    setHygiene(game()->getMaxHygiene());
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    int flushes = played("Bathroom_Flush");
    dropDogOnSeat(room);
    ASSERT_TRUE(room->isDogOnToilet());
    driver->advance(1.35);
    EXPECT_EQ(played("Bathroom_Flush"), flushes);
    driver->advance(0.3);
    EXPECT_EQ(played("Bathroom_Flush"), flushes + 1);
}

TEST_F(BathroomRoomTest, ThreeDoorClicksWithinSixSecondsOpenTheDoorAndALateClickStartsAgain) {
    setHygiene(0);
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    dropDogOnSeat(room);
    ASSERT_TRUE(room->isDogOnToilet());
    driver->advance(0.8);

    int knocks = played("Bathroom_Knock_Door");
    ASSERT_TRUE(driver->tap("@Panel_Door"));
    EXPECT_EQ(room->getKnockCount(), 1);
    EXPECT_EQ(doorAnimation(room), "qiaomen");
    EXPECT_EQ(played("Bathroom_Knock_Door"), knocks + 1);
    // A click 6 s or more after the first knock starts a new window with a knock.
    driver->advance(6.1);
    ASSERT_TRUE(driver->tap("@Panel_Door"));
    EXPECT_EQ(room->getKnockCount(), 1);
    EXPECT_EQ(played("Bathroom_Knock_Door"), knocks + 2);
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Panel_Door"));
    EXPECT_EQ(room->getKnockCount(), 2);
    EXPECT_EQ(doorAnimation(room), "qiaomen");
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap("@Panel_Door"));
    EXPECT_EQ(doorAnimation(room), "open");
    EXPECT_EQ(played("Bathroom_Knock_Door"), knocks + 3) << "the third click opens, no knock";
    EXPECT_FALSE(room->find("@Panel_Door")->isTouchEnabled());
    const auto& queue = dog()->getAniQueue();
    EXPECT_NE(std::find(queue.begin(), queue.end(), "kanbaozhi2"), queue.end());
    EXPECT_TRUE(room->isFilling()) << "opening the door changes nothing else";
}

TEST_F(BathroomRoomTest, ADogDroppedBesideTheSeatGoesBackAndCanBeDraggedAgain) {
    setHygiene(30);
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    engine::Widget* outside = room->find("@Panel_Dog_4");
    driver->dragBetween(centre(outside), centre(outside) + engine::Vec2(20, -60), 0.3);
    EXPECT_FALSE(room->isDogOnToilet());
    EXPECT_FALSE(outside->isTouchEnabled()) << "no second drag while it walks back";
    driver->advance(0.25);
    engine::Node* node = dog()->getDogNode();
    EXPECT_EQ(node->getParent(), outside);
    EXPECT_NEAR(node->getPosition().x, outside->getContentSize().width / 2, 0.01);
    EXPECT_NEAR(node->getPosition().y, 0, 0.01);
    EXPECT_TRUE(outside->isTouchEnabled());
    EXPECT_EQ(game()->getHygieneValue(), 30);
    EXPECT_FALSE(room->isFilling());
    dropDogOnSeat(room);
    EXPECT_TRUE(room->isDogOnToilet());
}

TEST_F(BathroomRoomTest, TheDraggedDogStaysUnderTheFinger) {
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    engine::Widget* outside = room->find("@Panel_Dog_4");
    engine::Node* node = dog()->getDogNode();
    engine::Vec2 start = centre(outside);
    engine::Vec2 feet = node->convertToWorldSpace(engine::Vec2());
    press(start);
    moveTo(start + engine::Vec2(100, 80), 0.3);
    engine::Vec2 moved = node->convertToWorldSpace(engine::Vec2()) - feet;
    EXPECT_NEAR(moved.x, 100, 0.5);
    EXPECT_NEAR(moved.y, 80, 0.5);
    release();
}

TEST_F(BathroomRoomTest, LeavingTheToiletStopsTheFillingWithoutAFlush) {
    setHygiene(10);
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    dropDogOnSeat(room);
    driver->advance(2.5);
    ASSERT_TRUE(room->isFilling());
    int flushes = played("Bathroom_Flush");
    room->gotoScene(Room::kViewEntrance);
    EXPECT_FALSE(room->isFilling());
    int hygiene = game()->getHygieneValue();
    driver->advance(12.0);
    EXPECT_EQ(game()->getHygieneValue(), hygiene);
    EXPECT_EQ(played("Bathroom_Flush"), flushes);
    EXPECT_EQ(room->getView(), Room::kViewEntrance);
}

// Each hygiene half holds half the maximum (rounded down), so with an odd maximum the
// two never reach it; the toilet still flushes once they are both full.
TEST_F(BathroomRoomTest, AnOddHygieneMaximumStillEndsInAFlush) {
    std::string table = builtText("Conf/Data_LevelInfo.json");
    size_t at = table.find("\"MaxHygiene\": 100");
    ASSERT_NE(at, std::string::npos);
    table.replace(at, 17, "\"MaxHygiene\": 101");
    std::filesystem::path odd = resourcesWith("Conf/Data_LevelInfo.json", table);
    ASSERT_FALSE(odd.empty());
    rebootWith(odd);
    ASSERT_EQ(game()->getMaxHygiene(), 101);
    setHygiene(20);
    Room* room = openBathroom(Room::kViewToilet);
    ASSERT_NE(room, nullptr);
    dropDogOnSeat(room);
    ASSERT_TRUE(room->isDogOnToilet());
    for (int t = 0; t < 300 && room->getView() == Room::kViewToilet; ++t) driver->advance(0.1);
    EXPECT_EQ(room->getView(), Room::kViewEntrance) << "the dog got off the toilet";
    EXPECT_EQ(game()->getHygieneValue(), 100);
}

// ---------------------------------------------------------------- washing up

TEST_F(BathroomRoomTest, EachTeethStainTakesThreeStrokesThenCountsItsHygiene) {
    int brush = washOfType(Room::kWashToothbrush);
    ASSERT_GE(brush, 0);
    setWash(brush, 2);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    ASSERT_FALSE(room->getTargets().empty());
    int sounds = played("Bathroom_brush_teeth");
    carryToMouth(room, brush);
    ASSERT_TRUE(room->isTeethBusy());
    EXPECT_EQ(dog()->getAniName(), "shuaya");
    EXPECT_EQ(played("Bathroom_brush_teeth"), sounds + 1);
    size_t spots = room->getTargets().size();
    for (const auto& s : room->getTargets()) EXPECT_EQ(s.node->getOpacity(), 255);

    Room::DestPart first = room->getTargets().back();
    engine::Vec2 on(first.rect.midX(), first.rect.midY());
    engine::Vec2 off(first.rect.midX(), room->getMouthRect().maxY() - 4);
    ASSERT_FALSE(first.rect.containsPoint(off));
    int expected[] = {170, 85, 0};
    int before = game()->getHygieneValue();
    for (int k = 0; k < 3; ++k) {
        strokeAt(room, brush, on);
        // A stroke while the stain still fades does nothing.
        strokeAt(room, brush, off);
        strokeAt(room, brush, on);
        driver->advance(0.6);
        EXPECT_EQ(first.node->getOpacity(), expected[k]) << "stroke " << k + 1;
        strokeAt(room, brush, off);
    }
    EXPECT_EQ(game()->getHygieneValue() - before, 24) << "25, shared by the two halves";
    EXPECT_EQ(room->getTargets().size(), spots - 1);

    // Released: the dog spits, one brush is used, the brush's own value counts and the
    // other stains go.
    int effect = shop()->getWashList()[brush].EffectValue;
    before = game()->getHygieneValue();
    release();
    EXPECT_EQ(dog()->getAniName(), "shuaya_tushui");
    EXPECT_EQ(shop()->getWashList()[brush].Count, 1);
    EXPECT_EQ(game()->getHygieneValue() - before, effect / 2 * 2);
    for (const auto& s : room->getTargets()) EXPECT_EQ(s.node->getOpacity(), 0);
    EXPECT_TRUE(room->getTuShuiSpine()->isVisible());
    EXPECT_TRUE(room->isTeethBusy());
    driver->advance(2.2);
    EXPECT_FALSE(room->getTuShuiSpine()->isVisible());
    EXPECT_FALSE(room->isTeethBusy());
}

TEST_F(BathroomRoomTest, NoNewDragStartsUntilTheSpitHasFinished) {
    int cup = washOfType(Room::kWashCup);
    ASSERT_GE(cup, 0);
    setWash(cup, 3);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    carryToMouth(room, cup);
    int before = game()->getHygieneValue();
    release();
    EXPECT_EQ(shop()->getWashList()[cup].Count, 2);
    EXPECT_EQ(game()->getHygieneValue() - before, shop()->getWashList()[cup].EffectValue / 2 * 2)
        << "the rinse counts the cup's value";
    ASSERT_TRUE(room->isTeethBusy());
    // Picked up during the spit: nothing is carried, nothing used.
    carryToMouth(room, cup);
    EXPECT_FALSE(driver->isShown("@Image_TouchMove"));
    release();
    EXPECT_EQ(shop()->getWashList()[cup].Count, 2);
    driver->advance(2.2);
    carryToMouth(room, cup);
    EXPECT_TRUE(driver->isShown("@Image_TouchMove"));
    release();
    EXPECT_EQ(shop()->getWashList()[cup].Count, 1);
}

TEST_F(BathroomRoomTest, DropsThatMissTheMouthUseNothing) {
    int cup = washOfType(Room::kWashCup);
    int brush = washOfType(Room::kWashToothbrush);
    ASSERT_TRUE(cup >= 0 && brush >= 0);
    setWash(cup, 2);
    setWash(brush, 2);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    engine::Vec2 away(room->getMouthRect().minX() - 120, room->getMouthRect().minY() - 150);
    for (int index : {cup, brush}) {
        press(centre(entry(room->getFirstList(), index)));
        EXPECT_TRUE(driver->isShown("@Image_Hint3")) << "the mouth shows where to go";
        moveTo(away, 0.3);
        release();
        EXPECT_EQ(shop()->getWashList()[index].Count, 2) << index;
        EXPECT_FALSE(room->isTeethBusy());
    }
    // The cup taken to the mouth and away again before letting go is not drunk either,
    // and the sink stays free.
    carryToMouth(room, cup);
    EXPECT_TRUE(room->isTeethBusy());
    moveTo(away, 0.3);
    release();
    EXPECT_EQ(shop()->getWashList()[cup].Count, 2);
    EXPECT_FALSE(room->isTeethBusy());
    EXPECT_EQ(game()->getHygieneValue(), 10);
}

TEST_F(BathroomRoomTest, TheElectricBrushBuzzesThenTheDogSpits) {
    int electric = washOfType(Room::kWashElectricBrush);
    ASSERT_GE(electric, 0);
    setWash(electric, 1);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    carryToMouth(room, electric);
    EXPECT_EQ(shop()->getWashList()[electric].Count, 0) << "used at the first touch";
    EXPECT_FALSE(driver->isShown("@Image_TouchMove"));
    engine::Widget* mouth = room->find("@Panel_Ya");
    bool buzzing = false;
    for (engine::Node* child : mouth->getChildren())
        buzzing = buzzing || dynamic_cast<engine::SkeletonAnimation*>(child) != nullptr;
    EXPECT_TRUE(buzzing);
    // Letting go of the last one is not a tap: no shop opens.
    release();
    EXPECT_EQ(dialogOnTop<GetUnLockItemDialog>(), nullptr);
    EXPECT_EQ(dialogOnTop<GetGoldDialog>(), nullptr);
    int before = game()->getHygieneValue();
    driver->advance(2.6);
    EXPECT_EQ(game()->getHygieneValue(), before);
    driver->advance(0.3);
    EXPECT_EQ(dog()->getAniName(), "shuaya_tushui");
    EXPECT_EQ(game()->getHygieneValue() - before,
              shop()->getWashList()[electric].EffectValue / 2 * 2);
    for (engine::Node* child : mouth->getChildren())
        EXPECT_EQ(dynamic_cast<engine::SkeletonAnimation*>(child), nullptr);
}

TEST_F(BathroomRoomTest, LeavingTheSinkWhileTheElectricBrushBuzzesEndsItAtOnce) {
    int electric = washOfType(Room::kWashElectricBrush);
    setWash(electric, 2);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    carryToMouth(room, electric);
    release();
    driver->advance(0.5);
    int before = game()->getHygieneValue();
    ASSERT_TRUE(driver->tap("@Button_Left"));
    // The brush was used: its effect counts at once; no spit follows in the entrance.
    EXPECT_EQ(game()->getHygieneValue() - before,
              shop()->getWashList()[electric].EffectValue / 2 * 2);
    driver->advance(3.0);
    EXPECT_NE(dog()->getAniName(), "shuaya_tushui");
    // Back at the sink the next brush works as usual.
    ASSERT_TRUE(driver->tap("@Image_XiLian"));
    EXPECT_FALSE(room->isTeethBusy());
    carryToMouth(room, electric);
    release();
    EXPECT_EQ(shop()->getWashList()[electric].Count, 0);
    driver->advance(2.9);
    EXPECT_EQ(dog()->getAniName(), "shuaya_tushui");
}

// A splash skeleton without its animation never completes; the sink is freed anyway.
TEST_F(BathroomRoomTest, ASplashThatCannotPlayStillFreesTheSink) {
    std::filesystem::path broken = resourcesWith("Spine/TuShui/tushui.json", "{ not json");
    ASSERT_FALSE(broken.empty());
    rebootWith(broken);
    int cup = washOfType(Room::kWashCup);
    setWash(cup, 3);
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    carryToMouth(room, cup);
    release();
    ASSERT_TRUE(room->isTeethBusy());
    driver->advance(1.8);
    EXPECT_FALSE(room->isTeethBusy());
    carryToMouth(room, cup);
    release();
    EXPECT_EQ(shop()->getWashList()[cup].Count, 1);
}

// ---------------------------------------------------------------- bath

TEST_F(BathroomRoomTest, ASpongeFoamsDirtAndOneStrokeUsesExactlyOneSponge) {
    ownEverything(2);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->getTargets().size(), 5u);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(spotState(room, n), Room::kSpotDirty);
    EXPECT_EQ(foamsShown(room), 0);
    int group = bathGroup(Room::kGroupSponge);
    ASSERT_GE(group, 0);
    selectGroup(room, Room::kGroupSponge);
    EXPECT_EQ(room->getGroupID(), Room::kGroupSponge);
    EXPECT_TRUE(driver->isShown("@Panel_List"));

    // A stroke over bare dirt alone foams the spot but uses no sponge.
    engine::Vec2 bare;
    ASSERT_TRUE(bareDirtPoint(room, 5, bare)) << "a spot with a corner no foam patch covers";
    press(centre(entry(room->getSecondList(), 0)));
    int half1 = game()->getHygieneValue();
    moveTo(bare, 0.3);
    EXPECT_EQ(spotState(room, 5), Room::kSpotFoamed);
    EXPECT_EQ(game()->getHygieneValue() - half1, 10);
    release();
    EXPECT_EQ(shop()->getBatheList()[group].Items[0].Count, 2);
    EXPECT_EQ(loops("Bathroom_Smear_Foam"), 0);

    // A long stroke over the dog: many patches of foam, one sponge.
    press(centre(entry(room->getSecondList(), 0)));
    for (int n : {1, 2, 3, 4}) moveTo(spotCentre(room, n), 0.2);
    EXPECT_EQ(loops("Bathroom_Smear_Foam"), 1) << "the lather sounds while it foams";
    EXPECT_EQ(dog()->getAniName(), "xizao");
    for (const auto& foam : room->getFoams()) moveTo({foam.rect.midX(), foam.rect.midY()}, 0.1);
    EXPECT_GT(foamsShown(room), 2);
    EXPECT_EQ(shop()->getBatheList()[group].Items[0].Count, 1);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(spotState(room, n), Room::kSpotFoamed) << n;
    release();
    EXPECT_EQ(loops("Bathroom_Smear_Foam"), 0) << "and stops with the stroke";
    EXPECT_GT(room->find("@Image_LinShui")->getNumberOfRunningActions(), 0u)
        << "the shower wiggles: use me next";
}

TEST_F(BathroomRoomTest, TheShowerRinsesOnlyFoamedSpotsAndSoundsOnlyWhileHeld) {
    ownEverything(2);
    setHygiene(10);
    DogSpine* d = dog();
    for (int n = 1; n <= 5; ++n) d->setWuGouVisible(n, true);
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    engine::Widget* shower = room->find("@Image_LinShui");
    engine::Vec2 home = shower->getPosition();

    // Rinsing a dirty spot that was never foamed gives nothing.
    press(centre(shower));
    EXPECT_EQ(loops("Bathroom_Clean"), 1);
    EXPECT_TRUE(engine::seekWidgetByName(shower, "Particle")->isVisible());
    int before = game()->getHygieneValue();
    moveTo(showerOver(room, spotCentre(room, 3)), 0.4);
    EXPECT_EQ(spotState(room, 3), Room::kSpotDirty);
    EXPECT_EQ(game()->getHygieneValue(), before);
    EXPECT_TRUE(d->isWuGouVisible(3));
    release();
    EXPECT_EQ(loops("Bathroom_Clean"), 0);
    EXPECT_FALSE(engine::seekWidgetByName(shower, "Particle")->isVisible());
    driver->advance(0.4);
    EXPECT_NEAR(shower->getPosition().x, home.x, 0.01);
    EXPECT_NEAR(shower->getPosition().y, home.y, 0.01);

    // Foamed first, it rinses clean: the second half of hygiene and the dirt on the dog go.
    selectGroup(room, Room::kGroupSponge);
    press(centre(entry(room->getSecondList(), 0)));
    // round the dog, so only spot 3 (its right arm) gets the sponge
    engine::Vec2 arm = spotCentre(room, 3);
    moveTo({arm.x + 150, 200}, 0.2);
    moveTo({arm.x + 150, arm.y}, 0.2);
    moveTo(arm, 0.2);
    release();
    ASSERT_EQ(spotState(room, 3), Room::kSpotFoamed);
    for (int n : {1, 2, 4, 5}) ASSERT_EQ(spotState(room, n), Room::kSpotDirty) << n;
    press(centre(shower));
    before = game()->getHygieneValue();
    moveTo(showerOver(room, spotCentre(room, 3)), 0.4);
    EXPECT_EQ(spotState(room, 3), Room::kSpotClean);
    EXPECT_EQ(game()->getHygieneValue() - before, 10);
    EXPECT_FALSE(d->isWuGouVisible(3));
    // Leaving the view stops the water and its loop at once.
    room->gotoScene(Room::kViewEntrance);
    EXPECT_EQ(loops("Bathroom_Clean"), 0);
    release();
}

// The hub keeps the dog's dirt in step with its hygiene every second, also while the
// bath is open: dirt shown again on a spot rinsed here makes that spot washable again.
TEST_F(BathroomRoomTest, DirtThatComesBackOnARinsedSpotCanBeWashedAgain) {
    ownEverything(2);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    selectGroup(room, Room::kGroupSponge);
    press(centre(entry(room->getSecondList(), 0)));
    engine::Vec2 arm = spotCentre(room, 3);
    moveTo({arm.x + 150, 200}, 0.2);
    moveTo({arm.x + 150, arm.y}, 0.2);
    moveTo(arm, 0.2);
    release();
    engine::Widget* shower = room->find("@Image_LinShui");
    press(centre(shower));
    moveTo(showerOver(room, arm), 0.4);
    release();
    ASSERT_EQ(spotState(room, 3), Room::kSpotClean);
    dog()->setWuGouVisible(3, true);  // as the hub's refresh does when hygiene falls
    driver->advance(1.2);
    EXPECT_EQ(spotState(room, 3), Room::kSpotDirty);
}

// Dragged far up, the shower's top stops at the top of the screen; dragged far down its
// head stays above the bottom; sideways it stays on the screen.
TEST_F(BathroomRoomTest, TheShowerStaysOnTheScreen) {
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    engine::Widget* shower = room->find("@Image_LinShui");
    float height = shower->getContentSize().height * shower->getScaleY();
    float top = PZGameManager::m_RealDesignSize.height;
    press(centre(shower));
    moveTo(m_finger + engine::Vec2(0, 2000), 0.3);
    EXPECT_NEAR(shower->getPosition().y + height * (1 - shower->getAnchorPoint().y), top, 0.5);
    moveTo(m_finger + engine::Vec2(-3000, -4000), 0.3);
    EXPECT_NEAR(shower->getPosition().y - height * shower->getAnchorPoint().y, 0, 0.5);
    EXPECT_GE(shower->getPosition().x, 0);
    release();
}

TEST_F(BathroomRoomTest, ToysFloatAwayAndCapsGoOnTheDog) {
    ownEverything(2);
    setHygiene(10);
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    int toys = bathGroup(Room::kGroupToy);
    selectGroup(room, Room::kGroupToy);
    engine::Widget* panel = room->find("@Panel_Toys");
    int squeaks = played("Bathroom_Toy");
    int before = game()->getHygieneValue();
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    EXPECT_EQ(played("Bathroom_Toy"), squeaks + 1);
    EXPECT_EQ(shop()->getBatheList()[toys].Items[0].Count, 1);
    EXPECT_EQ(panel->getChildrenCount(), 1u);
    int effect = shop()->getBatheList()[toys].Items[0].EffectValue;
    EXPECT_EQ(game()->getHygieneValue() - before, effect / 2 * 2);
    driver->advance(8.2);
    EXPECT_EQ(panel->getChildrenCount(), 0u) << "it sank out of sight";

    int caps = bathGroup(Room::kGroupCap);
    selectGroup(room, Room::kGroupCap);
    before = game()->getHygieneValue();
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    EXPECT_EQ(shop()->getBatheList()[caps].Items[0].Count, 1);
    EXPECT_EQ(game()->getHygieneValue() - before,
              shop()->getBatheList()[caps].Items[0].EffectValue / 2 * 2);
    EXPECT_TRUE(dog()->getDogNode()->isSlotVisible("skin_woshi_maozi"));
    // The next view takes it off.
    ASSERT_TRUE(driver->tap("@Button_Left"));
    EXPECT_FALSE(dog()->getDogNode()->isSlotVisible("skin_woshi_maozi"));
}

TEST_F(BathroomRoomTest, TheDogLeavesDressedAsItCame) {
    const auto& fashion = shop()->getFashionList();
    ASSERT_FALSE(fashion.empty());
    std::string hat, shirt;
    for (const auto& group : fashion)
        for (const auto& item : group.Items) {
            const std::string& skin = item.SpineSkinFileName1;
            if (skin.rfind("dog_maozi", 0) == 0 && hat.empty()) hat = skin;
            if (skin.rfind("dog_yifu", 0) == 0 && shirt.empty()) shirt = skin;
        }
    ASSERT_FALSE(hat.empty());
    ASSERT_FALSE(shirt.empty());
    game()->setMaoZiFileName(hat);
    game()->setYiFuFileName(shirt);
    ownEverything(2);
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    engine::SkeletonAnimation* node = dog()->getDogNode();
    EXPECT_FALSE(node->isSlotVisible("skin_maozi")) << "no hat in the bath";
    EXPECT_FALSE(node->isSlotVisible("skin_yifu"));
    EXPECT_FALSE(dog()->getXieZiVisible());
    selectGroup(room, Room::kGroupCap);
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    ASSERT_TRUE(node->isSlotVisible("skin_woshi_maozi"));
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    driver->advance(0.3);
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(node->isSlotVisible("skin_maozi"));
    EXPECT_TRUE(node->isSlotVisible("skin_yifu"));
    EXPECT_TRUE(dog()->getXieZiVisible());
    EXPECT_FALSE(node->isSlotVisible("skin_woshi_maozi"));
}

// ---------------------------------------------------------------- buying, badges, task

TEST_F(BathroomRoomTest, TappingAnItemNotOwnedUnlocksBuysOrOffersGold) {
    struct Case {
        const char* what;
        int view;
        int group;  // -1: the washing list
        int index;
    };
    // The electric brush (level 5) and the bubble cap (level 10) are above level 1; the
    // cup and the sponge are not.
    int electric = washOfType(Room::kWashElectricBrush);
    int cup = washOfType(Room::kWashCup);
    int capGroup = bathGroup(Room::kGroupCap);
    int spongeGroup = bathGroup(Room::kGroupSponge);
    ASSERT_TRUE(electric >= 0 && cup >= 0 && capGroup >= 0 && spongeGroup >= 0);
    const Case cases[] = {{"electric brush", Room::kViewWashing, -1, electric},
                          {"cup", Room::kViewWashing, -1, cup},
                          {"bubble cap", Room::kViewBath, capGroup, 2},
                          {"sponge", Room::kViewBath, spongeGroup, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto count = [&] {
            return c.group < 0 ? shop()->getWashList()[c.index].Count
                               : shop()->getBatheList()[c.group].Items[c.index].Count;
        };
        int coin = c.group < 0 ? shop()->getWashList()[c.index].CoinValue
                               : shop()->getBatheList()[c.group].Items[c.index].CoinValue;
        int limit = c.group < 0 ? shop()->getWashList()[c.index].Level_limit
                                : shop()->getBatheList()[c.group].Items[c.index].Level_limit;
        if (c.group < 0)
            setWash(c.index, 0);
        else
            setBathe(c.group, c.index, 0);
        Room* room = openBathroom(c.view);
        ASSERT_NE(room, nullptr);
        if (c.group >= 0) {
            driver->tapAt(centre(entry(room->getFirstList(), c.group)));
            driver->frames(2);
        }
        engine::ListView* list = c.group < 0 ? room->getFirstList() : room->getSecondList();
        engine::Widget* tile = entry(list, c.index);
        ASSERT_NE(tile, nullptr);
        bool locked = game()->getLevel() < limit;
        EXPECT_EQ(engine::seekWidgetByName(tile, "Panel_Lock")->isVisible(), locked);
        EXPECT_EQ(engine::seekWidgetByName(tile, "Panel_Coin")->isVisible(), !locked);
        EXPECT_FALSE(engine::seekWidgetByName(tile, "Panel_Count")->isVisible());
        if (locked) {
            driver->tapAt(centre(tile));
            auto* offer = dialogOnTop<GetUnLockItemDialog>();
            ASSERT_NE(offer, nullptr);
            setStone(100);
            ASSERT_TRUE(driver->tap("@Button_Yes")) << driver->lastError();
            driver->frames(2);
            EXPECT_EQ(count(), 3);
        } else {
            // Without the money the gold exchange opens; with it, three are bought.
            setGold(coin - 1);
            driver->tapAt(centre(tile));
            EXPECT_NE(dialogOnTop<GetGoldDialog>(), nullptr);
            EXPECT_EQ(count(), 0);
            closeDialogs();
            setGold(coin);
            driver->tapAt(centre(tile));
            EXPECT_EQ(count(), 3);
            EXPECT_EQ(game()->getGold(), 0);
        }
        // The badge shows the count at once.
        EXPECT_TRUE(engine::seekWidgetByName(tile, "Panel_Count")->isVisible());
        EXPECT_EQ(PZEngineHelper::GetTextString(engine::seekWidgetByName(tile, "AtlasLabel_Num")),
                  "x3");
        EXPECT_FALSE(engine::seekWidgetByName(tile, "Panel_Lock")->isVisible());
        closeDialogs();
    }
}

TEST_F(BathroomRoomTest, ALevelUpTurnsTheLocksOfThatLevelIntoPrices) {
    int electric = washOfType(Room::kWashElectricBrush);
    ASSERT_GE(electric, 0);
    setWash(electric, 0);
    int limit = shop()->getWashList()[electric].Level_limit;
    Room* room = openBathroom(Room::kViewWashing);
    ASSERT_NE(room, nullptr);
    engine::Widget* tile = entry(room->getFirstList(), electric);
    ASSERT_TRUE(engine::seekWidgetByName(tile, "Panel_Lock")->isVisible());
    while (game()->getLevel() < limit)
        game()->alterExperienceValue(game()->getMaxExperience() - game()->getExperienceValue());
    driver->frames(2);
    EXPECT_FALSE(engine::seekWidgetByName(tile, "Panel_Lock")->isVisible());
    EXPECT_TRUE(engine::seekWidgetByName(tile, "Panel_Coin")->isVisible());
}

TEST_F(BathroomRoomTest, TheWashTaskAdvancesOncePerVisitWhateverIsDone) {
    ownEverything(3);
    setHygiene(10);
    int before = taskProgress("Wash");
    Room* room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    selectGroup(room, Room::kGroupToy);
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    driver->tapAt(centre(entry(room->getSecondList(), 1)));
    ASSERT_TRUE(driver->tap("@Button_Left"));
    ASSERT_TRUE(driver->tap("@Image_XiLian"));
    int cup = washOfType(Room::kWashCup);
    carryToMouth(room, cup);
    release();
    EXPECT_EQ(taskProgress("Wash") - before, taskIsToday("Wash") ? 1 : 0);
    // A new visit counts again.
    room = openBathroom(Room::kViewBath);
    ASSERT_NE(room, nullptr);
    selectGroup(room, Room::kGroupToy);
    driver->tapAt(centre(entry(room->getSecondList(), 0)));
    EXPECT_EQ(taskProgress("Wash") - before, taskIsToday("Wash") ? 2 : 0);
}

// ---------------------------------------------------------------- tutorial

TEST_F(BathroomRoomTest, TheTutorialGoesFromTheDiningRoomThroughTheToiletToTheSleepBubble) {
    ASSERT_TRUE(game()->getIsNeedGuide());
    // The living room's first step, then the dining room's meal.
    readGuideLine("KeTing", 1);
    ASSERT_TRUE(waitFor("@Image_Hand", 3.0));
    driver->tapAt(handPoint());
    ASSERT_TRUE(waitFor("@Panel_Need", 4.0));
    ASSERT_TRUE(driver->tap("@Panel_Need"));
    driver->advance(0.5);
    readGuideLine("CanTing", 1);
    ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
    const auto& list = PZGameManager::getInstance()->getNodeList();
    auto* dining = dynamic_cast<CanTingLayer*>(list.back());
    ASSERT_NE(dining, nullptr);
    engine::Widget* first = dining->getListView()->getItem(0);
    const engine::Rect& mouth = dining->getDropRect();
    driver->dragBetween(centre(first) - engine::Vec2(0, 20), {mouth.midX(), mouth.midY()}, 0.5);
    ASSERT_TRUE(waitFor("@Panel_Need", 10.0)) << "no toilet bubble after the meal";
    ASSERT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedToilet);

    // The bubble opens the toilet: a line, then a hand from the dog to the seat.
    ASSERT_TRUE(driver->tap("@Panel_Need"));
    driver->advance(0.4);
    Room* room = top();
    ASSERT_NE(room, nullptr) << "the toilet bubble opens the bathroom";
    EXPECT_EQ(room->getView(), Room::kViewToilet);
    EXPECT_LE(game()->getHygienePercent(), 24) << "the puppy really needs to go";
    readGuideLine("WeiShengJian", 1);
    ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
    engine::Vec2 dogPoint = dog()->getDogNode()->convertToWorldSpace(engine::Vec2(0, 180));
    EXPECT_NEAR(handPoint().x, dogPoint.x, 1.0f);
    EXPECT_NEAR(handPoint().y, dogPoint.y, 1.0f);

    // The player drags the dog where the hand shows; it sits, reads, and fills up.
    engine::Vec2 seat = centre(room->find("@Panel_Dog_WC"));
    engine::Vec2 start = handPoint();
    driver->dragBetween(start, start + (seat - centre(room->find("@Panel_Dog_4"))), 0.5);
    ASSERT_TRUE(room->isDogOnToilet());
    EXPECT_FALSE(driver->isShown("@Image_Hand"));
    EXPECT_TRUE(driver->isShown("@Panel_DuiHuanBlack"));
    for (int t = 0; t < 300 && room->getView() == Room::kViewToilet; ++t) {
        driver->advance(0.1);
        if (!room->isFilling() && room->getView() == Room::kViewToilet) {
            // (a level-up dialog may cover the guide meanwhile; its backdrop stays set)
            ASSERT_TRUE(GuideLayer::m_Instance->find("@Panel_DuiHuanBlack")->isVisible())
                << "dark through the flush too";
        }
    }
    EXPECT_EQ(room->getView(), Room::kViewEntrance);
    EXPECT_EQ(game()->getHygieneValue(), game()->getMaxHygiene());

    // The care earned a level on the way; once its dialog is closed the dog, now tired
    // (strength down to a fifth), asks for bed.
    for (int i = 0; i < 5 && waitFor("@Button_OK", 1.0); ++i) {
        ASSERT_TRUE(driver->tap("@Button_OK"));
        driver->advance(0.4);
    }
    ASSERT_TRUE(waitFor("@Panel_Need", 2.0));
    EXPECT_EQ(game()->getStrengthValue(), game()->getMaxStrength() / 5);
    EXPECT_EQ(dog()->getDefaultAniName(), "tili");
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedSleep);
    EXPECT_TRUE(driver->isShown("@Image_Hand"));
    ASSERT_TRUE(driver->tap("@Panel_Need"));
    driver->advance(0.4);
    EXPECT_EQ(top(), nullptr) << "the bathroom closes on the way to the bedroom";
    EXPECT_EQ(game()->getLastScene(), GameScene_WoShi);
    const auto& screens = PZGameManager::getInstance()->getNodeList();
    EXPECT_NE(dynamic_cast<WoShiLayer*>(screens.back()), nullptr) << "the bedroom opens";
    EXPECT_TRUE(game()->getIsNeedGuide()) << "the tutorial goes on in the bedroom";
    EXPECT_TRUE(waitFor("@Panel_Text", 3.0)) << "with the bedroom's own line";
}

}  // namespace
