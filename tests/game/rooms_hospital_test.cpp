// The hospital end to end: every kind of mark treated with its tool gives the tool's
// health, clears the mark and its wound row and uses one tool; an unowned tool cannot
// be dragged and a tap buys or unlocks it; the tweezers hold one thorn; the alcohol
// sound plays once per drag; the task counts once per visit; a drop that misses uses
// nothing; the dog is treated undressed and goes home dressed; the hit panels sit on
// the marks at every phone shape.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/TextAtlas.h"
#include "game/dialogs/GetGoldDialog.h"
#include "game/dialogs/GetUnLockItemDialog.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZStdHelp.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/KeTingLayer.h"
#include "rooms_hospital_support.h"

namespace {

// Fixture for the ordinary visits, those without the tutorial. SetUp boots to the hub, stops the
// game's timer and stocks every tool with three, so the tests can compare health and counts
// exactly. The order inside a test matters: set the marks, open the room, then drag, since the
// room is opened over marks that are already there. The helpers read one result from three places
// that must agree: the mark on the dog, the row in the wound table and the count in the shop.
class HospitalRoomTest : public HospitalTest {
  protected:
    void SetUp() override {
        bootToHub();
        game()->stopTimer();
        // With three of each tool, a single use reads 2 and a miss still reads 3. setToolCount
        // passes the shop a difference, so it needs the booted game and cannot move above
        // bootToHub.
        for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) setToolCount(tool, 3);
    }

    template <class T>
    T* topDialog() {
        // Looks only at the direct children of the top node and returns the first of the wanted
        // type. The result is null when no such dialog is open, so a test asserts on it before
        // using it.
        for (engine::Node* node : PZGameManager::getInstance()->getTopNode()->getChildren())
            if (auto* dialog = dynamic_cast<T*>(node)) return dialog;
        return nullptr;
    }
    bool markShown(int tool, int slot) {
        DogSpine* dog = DogSpine::getInstance();
        // The tool decides which kind of mark the slot number refers to. Everything that is not
        // tweezers or alcohol is read as a cut, so a fourth tool would need its own case here.
        switch (tool) {
            case YiYuanLayer::kTweezers:
                return dog->isCiVisible(slot);
            case YiYuanLayer::kAlcohol:
                return dog->isShangBaVisible(slot);
            default:
                return dog->isShangKouVisible(slot);
        }
    }
    bool rowShown(int group, int slot) {
        // Rows are found by group and position, not by index. A row that does not exist reads the
        // same as a hidden one, so a false here is worth most beside a check that another row of
        // the group still shows.
        for (const WoundItem& w : data()->getWoundList())
            if (w.Group == group && w.PosInGroup == slot) return w.Visible;
        return false;
    }
    std::string tipText() {
        auto* tip = CommonUILayer::m_Instance->getFormNode()->findControl<engine::TextAtlas>(
            "@AtlasLabel_Tip");
        // A missing label gives an empty string, which fails a comparison with "/4" instead of
        // crashing the test.
        return tip ? tip->getString() : "";
    }
    int effectsPlayed(const std::string& file) {
        auto* audio =
            dynamic_cast<engine::SilentAudioBackend*>(&engine::AudioEngine::instance().backend());
        // Only the silent backend keeps a list of calls. With another backend the answer is -1,
        // which a caller can tell from a sound that was played zero times.
        if (!audio) return -1;
        int count = 0;
        // Compares the end of the path, so a folder in front of the name does not matter: a
        // 26-letter name is looked for from letter 4 of a 30-letter path. The length test must
        // come first, or the unsigned subtraction would wrap on a shorter path. The count covers
        // the whole recorded list, so callers compare it with an earlier count.
        for (const engine::AudioCall& call : audio->calls())
            if (call.op == "playEffect" && call.path.size() >= file.size() &&
                call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
                ++count;
        return count;
    }
    // A place on the floor far from every mark.
    engine::Vec2 floorSpot() { return {120, 140}; }
};

TEST_F(HospitalRoomTest, EveryKindOfMarkIsTreatedByItsToolForItsHealth) {
    struct Case {
        int tool;
        int group;
        float healSeconds;  // when the mark has gone from the dog
    };
    // The thorn and the cut are expected to be gone from the dog as soon as the drag is over. The
    // scar stays in the picture while the alcohol works, so its wait is that time plus a margin.
    const Case cases[] = {
        {YiYuanLayer::kTweezers, 1, 0.0f},
        {YiYuanLayer::kAlcohol, 2, YiYuanLayer::kAlcoholSeconds + 0.3f},
        {YiYuanLayer::kBandAid, 3, 0.0f},
    };
    // Two marks of each kind let every round check both that the treated mark goes and that its
    // neighbour stays. Health drops by what all six stand for, which leaves room for the gains
    // below the maximum.
    showMarks(2, 2, 2);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ASSERT_EQ(room->getGroupPart(c.tool).Parts.size(), 2u);
        // Copied before the drag, because the treated part leaves the Parts list and index 0 then
        // means the other mark.
        int slot = room->getGroupPart(c.tool).Parts[0].Slot;
        int health = game()->getHealthyValue();
        int effect = shop()->getHospitalList()[c.tool].EffectValue;
        ASSERT_GT(effect, 0);

        dragToolOnto(room, c.tool, 0);
        // Health, tip, count, wound row and hit panel are all checked right after the drop, before
        // any wait. Only the mark's picture on the dog may lag behind.
        EXPECT_EQ(game()->getHealthyValue(), health + effect);
        EXPECT_EQ(tipText(), "/" + std::to_string(effect));
        EXPECT_EQ(toolCount(c.tool), 2);
        EXPECT_FALSE(rowShown(c.group, slot));
        // Slot 2 must be the untreated one, so this also relies on the first part being slot 1.
        // The checks after the way home use the same numbers.
        EXPECT_TRUE(rowShown(c.group, 2));
        EXPECT_EQ(room->getGroupPart(c.tool).Parts.size(), 1u);
        // For the scar this waits kAlcoholSeconds + 0.3 + 0.1 seconds, for the other two just 0.1.
        driver->advance(c.healSeconds + 0.1);
        EXPECT_FALSE(markShown(c.tool, slot));
        EXPECT_TRUE(markShown(c.tool, 2));
        EXPECT_FALSE(room->isDragging());
        driver->advance(3.5);  // the band-aid and the dish are gone
    }
    // The treated marks stay away when the hub refreshes the dog on the way home.
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    // Gives the change of screen time to finish, so that the dog is looked at after the hub has
    // taken over again.
    driver->advance(1.5);
    for (const Case& c : cases) {
        EXPECT_FALSE(markShown(c.tool, 1)) << c.tool;
        EXPECT_TRUE(markShown(c.tool, 2)) << c.tool;
    }
}

TEST_F(HospitalRoomTest, TheTweezersCarryTheirThornAwayOnTheDish) {
    showMarks(1, 0, 0);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    auto* form = room->getFormNode();
    engine::Widget* dish = form->findControlByName("@Image_Pan");
    engine::Widget* moved = form->findControlByName("@Image_Moved");
    ASSERT_NE(dish, nullptr);
    // The drag is made in steps because the state between grabbing the thorn and letting go has to
    // be looked at. dragToolOnto would already have released the finger.
    press(tileCentre(room, YiYuanLayer::kTweezers));
    moveTo(fingerFor(room, YiYuanLayer::kTweezers, markCentre(room, YiYuanLayer::kTweezers, 0)));
    // The jaw closed on the thorn; the dog felt it.
    engine::Node* jaw = moved->getChildByName("Jaw");
    ASSERT_NE(jaw, nullptr);
    EXPECT_EQ(jaw->getRotation(), 0.0f);
    engine::Node* thorn = moved->getChildByName("CiSprite");
    ASSERT_NE(thorn, nullptr);
    // The carried thorn is a child of the moving tool and is found by name, so both its name and
    // its tag are part of what the room has to keep.
    EXPECT_EQ(thorn->getTag(), 10);
    const std::string& pain = DogSpine::getInstance()->getAniName();
    // Either of the two pain animations counts, so the test does not depend on which one the dog
    // plays.
    EXPECT_TRUE(pain == "teng01" || pain == "teng02") << pain;
    // The thorn leaves the dog when it is grabbed, not when the finger lifts.
    EXPECT_FALSE(DogSpine::getInstance()->isCiVisible(1));
    release();
    // Letting go swaps the pictures at once: the tool that followed the finger is hidden and the
    // dish is shown.
    EXPECT_FALSE(moved->isVisible());
    EXPECT_TRUE(dish->isVisible());
    driver->advance(0.4);  // the dish has come and the thorn lies in it
    EXPECT_EQ(dish->getChildrenCount(), 1u);
    driver->advance(1.5);
    EXPECT_FALSE(dish->isVisible());
    // The thorn has to be taken out of the dish as well, or the next one would be laid beside it
    // and the count of children would be 2.
    EXPECT_EQ(dish->getChildrenCount(), 0u);
}

TEST_F(HospitalRoomTest, AToolAtZeroCannotBeDraggedAndATapBuysOrUnlocksIt) {
    showMarks(1, 1, 1);
    setToolCount(YiYuanLayer::kBandAid, 0);
    // A reference into the shop's list, so the count, the price and the level limit changed
    // further down are read live through it.
    const HospitalItem& bandAid = shop()->getHospitalList()[YiYuanLayer::kBandAid];
    // Five more than the price, so that exactly 5 must be left after one purchase.
    setGold(bandAid.CoinValue + 5);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    engine::Widget* tile = room->tileOf(YiYuanLayer::kBandAid);
    EXPECT_TRUE(tile->getChildByName("Panel_Coin")->isVisible());
    EXPECT_FALSE(tile->getChildByName("Panel_Count")->isVisible());

    // Dragged at zero: nothing follows the finger and the cut stays.
    int health = game()->getHealthyValue();
    // The full path to the cut is walked although the tool is at zero. A tool that wrongly
    // followed would end right on its mark and change health, count and cut.
    press(tileCentre(room, YiYuanLayer::kBandAid));
    moveTo(fingerFor(room, YiYuanLayer::kBandAid, markCentre(room, YiYuanLayer::kBandAid, 0)));
    EXPECT_FALSE(room->getFormNode()->findControlByName("@Image_Moved")->isVisible());
    release();
    EXPECT_EQ(game()->getHealthyValue(), health);
    EXPECT_TRUE(DogSpine::getInstance()->isShangKouVisible(1));
    EXPECT_EQ(toolCount(YiYuanLayer::kBandAid), 0);

    // A tap buys three.
    driver->tapAt(tileCentre(room, YiYuanLayer::kBandAid));
    EXPECT_EQ(toolCount(YiYuanLayer::kBandAid), 3);
    EXPECT_EQ(game()->getGold(), 5);
    EXPECT_TRUE(tile->getChildByName("Panel_Count")->isVisible());
    EXPECT_FALSE(tile->getChildByName("Panel_Coin")->isVisible());

    // Without the gold the exchange opens.
    setToolCount(YiYuanLayer::kBandAid, 0);
    // The 5 gold left over from the purchase are what makes this tap unaffordable.
    driver->tapAt(tileCentre(room, YiYuanLayer::kBandAid));
    driver->advance(0.3);
    ASSERT_NE(topDialog<GetGoldDialog>(), nullptr);
    EXPECT_EQ(toolCount(YiYuanLayer::kBandAid), 0);
    topDialog<GetGoldDialog>()->removeFromParent();

    // Above the player's level the tool is locked: a tap offers to unlock three for gems.
    auto& row = const_cast<HospitalItem&>(bandAid);
    // The limit is written straight into the shop's row, which tells nobody. That is why the
    // room's two handlers are called by hand below; without them the tile would keep its old look.
    row.Level_limit = game()->getLevel() + 2;
    int limit = row.Level_limit;
    room->onNotifyLevelChange();
    int one = YiYuanLayer::kBandAid;
    // The handler takes the address of a tool index, so the number has to live in a variable.
    room->onNotifyHospitalChange(&one);
    EXPECT_TRUE(tile->getChildByName("Panel_Lock")->isVisible());
    EXPECT_FALSE(tile->getChildByName("Panel_Coin")->isVisible());
    setStone(100);
    driver->tapAt(tileCentre(room, YiYuanLayer::kBandAid));
    driver->advance(0.3);
    GetUnLockItemDialog* offer = topDialog<GetUnLockItemDialog>();
    ASSERT_NE(offer, nullptr);
    // A tenth of the coin price, rounded up: 90 coins give 99 / 10 = 9 gems and 91 coins give 100
    // / 10 = 10.
    EXPECT_EQ(offer->getStonePrice(), (bandAid.CoinValue + 9) / 10);
    ASSERT_TRUE(driver->tap("@Button_Yes")) << driver->lastError();
    driver->advance(0.3);
    EXPECT_EQ(toolCount(YiYuanLayer::kBandAid), 3);
    // Starting from 100 gems, exactly the offered price must be gone.
    EXPECT_EQ(game()->getStone(), 100 - (bandAid.CoinValue + 9) / 10);
    row.Level_limit = 1;
    (void)limit;
}

TEST_F(HospitalRoomTest, TheTweezersOverTwoThornsTakeOnlyTheFirstAndDropAnywhere) {
    showMarks(4, 0, 0);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    // A reference, so the same name shows four parts here and three after the treatment.
    const auto& parts = room->getGroupPart(YiYuanLayer::kTweezers).Parts;
    ASSERT_EQ(parts.size(), 4u);
    // The head's thorn first (reached from above, over no other thorn), then down to
    // the thorn low on the body.
    int first = parts[0].Slot, second = parts[2].Slot;
    engine::Vec2 head = markCentre(room, YiYuanLayer::kTweezers, 0);
    int health = game()->getHealthyValue();
    press(tileCentre(room, YiYuanLayer::kTweezers));
    // Stops 110 above the thorn, where nothing may be grabbed yet. Coming down from there keeps
    // the tool clear of the other thorns on its way to the head.
    moveTo(fingerFor(room, YiYuanLayer::kTweezers, {head.x, head.y + 110}));
    EXPECT_TRUE(DogSpine::getInstance()->isCiVisible(first));
    moveTo(fingerFor(room, YiYuanLayer::kTweezers, head));
    // The tool now passes over a second thorn while it holds the first. That one must stay on the
    // dog, as one drag takes one thorn.
    moveTo(fingerFor(room, YiYuanLayer::kTweezers, markCentre(room, YiYuanLayer::kTweezers, 2)));
    EXPECT_FALSE(DogSpine::getInstance()->isCiVisible(first));
    EXPECT_TRUE(DogSpine::getInstance()->isCiVisible(second));
    // Here the finger itself goes to the floor spot, without the tool's offset. Any place will do,
    // since the thorn counts as treated wherever it is dropped.
    moveTo(floorSpot());
    release();
    // Three less one: the second thorn that was touched costs nothing.
    EXPECT_EQ(toolCount(YiYuanLayer::kTweezers), 2);
    EXPECT_EQ(game()->getHealthyValue(),
              health + shop()->getHospitalList()[YiYuanLayer::kTweezers].EffectValue);
    EXPECT_FALSE(rowShown(1, first));
    EXPECT_TRUE(rowShown(1, second));
    // One part fewer, and the loop below makes sure it is the carried thorn that went and not the
    // one touched later.
    ASSERT_EQ(parts.size(), 3u);
    for (const YiYuanLayer::Part& part : parts) EXPECT_NE(part.Slot, first);
}

TEST_F(HospitalRoomTest, TheAlcoholSoundPlaysOncePerDrag) {
    showMarks(0, 3, 0);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    const char* sound = "Sound/Hospital_Alcohol.ogg";
    // Sounds may have been played before, so only the difference from this count is used.
    int before = effectsPlayed(sound);
    ASSERT_GE(before, 0);
    // One drag across every scar and back: one spritz.
    press(tileCentre(room, YiYuanLayer::kAlcohol));
    // The path ends on scar 0, so the release treats that one. Each centre is looked up during the
    // drag, which works because the parts stay in the list until the finger lifts.
    for (int part : {0, 1, 2, 1, 0})
        moveTo(
            fingerFor(room, YiYuanLayer::kAlcohol, markCentre(room, YiYuanLayer::kAlcohol, part)),
            0.2);
    release();
    EXPECT_EQ(effectsPlayed(sound) - before, 1);
    // The next drag may spritz again.
    driver->advance(0.5);
    // Part 0 is now another scar, as the one treated by the first drag has left the list.
    dragToolOnto(room, YiYuanLayer::kAlcohol, 0);
    EXPECT_EQ(effectsPlayed(sound) - before, 2);
    // Two drags that each ended on a scar took the count from 3 to 1; the scars merely crossed
    // took nothing.
    EXPECT_EQ(toolCount(YiYuanLayer::kAlcohol), 1);
}

TEST_F(HospitalRoomTest, TheTreatmentTaskAdvancesOncePerVisit) {
    // Today's list holds a treatment task that can count twice.
    PZConfData* conf = game()->getConfData();
    // A reference to the list the game uses, so the edits below change today's tasks directly.
    std::vector<int>& today = conf->getTaskIDs();
    int wanted = 0;
    // Takes the first treatment task with an id below 64 whose maximum is at least 2. With a
    // maximum of 1 the second visit could not be seen to count.
    for (int id = 1; id < 64 && !wanted; ++id)
        if (const TaskItem* task = conf->getTask(id);
            task && task->TaskType == "Treatment" && task->TaskMax >= 2)
            wanted = id;
    ASSERT_NE(wanted, 0);
    // Other treatment tasks are taken out first, so that the one put in front is the only one in
    // the list that a treatment can advance.
    today.erase(std::remove_if(today.begin(), today.end(),
                               [conf](int id) {
                                   const TaskItem* task = conf->getTask(id);
                                   return task && task->TaskType == "Treatment";
                               }),
                today.end());
    today.insert(today.begin(), wanted);
    // The task may already have progress, so the checks compare with this value.
    int before = conf->getTask(wanted)->Process;

    showMarks(2, 2, 0);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->isTreatmentCredited());
    dragToolOnto(room, YiYuanLayer::kTweezers, 0);
    driver->advance(0.3);
    // A second treatment of another kind in the same visit: the progress must stay at 1.
    dragToolOnto(room, YiYuanLayer::kAlcohol, 0);
    EXPECT_TRUE(room->isTreatmentCredited());
    EXPECT_EQ(conf->getTask(wanted)->Process - before, 1);

    // The marks are not set again. One thorn and one scar are left from the first visit, so part 0
    // of the tweezers still exists.
    room = open();  // a new visit counts again
    dragToolOnto(room, YiYuanLayer::kTweezers, 0);
    EXPECT_EQ(conf->getTask(wanted)->Process - before, 2);
}

TEST_F(HospitalRoomTest, ADropThatMissesUsesNothing) {
    showMarks(1, 1, 1);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    int health = game()->getHealthyValue();
    struct Case {
        int tool;
        engine::Vec2 point;  // where the tool's point is let go
        const char* what;
    };
    // The points are worked out once, before the first drag. They stay right for all five cases
    // because a miss leaves each mark and each tile where it was.
    const Case cases[] = {
        {YiYuanLayer::kAlcohol, floorSpot(), "alcohol on the floor"},
        {YiYuanLayer::kBandAid, markCentre(room, YiYuanLayer::kAlcohol, 0), "band-aid on a scar"},
        {YiYuanLayer::kAlcohol, markCentre(room, YiYuanLayer::kBandAid, 0), "alcohol on a cut"},
        {YiYuanLayer::kTweezers, floorSpot(), "tweezers that took no thorn"},
        {YiYuanLayer::kBandAid, tileCentre(room, YiYuanLayer::kBandAid), "released on its tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Aims the tool's own point, not the finger, so the band-aid really lies on the scar and
        // the alcohol on the cut. A tool must ignore marks of another kind.
        dragToolTo(room, c.tool, c.point);
        EXPECT_EQ(toolCount(c.tool), 3);
        EXPECT_EQ(game()->getHealthyValue(), health);
        EXPECT_FALSE(room->isDragging());
        EXPECT_FALSE(room->getFormNode()->findControlByName("@Image_Moved")->isVisible());
    }
    // One row for each group must still be shown, and the loop below asks the same of the dog and
    // of the hit panels.
    for (int group = 1; group <= 3; ++group) EXPECT_EQ(shownRows(group), 1) << group;
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) {
        EXPECT_TRUE(markShown(tool, 1)) << tool;
        EXPECT_EQ(room->getGroupPart(tool).Parts.size(), 1u) << tool;
    }
    EXPECT_FALSE(room->isTreatmentCredited());
}

TEST_F(HospitalRoomTest, AGainThatFillsHealthShowsWhatWasGained) {
    showMarks(1, 0, 0);
    // alterHealthyValue takes a change, not a value: with a maximum of 100 and health at 90 it
    // gets 100 - 4 - 90 = 6, which gives 96. It has to follow showMarks, which sets health itself.
    game()->alterHealthyValue(game()->getMaxHealthy() - 4 - game()->getHealthyValue());
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    dragToolOnto(room, YiYuanLayer::kTweezers, 0);
    EXPECT_EQ(game()->getHealthyValue(), game()->getMaxHealthy());
    // The tip shows the 4 points that were really gained, not the tool's full value.
    EXPECT_EQ(tipText(), "/4");
    EXPECT_TRUE(CommonUILayer::m_Instance->getFormNode()
                    ->findControlByName("@AtlasLabel_Tip")
                    ->isVisible());
}

TEST_F(HospitalRoomTest, TheDogIsTreatedBareAndGoesHomeDressed) {
    // The names are kept in the game's state, and that is what the dog has to be dressed from
    // again after the visit.
    game()->setMaoZiFileName("dog_maozi_01.png");
    game()->setYiFuFileName("dog_yifu_01.png");
    game()->setXieZi1FileName("dog_xiezi1_01.png");
    game()->setXieZi2FileName("dog_xiezi2_01.png");
    DogSpine* dog = DogSpine::getInstance();
    dog->changeXieZi("dog_xiezi1_01.png", "dog_xiezi2_01.png");
    showMarks(0, 1, 0);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    engine::SkeletonAnimation* node = dog->getDogNode();
    // The names set above do not change; only the slots on the skeleton are switched off for the
    // treatment.
    EXPECT_FALSE(node->isSlotVisible("skin_maozi"));
    EXPECT_FALSE(node->isSlotVisible("skin_yifu"));
    EXPECT_FALSE(node->isSlotVisible("skin_xiezi1_left"));
    EXPECT_EQ(CommonUILayer::m_Instance->getUIType(), CommonUILayer::Health);

    // Home in the middle of a dab: the scar does not come back.
    dragToolOnto(room, YiYuanLayer::kAlcohol, 0);
    driver->advance(0.5);
    // Half a second after the drop the scar still shows, so the tap on Home really falls into the
    // healing time.
    EXPECT_TRUE(dog->isShangBaVisible(1));
    ASSERT_TRUE(driver->tap("@Button_Home")) << driver->lastError();
    driver->advance(1.2);
    // A single node in the list means that the room is gone and only the hub remains.
    EXPECT_EQ(PZGameManager::getInstance()->getNodeList().size(), 1u);
    EXPECT_TRUE(node->isSlotVisible("skin_maozi"));
    EXPECT_TRUE(node->isSlotVisible("skin_yifu"));
    EXPECT_TRUE(node->isSlotVisible("skin_xiezi1_left"));
    // The treatment counted at the drop, so leaving early must not bring the scar back, even
    // though its picture was still there.
    EXPECT_FALSE(dog->isShangBaVisible(1));
}

TEST_F(HospitalRoomTest, TappingTheDogAndSlidingThePanel) {
    showMarks(0, 0, 0);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    auto* form = room->getFormNode();
    engine::Widget* panel = form->findControlByName("@Panel_Items");
    engine::Widget* dir = form->findControlByName("@Button_Dir");
    // Position 0 with a flipped arrow is the open panel. Slid away, it stands more than 100 to the
    // right and the arrow is no longer flipped.
    EXPECT_EQ(panel->getPositionX(), 0.0f);
    EXPECT_TRUE(dir->isFlippedX());
    ASSERT_TRUE(driver->tap("@Button_Dir"));
    // The panel slides over some time, so the position is read only after 0.6 seconds.
    driver->advance(0.6);
    EXPECT_GT(panel->getPositionX(), 100.0f);
    EXPECT_FALSE(dir->isFlippedX());
    ASSERT_TRUE(driver->tap("@Button_Dir"));
    driver->advance(0.6);
    EXPECT_EQ(panel->getPositionX(), 0.0f);
    // A tap on the room's wall slides it away too.
    driver->tapAt({60, 400});
    driver->advance(0.6);
    EXPECT_GT(panel->getPositionX(), 100.0f);
    // A tap on the dog's head answers.
    DogSpine::getInstance()->runDogDefaultAni();
    engine::Node* dogNode = DogSpine::getInstance()->getDogNode();
    // The point is given in the dog's own coordinates and converted, so the tap follows the dog
    // wherever the room places it.
    driver->tapAt(dogNode->convertToWorldSpace(engine::Vec2(0, 300)));
    EXPECT_NE(DogSpine::getInstance()->getAniName(), DogSpine::getInstance()->getDefaultAniName());
}

TEST_F(HospitalRoomTest, ClosingTheGameInTheHospitalLeavesNoPetStateBehind) {
    showMarks(1, 1, 1);
    ASSERT_NE(open(), nullptr);
    // The old game must be past the guide, or the same question after the new boot would prove
    // nothing.
    ASSERT_FALSE(game()->getIsNeedGuide());
    // Takes the game down without going home first, so the room's own way out is never used.
    driver.reset();  // the game closes with the hospital open
    // A new install in a fresh folder starts as new: nothing of the old pet survived.
    bootToHub();
    EXPECT_TRUE(game()->getIsNeedGuide());
}

// ---- the tutorial ----

class HospitalTutorialTest : public HospitalTest {
  protected:
    // Follows the hand's drag: from where it starts (the touch window) to the point that
    // puts the tool on its first mark.
    void followTheDrag(YiYuanLayer* room, int tool) {
        // A failed ASSERT in a helper leaves only the helper; the test itself goes on.
        ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
        engine::Vec2 from = handPoint();
        EXPECT_NEAR(from.x, tileCentre(room, tool).x, 1.0f) << "the hand starts on the tool";
        EXPECT_NEAR(from.y, tileCentre(room, tool).y, 1.0f);
        // The end point comes from the room's own fingerPointFor and not from the support code's
        // fingerFor, so the drag follows the room's idea of where the finger belongs.
        driver->dragBetween(from, room->fingerPointFor(tool, markCentre(room, tool, 0)), 0.5);
    }
};

TEST_F(HospitalTutorialTest, FromTheMedicineBubbleThroughEveryToolToTheHubsGift) {
    bootToHub();
    ASSERT_TRUE(game()->getIsNeedGuide());
    // Without gold no tool can be bought on the way, so the room has to manage with what the
    // player owns.
    setGold(0);
    // The living room sends the hurt puppy here after the duck game.
    game()->setIsNeedGuideToy(true);
    KeTingLayer* living = openRoom<KeTingLayer>(true);
    ASSERT_NE(living, nullptr);
    // The flag is true while the living room opens and is cleared before the next step, so that
    // the toy counts as done when the puppy asks for medicine.
    game()->setIsNeedGuideToy(false);
    living->showGuideToy2();
    // The duck game itself is not played; its closing notification is all that the living room
    // waits for.
    PZNotificationCenter::getInstance()->postNotification("exit_from_smallgame");
    ASSERT_TRUE(waitFor("@Panel_Need", 3.0));
    ASSERT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedMedicine);
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    driver->advance(0.5);
    YiYuanLayer* room = topScreen<YiYuanLayer>();
    ASSERT_NE(room, nullptr) << "the medicine bubble opens the hospital";
    EXPECT_EQ(CommonUILayer::m_Instance->getUIType(), CommonUILayer::Health);
    EXPECT_EQ(DogSpine::getInstance()->getDefaultAniName(), "ganou");
    // Health stands for the three marks, so each treatment shows a gain.
    int perMark = shop()->getHospitalList()[0].EffectValue;
    EXPECT_EQ(game()->getHealthyValue(), game()->getMaxHealthy() - 3 * perMark);

    readGuideLine("YiYuan", 1);
    // Thorn, then scar, then cut: each time the hand drags the next tool.
    for (int tool : {YiYuanLayer::kTweezers, YiYuanLayer::kAlcohol, YiYuanLayer::kBandAid}) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(driver->isShown("@Panel_DuiHuanBlack"));
        int health = game()->getHealthyValue();
        followTheDrag(room, tool);
        EXPECT_EQ(game()->getHealthyValue(), health + perMark);
        // One of each tool is used up, which also shows that the tutorial left no spare ones.
        EXPECT_EQ(toolCount(tool), 0);
        driver->advance(0.2);
    }
    EXPECT_EQ(game()->getHealthyValue(), game()->getMaxHealthy());
    // When the last one has healed: a line, then the hand on the way home.
    readGuideLine("YiYuan", 2);
    ASSERT_TRUE(waitFor("@Image_Hand", 2.0));
    engine::Vec2 home = CommonUILayer::m_Instance->getBackNodePos();
    EXPECT_NEAR(handPoint().x, home.x, 1.0f);
    EXPECT_NEAR(handPoint().y, home.y, 1.0f);
    driver->tapAt(handPoint());
    driver->advance(1.0);
    EXPECT_EQ(PZGameManager::getInstance()->getNodeList().size(), 1u) << "back on the hub";
    // The hub's own step goes on: its line and the gift.
    std::vector<std::string> hub;
    // Only makes sure that the table has a text for the hub's first step. That the step goes on is
    // seen from the text panel below.
    ASSERT_TRUE(game()->getDataData()->getGuideStrings("HuWai", 1, hub));
    ASSERT_TRUE(waitFor("@Panel_Text", 2.0));
    EXPECT_TRUE(game()->getIsNeedGuide());
}

TEST_F(HospitalTutorialTest, AHurtPuppyWithoutMarksGetsThemAndAToolItCannotBuyIsGiven) {
    bootToHub();
    showMarks(0, 0, 0);
    setGold(0);
    // The two counts separate the cases: tweezers at zero with no gold are given, while alcohol at
    // 2 must stay at 2.
    setToolCount(YiYuanLayer::kTweezers, 0);
    setToolCount(YiYuanLayer::kAlcohol, 2);
    YiYuanLayer* room = open(true);
    ASSERT_NE(room, nullptr);
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) {
        EXPECT_EQ(room->getGroupPart(tool).Parts.size(), 1u) << tool;
        // Tools count from 0 and wound groups from 1, so tool 0 belongs to group 1. The room must
        // add the marks to the table as well as to the dog.
        EXPECT_EQ(shownRows(tool + 1), 1) << tool;
    }
    EXPECT_TRUE(DogSpine::getInstance()->isCiVisible(1));
    EXPECT_EQ(toolCount(YiYuanLayer::kTweezers), 1);
    EXPECT_EQ(toolCount(YiYuanLayer::kAlcohol), 2);
    readGuideLine("YiYuan", 1);
    // Not given while the player can pay: the hand then taps the tool to buy it.
    setGold(500);
    setToolCount(YiYuanLayer::kTweezers, 0);
    // Runs the step again in the open room, now with gold and without tweezers, so the hand has to
    // ask for a purchase first.
    room->showGuide1();
    ASSERT_TRUE(waitFor("@Image_Hand", 1.0));
    EXPECT_NEAR(handPoint().x, tileCentre(room, YiYuanLayer::kTweezers).x, 1.0f);
    driver->tapAt(handPoint());
    EXPECT_EQ(toolCount(YiYuanLayer::kTweezers), 3);
    driver->advance(0.2);
    // After the purchase the same step goes on by itself to the drag.
    followTheDrag(room, YiYuanLayer::kTweezers);
    EXPECT_FALSE(DogSpine::getInstance()->isCiVisible(1));
}

TEST_F(HospitalTutorialTest, WhenTheToyStepIsStillDueTheHealedPuppyAsksForAToy) {
    bootToHub();
    showMarks(1, 0, 0);
    game()->setIsNeedGuideToy(true);
    // The change needed to own exactly one of the first toy, whatever the count was: 1 - 3 = -2
    // takes two away.
    shop()->alertToyItemAt(0, 1 - shop()->getToyList()[0].Count);
    YiYuanLayer* room = open(true);
    ASSERT_NE(room, nullptr);
    readGuideLine("YiYuan", 1);
    // With a single thorn on the dog, this one treatment finishes the hospital's part of the
    // guide.
    followTheDrag(room, YiYuanLayer::kTweezers);
    readGuideLine("YiYuan", 2);
    ASSERT_TRUE(waitFor("@Panel_Need", 2.0));
    EXPECT_EQ(GuideLayer::m_Instance->getCurrentNeed(), GuideLayer::NeedToy);
    ASSERT_TRUE(driver->tap("@Panel_Need")) << driver->lastError();
    driver->advance(0.5);
    ASSERT_NE(topScreen<KeTingLayer>(), nullptr) << "the toy bubble opens the living room";
    readGuideLine("KeTing", 2);
    // The dog came dressed from the hospital.
    EXPECT_TRUE(DogSpine::getInstance()->getXieZiVisible());
}

// ---- the hit panels at every phone shape ----

struct Shape {
    const char* name;
    engine::Size size;
};
// Runs the tests below once for each phone shape, each time with a newly booted game. The panels'
// place depends on the screen, so it has to be worked out again for every size and compared with
// where the skeleton draws the marks.
class HospitalShapeTest : public HospitalTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(HospitalShapeTest, TheHitPanelsSitOnTheMarks) {
    desktop::GameDriverOptions options;
    // Has to be set before the boot, which takes the screen size from these options.
    options.screen = GetParam().size;
    bootToHub(options);
    game()->stopTimer();
    // The most marks of each kind, so that each slot of every tool gets a hit panel to check.
    showMarks(4, 4, 3);
    YiYuanLayer* room = open();
    ASSERT_NE(room, nullptr);
    engine::SkeletonAnimation* node = DogSpine::getInstance()->getDogNode();
    engine::Skeleton& skeleton = node->skeleton();
    // Animations move the bones and the marks with them. The setup pose gives the fixed place that
    // the panels are compared with.
    node->setToSetupPose();
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) {
        const auto& parts = room->getGroupPart(tool).Parts;
        ASSERT_EQ(int(parts.size()), YiYuanLayer::SlotCountOfTool(tool)) << tool;
        for (const YiYuanLayer::Part& part : parts) {
            std::string slot =
                PZStdHelp::makeString(YiYuanLayer::SlotFormatOfTool(tool), part.Slot);
            SCOPED_TRACE(slot);
            engine::Slot* s = skeleton.findSlot(slot);
            ASSERT_NE(s, nullptr);
            engine::Vec2 quad[4];
            ASSERT_TRUE(skeleton.slotQuad(s->data->index, quad));
            // Starts with the limits the wrong way round, so the first corner replaces all four.
            // The four corners are needed because a turned bone leaves the picture's sides
            // slanted, and the panel is an upright box.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (engine::Vec2 p : quad) {
                engine::Vec2 w = node->convertToWorldSpace(p);
                x0 = std::min(x0, w.x), x1 = std::max(x1, w.x);
                y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
            }
            // Centred on the mark's picture (its canvas, placed by the attachment), and
            // all that the picture shows inside it.
            const auto* mark = dynamic_cast<const engine::RegionAttachment*>(
                skeleton.attachmentFor(s->data->index, slot));
            ASSERT_NE(mark, nullptr);
            // Three steps: the picture's offset inside its bone, the bone's place in the skeleton,
            // then the dog node's place in the world.
            engine::Vec2 at = node->convertToWorldSpace(
                skeleton.bones()[size_t(s->data->bone)].world.apply({mark->x, mark->y}));
            EXPECT_NEAR(part.Rect.midX(), at.x, 0.01f);
            EXPECT_NEAR(part.Rect.midY(), at.y, 0.01f);
            EXPECT_LE(part.Rect.minX(), x0);
            EXPECT_GE(part.Rect.maxX(), x1);
            EXPECT_LE(part.Rect.minY(), y0);
            EXPECT_GE(part.Rect.maxY(), y1);
            // And reachable: on the screen, clear of the tool panel.
            engine::Vec2 panelCorner = centre(room->getListView());
            // The list's left edge is its centre less half its width: centre 900 and width 200
            // give 800, and a panel has to end before that.
            EXPECT_LT(part.Rect.maxX(),
                      panelCorner.x - room->getListView()->getContentSize().width / 2);
            EXPECT_GT(part.Rect.minX(), 0.0f);
            EXPECT_LT(part.Rect.maxY(), PZGameManager::m_RealDesignSize.height);
        }
    }
    // The first mark of each kind can be treated by a finger at this shape.
    for (int tool = 0; tool < YiYuanLayer::kToolCount; ++tool) {
        int health = game()->getHealthyValue();
        dragToolOnto(room, tool, 0);
        // Only some gain is asked for; the exact values are checked in the first test.
        EXPECT_GT(game()->getHealthyValue(), health) << tool;
        driver->advance(0.3);
    }
}

// Width and height of the screen, from a height of 1.5 times the width up to about 2.2 times.
const Shape kShapes[] = {
    {"2x3", {640, 960}},      {"10x16", {800, 1280}}, {"9x16", {720, 1280}},
    {"9x19.5", {1080, 2340}}, {"9x20", {1080, 2400}},
};
INSTANTIATE_TEST_SUITE_P(Phones, HospitalShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "9x19.5" becomes "9x19_5".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

}  // namespace
