// The dog's idle animation chosen from its needs, attaching it to a screen, and a dog
// whose skeleton is missing.
#include "dog_test_support.h"

namespace {

// chooseDefaultAni needs no dog on screen, so the table covers the limit and the order with plain
// numbers. 24 is low and 25 is not. When several needs are low, the order of checking decides, not
// the size of the number: hunger 20 and hygiene 20 give "niaoji", and mood 5 with strength 5 gives
// "tili".
TEST(DogDefault, FirstLowNeedPicksTheIdleAndTheBubble) {
    struct Case {
        DogNeeds needs;  // hunger, hygiene, mood, health, strength
        const char* animation;
        bool hasNeed;
        // Compared only when hasNeed is true, so NeedFood in the two "stand" rows is just a
        // filler.
        DogNeedType need;
    } cases[] = {
        {{100, 100, 100, 100, 100}, "stand", false, NeedFood},
        {{25, 25, 25, 25, 25}, "stand", false, NeedFood},  // 25 is not low
        {{100, 24, 100, 100, 100}, "niaoji", true, NeedToilet},
        {{100, 100, 100, 24, 100}, "ganou", true, NeedMedicine},
        {{24, 100, 100, 100, 100}, "jie", true, NeedFood},
        {{100, 100, 100, 100, 24}, "tili", true, NeedSleep},
        {{100, 100, 24, 100, 100}, "ku01", true, NeedToy},
        {{100, 100, 0, 100, 100}, "ku01", true, NeedToy},
        // hygiene before health before hunger before strength before mood
        {{20, 20, 100, 100, 100}, "niaoji", true, NeedToilet},
        {{0, 25, 0, 0, 0}, "ganou", true, NeedMedicine},
        {{10, 100, 10, 100, 10}, "jie", true, NeedFood},
        {{100, 100, 5, 100, 5}, "tili", true, NeedSleep},
    };
    for (const Case& c : cases) {
        DogDefaultChoice choice = DogSpine::chooseDefaultAni(c.needs);
        SCOPED_TRACE(c.animation);
        EXPECT_EQ(choice.animation, c.animation);
        EXPECT_EQ(choice.hasNeed, c.hasNeed);
        if (c.hasNeed) {
            EXPECT_EQ(choice.need, c.need);
        }
    }
}

TEST_F(DogTest, RecheckReadsThePetStateAndDoesNotPlay) {
    showDog();
    EXPECT_EQ(dog()->getDefaultAniName(), "stand");
    setNeeds(20, 20, 100, 100, 100);
    // Hunger and hygiene are both 20 here, and hygiene is checked first, so the new name is
    // "niaoji". The recheck stores that name, and runDogDefaultAni is the separate step that plays
    // it.
    dog()->reCheckDogDefaultAniName();
    EXPECT_EQ(dog()->getDefaultAniName(), "niaoji");
    EXPECT_EQ(dog()->getAniName(), "stand");  // only the name changed
    dog()->runDogDefaultAni();
    EXPECT_EQ(dog()->getAniName(), "niaoji");
    EXPECT_EQ(nodeAnimation(), "niaoji");
}

TEST_F(DogTest, AttachingScalesThePlacesAndPlaysTheDefault) {
    // Strength is the one low need, so the dog must come up in "tili". Getting "stand" would mean
    // that attaching did not look at the current needs.
    setNeeds(100, 100, 100, 100, 10);
    engine::Node* container = showDog(engine::Size(300, 420));
    EXPECT_FLOAT_EQ(container->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(container->getScaleY(), 1.2f);
    ASSERT_EQ(node()->getParent(), container);
    EXPECT_EQ(node()->getName(), "dogpimo");
    EXPECT_EQ(node()->getLocalZOrder(), -1);
    // Half of the container's width of 300. The position is in the container's own units, so its
    // scale of 1.2 does not enter into it.
    EXPECT_FLOAT_EQ(node()->getPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(node()->getPosition().y, 0.0f);
    EXPECT_EQ(dog()->getDefaultAniName(), "tili");
    EXPECT_EQ(dog()->getAniName(), "tili");
    EXPECT_TRUE(dog()->getAniQueue().empty());
}

TEST_F(DogTest, MovingToAnotherScreenResetsTheDogThere) {
    engine::Node* first = showDog();
    int calls = 0;
    // The lambda holds a reference to a local counter. With the queued name, the switched-off
    // updates and the running "chi01", it makes up the state that the next showDog has to clear.
    dog()->m_AniEndCallback = [&](const std::string&) { ++calls; };
    dog()->appendAniName("xiao01");
    dog()->setCanUpdateItem(false);
    dog()->runDogAni("chi01");

    engine::Node* second = showDog();
    EXPECT_EQ(node()->getParent(), second);
    // The same node is moved, so the first screen must be left without children.
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(dog()->getAniName(), "stand");
    EXPECT_TRUE(dog()->getAniQueue().empty());
    EXPECT_TRUE(dog()->getCanUpdateItem());
    playThrough();
    EXPECT_EQ(calls, 0);  // the old screen's callback is gone
}

TEST_F(DogTest, ReleaseBuildsAFreshNodeNextTime) {
    showDog();
    engine::SkeletonAnimation* old = node();
    // This extra reference keeps the old node alive after Release, so it can still be advanced
    // below. It is paired with the release at the end of the test.
    old->retain();  // the screen still holds it
    dog()->changeMaoZi("dog_maozi_01.png");
    DogSpine::Release();
    // Asking for the node after Release gives one that has no parent until a screen shows it, and
    // the hat put on the old node does not carry over.
    EXPECT_NE(node(), nullptr);
    EXPECT_EQ(node()->getParent(), nullptr);
    EXPECT_FALSE(node()->isSlotVisible(DogNames::kMaoZiSlot));
    // The old node keeps playing in its screen without calling the gone controller.
    advance(40, 0.05f);
    old->release();
}

// showDog is not called here, so the slots must already be hidden on a node that no screen has
// shown.
TEST_F(DogTest, FreshDogWearsNoMarksAndNoOutfit) {
    for (const std::string& slot : DogNames::markSlots())
        EXPECT_FALSE(node()->isSlotVisible(slot)) << slot;
    for (const DogSlotName& slot : DogNames::outfitSlots())
        EXPECT_FALSE(node()->isSlotVisible(slot.slot)) << slot.slot;
}

class DogWithoutSkeletonTest : public DogTest {
  protected:
    // Together with the empty list of folders this leaves the dog nowhere to load a skeleton from.
    bool useFixtureSkeleton() const override { return false; }
    // No tables and no skeleton anywhere.
    std::vector<std::string> resourceDirs() const override { return {}; }
};

TEST_F(DogWithoutSkeletonTest, EverythingStillWorksOnAnEmptyDog) {
    ASSERT_NE(node(), nullptr);
    engine::Node* container = showDog();
    EXPECT_EQ(node()->getParent(), container);
    EXPECT_EQ(node()->getName(), "dogpimo");
    dog()->appendAniName("xiao01");
    dog()->runDogAni("manyi");
    // The controller keeps the name and the queue itself, so both work even with no animation to
    // play.
    EXPECT_EQ(dog()->getAniName(), "manyi");
    dog()->appendAniName("xiao01");
    EXPECT_EQ(dog()->getNextAniName(), "xiao01");
    dog()->changeMaoZi("dog_maozi_01.png");
    dog()->changeXieZi("a.png", "b.png");
    dog()->setWuGouVisible(1, true);
    // The spot was just switched on but reads back as hidden: with no slot to show it, the request
    // is not remembered.
    EXPECT_FALSE(dog()->isWuGouVisible(1));
    dog()->updateHospitalItem();
    dog()->updateWashItem();
    dog()->onClickDog(engine::Vec2(200, 400), true, true);
    for (int i = 0; i < 80; ++i) dog()->checkNoOP(1.0f);
    advance(60, 0.05f);
    EXPECT_TRUE(logContains("Spine/Dog/dog.json"));
}

}  // namespace
