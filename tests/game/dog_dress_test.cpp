// Dressing the dog by slot attachments, the shoe poses, and the wounds and dirt that
// follow the pet state.
#include <set>

#include "dog_test_support.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/Skeleton.h"
#include "game/tables/PZDataData.h"

namespace {

class DogDressTest : public DogTest {
  protected:
    // The base set-up comes first because showDog builds on it. Every test in this fixture and in
    // those derived from it starts with the dog attached.
    void SetUp() override {
        DogTest::SetUp();
        showDog();
    }
    // What the slot draws: null when nothing.
    const engine::RegionAttachment* drawn(const std::string& slot) {
        // A slot that is missing, hidden or without an attachment gives null, so a null result
        // alone does not tell which of these it was. Tests that care also check isSlotVisible or
        // the attachment itself.
        engine::Slot* s = node()->findSlot(slot);
        if (!s || !s->visible || !s->attachment) return nullptr;
        // The type has to be checked before the cast, since only a region attachment has the
        // region read by wears.
        return s->attachment->type == engine::AttachmentType::Region
                   ? static_cast<const engine::RegionAttachment*>(s->attachment)
                   : nullptr;
    }
    // Whether the slot draws this sprite frame's picture.
    bool wears(const std::string& slot, const std::string& frame) {
        const engine::RegionAttachment* a = drawn(slot);
        engine::SpriteFrame* f = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
        // The match is made on the texture. A frame name the cache does not know gives false
        // rather than a crash.
        return a && f && a->region.texture == f->getTexture();
    }
};

TEST_F(DogDressTest, EachPieceGoesOnItsSlotAndComesOff) {
    struct Case {
        // A pointer to the member function lets one loop run all five setters, which share the
        // same signature.
        void (DogSpine::*change)(const std::string&);
        const char* slot;
        const char* attachment;
        const char* frame;
    } cases[] = {
        {&DogSpine::changeMaoZi, "skin_maozi", "maozi_00", "dog_maozi_02.png"},
        {&DogSpine::changeYuMao, "skin_woshi_maozi", "woshi_maozi_00", "scene_bath_frogcap.png"},
        {&DogSpine::changeShuiMao, "skin_woshi_maozi", "woshi_maozi_00", "woshi_maozi_01.png"},
        {&DogSpine::changeNaiZui, "woshi_naizui", "woshi_naizui_00", "woshi_naizui_03.png"},
        {&DogSpine::changeYiFu, "skin_yifu", "yifu_00", "dog_yifu_04.png"},
    };
    // Checked before the loop, so that a missing sheet is reported as such and not as a failure of
    // each piece.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame("dog_maozi_02.png"))
        << "the outfit sheet is loaded with the dog";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        (dog()->*c.change)(c.frame);
        EXPECT_TRUE(node()->isSlotVisible(c.slot));
        // The slot keeps the rig's attachment name while the picture comes from the sprite frame,
        // so the two are checked apart.
        EXPECT_EQ(node()->findSlot(c.slot)->attachmentName, c.attachment);
        EXPECT_TRUE(wears(c.slot, c.frame));
        // It stays on through the animations.
        dog()->runDogAni("tiaowu02");
        advance(10, 0.05f);
        // Playing an animation can set slots and attachments again, so the piece is checked once
        // more after some frames of "tiaowu02".
        EXPECT_TRUE(wears(c.slot, c.frame));
        (dog()->*c.change)("");
        // An empty name takes the piece off by hiding its slot, unlike an unknown name, which
        // leaves the slot visible.
        EXPECT_FALSE(node()->isSlotVisible(c.slot));
        EXPECT_EQ(drawn(c.slot), nullptr);
    }
}

TEST_F(DogDressTest, BathCapAndSleepCapShareTheSlot) {
    dog()->changeShuiMao("woshi_maozi_02.png");
    dog()->changeYuMao("scene_bath_showercap.png");
    EXPECT_TRUE(wears("skin_woshi_maozi", "scene_bath_showercap.png"));
    // Both setters write to one slot, so an empty name given to changeShuiMao also removes what
    // changeYuMao put there.
    dog()->changeShuiMao("");
    EXPECT_EQ(drawn("skin_woshi_maozi"), nullptr);
}

TEST_F(DogDressTest, UnknownFrameShowsTheSlotEmpty) {
    dog()->changeMaoZi("dog_maozi_01.png");
    dog()->changeMaoZi("no_such_hat.png");
    EXPECT_TRUE(node()->isSlotVisible("skin_maozi"));
    // The old hat must not stay on when the new frame cannot be found, so the attachment is
    // cleared although the slot remains visible.
    EXPECT_EQ(node()->findSlot("skin_maozi")->attachment, nullptr);
}

TEST_F(DogDressTest, ShoesFollowThePoseAndTheSwitch) {
    dog()->changeXieZi("dog_xiezi1_02.png", "dog_xiezi2_02.png");
    const char* standing[] = {"skin_xiezi1_left", "skin_xiezi1_right"};
    const char* seated[] = {"skin_xiezi2_left", "skin_xiezi2_right"};
    // Each pair is checked on both feet, and the picture is compared only for a pair that should
    // be showing. At most one pair is shown at a time.
    auto check = [&](bool standingShown, bool seatedShown) {
        for (const char* s : standing) {
            EXPECT_EQ(node()->isSlotVisible(s), standingShown) << s;
            if (standingShown) {
                EXPECT_TRUE(wears(s, "dog_xiezi1_02.png")) << s;
            }
        }
        for (const char* s : seated) {
            EXPECT_EQ(node()->isSlotVisible(s), seatedShown) << s;
            if (seatedShown) {
                EXPECT_TRUE(wears(s, "dog_xiezi2_02.png")) << s;
            }
        }
    };
    check(true, false);
    // The argument is true for standing and false for seated.
    dog()->updateXieZi(false);
    check(false, true);
    dog()->updateXieZi(true);
    check(true, false);

    dog()->setXieZiVisible(false);  // the house hides the shoes
    check(false, false);
    // "ku02" is a seated animation, so this pose change would bring up the seated pair if the
    // switch did not take precedence over the pose.
    dog()->runDogAni("ku02");
    check(false, false);
    dog()->runDogAni("stand");
    check(false, false);
    dog()->setXieZiVisible(true);
    // The dog was last put in "stand", so switching the shoes back on shows the standing pair.
    check(true, false);
    dog()->runDogAni("kanbaozhi");
    check(false, true);
    // Changing shoes puts the standing pair on.
    dog()->changeXieZi("dog_xiezi1_02.png", "dog_xiezi2_02.png");
    // "kanbaozhi" is still the last animation played, yet new shoes start with the standing pair
    // whatever the pose.
    check(true, false);
}

TEST_F(DogDressTest, ShoesTakenOffStayOffInEveryPose) {
    dog()->changeXieZi("dog_xiezi1_01.png", "dog_xiezi2_01.png");
    dog()->changeXieZi("", "");
    for (const char* s :
         {"skin_xiezi1_left", "skin_xiezi1_right", "skin_xiezi2_left", "skin_xiezi2_right"}) {
        EXPECT_EQ(drawn(s), nullptr) << s;
        // Each slot is looked at standing, then seated, and the dog is put back to "stand" so the
        // next slot starts from the same pose.
        dog()->runDogAni("ku02");
        EXPECT_EQ(drawn(s), nullptr) << s;
        dog()->runDogAni("stand");
    }
}

TEST_F(DogDressTest, TheSavedOutfitGoesOnThisDogAndOnAnyOther) {
    // The outfit is read from the game data by file name. Shoes have two names, one for the
    // standing pair and one for the seated pair.
    PZGameData* game = PZGameData::getInstance();
    game->setMaoZiFileName("dog_maozi_05.png");
    game->setYiFuFileName("dog_yifu_03.png");
    game->setXieZi1FileName("dog_xiezi1_04.png");
    game->setXieZi2FileName("dog_xiezi2_04.png");
    // Dressing from the save has to turn the shoes on again, or the standing checks below would
    // fail.
    dog()->setXieZiVisible(false);  // a room had hidden the shoes
    dog()->dressFromSave();
    EXPECT_TRUE(wears("skin_maozi", "dog_maozi_05.png"));
    EXPECT_TRUE(wears("skin_yifu", "dog_yifu_03.png"));
    EXPECT_TRUE(wears("skin_xiezi1_left", "dog_xiezi1_04.png"));
    EXPECT_TRUE(wears("skin_xiezi1_right", "dog_xiezi1_04.png"));
    EXPECT_FALSE(node()->isSlotVisible("skin_xiezi2_left")) << "standing";
    dog()->runDogAni("ku02");
    EXPECT_TRUE(wears("skin_xiezi2_left", "dog_xiezi2_04.png")) << "seated, the soles' pair";

    // A screen with a dog skeleton of its own dresses it the same, standing.
    engine::RefPtr<engine::SkeletonAnimation> other =
        engine::SkeletonAnimation::createWithJsonFile("Spine/Dog/dog.json", "Spine/Dog/dog.atlas");
    ASSERT_TRUE(other);
    DogSpine::DressFromSave(other.get());
    for (const char* slot : {"skin_maozi", "skin_yifu", "skin_xiezi1_left", "skin_xiezi1_right"})
        EXPECT_TRUE(other->isSlotVisible(slot)) << slot;
    EXPECT_FALSE(other->isSlotVisible("skin_xiezi2_left"));
    // The seated picture is already set while its slot is hidden, so sitting down only needs a
    // change of visibility.
    EXPECT_NE(other->findSlot("skin_xiezi2_left")->attachment, nullptr) << "ready for sitting";
    // Nothing saved: nothing worn.
    game->setMaoZiFileName("");
    // This skeleton still wears the hat from the first call, so an empty saved name must actively
    // take it off and not merely be skipped.
    DogSpine::DressFromSave(other.get());
    EXPECT_FALSE(other->isSlotVisible("skin_maozi"));
    DogSpine::DressFromSave(nullptr);  // no dog, no harm
}

// ---- wounds ----

class DogWoundTest : public DogDressTest {
  protected:
    PZDataData* tables() { return PZGameData::getInstance()->getDataData(); }
    void setHealth(int health) { setNeeds(100, 100, 100, health, 100); }
    std::set<std::string> woundsShown() {
        std::set<std::string> shown;
        // The mark slots hold both wounds and dirt. Names that begin with "wugou" are the dirt
        // spots and are left out.
        for (const std::string& slot : DogNames::markSlots())
            if (slot.rfind("wugou", 0) != 0 && node()->isSlotVisible(slot)) shown.insert(slot);
        return shown;
    }
    // Counts the table's rows, while woundsShown looks at the dog's slots. Comparing the two shows
    // that they stay in step.
    int rowsShown() {
        int n = 0;
        for (const WoundItem& row : tables()->getWoundList()) n += row.Visible;
        return n;
    }
};

TEST_F(DogWoundTest, MissingHealthShowsWoundsInTableOrder) {
    // The game's table: thorn, scar, cut, thorn, scar, cut ... each standing for 10.
    struct Case {
        // Missing health is divided by 10 and rounded up. Health 95 lacks 5 and shows one wound,
        // 75 lacks 25 and shows three, 41 lacks 59 and shows six, and 0 shows ten, ending with
        // "ci_04".
        int health;
        std::set<std::string> shown;
    } cases[] = {
        {100, {}},
        {95, {"ci_01"}},
        {90, {"ci_01"}},
        {75, {"ci_01", "shangba_01", "shangkou_01"}},
        {41, {"ci_01", "shangba_01", "shangkou_01", "ci_02", "shangba_02", "shangkou_02"}},
        {0,
         {"ci_01", "shangba_01", "shangkou_01", "ci_02", "shangba_02", "shangkou_02", "ci_03",
          "shangba_03", "shangkou_03", "ci_04"}},
    };
    for (const Case& c : cases) {
        // A fresh dog each time, as after a treatment.
        m_storage.values().clear();
        // Clearing the storage removed this entry too, so it is put back before the next dog is
        // made.
        m_storage.values()["need_guide"] = "false";
        DogSpine::Release();
        setHealth(c.health);
        showDog();
        dog()->updateHospitalItem();
        EXPECT_EQ(woundsShown(), c.shown) << c.health;
        EXPECT_EQ(rowsShown(), int(c.shown.size())) << c.health;
    }
}

TEST_F(DogWoundTest, ShownWoundsCountAndStayUntilTreated) {
    // Rows count from zero: "ci_01", "shangba_01", "shangkou_01", "ci_02", and then "shangba_02"
    // at 4.
    tables()->alertWoundItemAt(4, true);  // the second scar, from an earlier day
    setHealth(80);
    dog()->updateHospitalItem();
    // Health 80 asks for two wounds. The scar already showing counts as one, so only the first
    // hidden row, "ci_01", is added.
    EXPECT_EQ(woundsShown(), (std::set<std::string>{"shangba_02", "ci_01"}));

    // Healed: nothing is hidden here.
    setHealth(100);
    dog()->updateHospitalItem();
    // Full health asks for no wounds, but the update only adds, so both stay until their table
    // rows are switched off.
    EXPECT_EQ(woundsShown(), (std::set<std::string>{"shangba_02", "ci_01"}));

    // The hospital pulls the thorn: the table says so and the dog follows.
    tables()->alertWoundItemAt(0, false);
    dog()->updateHospitalItem();
    EXPECT_EQ(woundsShown(), (std::set<std::string>{"shangba_02"}));
    // The table's state is kept for the next run.
    setHealth(100);
    EXPECT_TRUE(tables()->getWoundList()[4].Visible);
    EXPECT_FALSE(tables()->getWoundList()[0].Visible);
}

TEST_F(DogWoundTest, NothingChangesWhileTheDogIsInTheDark) {
    setHealth(50);
    dog()->setCanUpdateItem(false);
    dog()->updateHospitalItem();
    EXPECT_TRUE(woundsShown().empty());
    // The table must be left alone as well as the slots, otherwise it would list wounds that the
    // dog does not show.
    EXPECT_EQ(rowsShown(), 0);
    dog()->setCanUpdateItem(true);
    dog()->updateHospitalItem();
    // Health 50 lacks 50, which makes five rows. The wounds held back earlier appear on the first
    // update after the switch is on again.
    EXPECT_EQ(rowsShown(), 5);
}

// ---- dirt ----

class DogDirtTest : public DogDressTest {
  protected:
    // A hygiene at which the table asks for `spots` dirt spots.
    void setDirtTarget(int spots) {
        PZDataData* data = PZGameData::getInstance()->getDataData();
        // Searches downwards for the highest hygiene that gives this count, so the tests do not
        // depend on the table's exact limits.
        for (int hygiene = 100; hygiene >= 0; --hygiene) {
            if (data->getWuGouCountFor(hygiene) == spots) {
                setNeeds(100, hygiene, 100, 100, 100);
                // Confirms that the pet state just written really leads to the wanted count. Fatal
                // checks like this one need a function returning void.
                ASSERT_EQ(PZGameData::getInstance()->getDataData()->getWuGouCount(), spots);
                return;
            }
        }
        FAIL() << "no hygiene gives " << spots << " spots";
    }
    std::set<int> spots() {
        std::set<int> shown;
        for (int n = 1; n <= 5; ++n)
            if (dog()->isWuGouVisible(n)) shown.insert(n);
        return shown;
    }
};

TEST_F(DogDirtTest, TopsUpToTheTargetAtRandomAmongTheHidden) {
    setDirtTarget(3);
    std::map<int, int> chosen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Fixed seeds make the random choice repeatable from run to run.
        PZStdHelp::SeedRandom(seed);
        // Every round starts with just 2 and 4 showing. The target of three then leaves one spot
        // to be drawn from 1, 3 and 5.
        for (int n = 1; n <= 5; ++n) dog()->setWuGouVisible(n, n == 2 || n == 4);
        dog()->updateWashItem();
        std::set<int> shown = spots();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_TRUE(shown.count(2) && shown.count(4));
        for (int n : shown)
            if (n != 2 && n != 4) ++chosen[n];
    }
    // Every hidden spot gets its turn.
    EXPECT_EQ(chosen.size(), 3u);
    // Sixty rounds over three spots average twenty each. Asking for more than five catches a spot
    // that is rarely picked without demanding an even spread.
    for (auto [n, count] : chosen) EXPECT_GT(count, 5) << n;
}

TEST_F(DogDirtTest, NeverHidesAndFillsWhenFewerAreHidden) {
    struct Case {
        int target;
        std::set<int> before;
        // The larger of the target and the number already showing: target 2 with four spots stays
        // at 4, and target 4 with one spot rises to 4.
        size_t after;
    } cases[] = {
        {0, {}, 0}, {0, {1, 3}, 2}, {2, {1, 2, 3, 4}, 4}, {5, {}, 5}, {4, {5}, 4}, {3, {}, 3},
    };
    for (const Case& c : cases) {
        setDirtTarget(c.target);
        // Sets all five spots outright, because updateWashItem would never remove those left by
        // the previous case.
        for (int n = 1; n <= 5; ++n) dog()->setWuGouVisible(n, c.before.count(n) > 0);
        dog()->updateWashItem();
        std::set<int> shown = spots();
        EXPECT_EQ(shown.size(), c.after) << c.target;
        for (int n : c.before) EXPECT_TRUE(shown.count(n)) << n;
    }
}

TEST_F(DogDirtTest, LeftAloneInTheTutorialAndInTheDark) {
    // With all five spots wanted and none showing, any update that gets through is plain to see.
    setDirtTarget(5);
    setTutorial(true);
    dog()->updateWashItem();
    EXPECT_TRUE(spots().empty());
    // The tutorial is ended before the dark is tried, so that each condition is shown to block the
    // update by itself.
    setTutorial(false);
    dog()->setCanUpdateItem(false);
    dog()->updateWashItem();
    EXPECT_TRUE(spots().empty());
    dog()->setCanUpdateItem(true);
    dog()->updateWashItem();
    EXPECT_EQ(spots().size(), 5u);
}

}  // namespace
