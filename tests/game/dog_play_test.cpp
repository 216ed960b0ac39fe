// The play step (sounds, the shoe pose, the spit notification) and what plays next
// when an animation ends.
#include "dog_test_support.h"

namespace {

// Each test puts the dog in a container, starts animations by name with runDogAni, and reads back
// the skeleton's track 0, the recorded audio calls, the slot visibility, the notifications or the
// queue. What a start does is checked straight after the call. What follows an animation is
// checked after playThrough, which runs frames until track 0 changes or starts over. The audio
// record grows from call to call, so tests clear it just before the step whose sounds they count.
TEST_F(DogTest, EachAnimationPlaysOnceWithItsSound) {
    showDog();
    audio->clearCalls();
    dog()->runDogAni("beida");
    EXPECT_EQ(nodeAnimation(), "beida");
    ASSERT_NE(node()->getCurrent(0), nullptr);
    EXPECT_FALSE(node()->getCurrent(0)->loop());
    ASSERT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/Action_BeiDa.ogg"});
    unsigned int beida = dog()->getSoundId();
    // A real id is needed here: the stopEffect check below compares against it and would prove
    // little with the "no effect" value.
    EXPECT_NE(beida, PZAudioHelp::kNoEffect);

    // The next one stops the sound before it and plays its own.
    audio->clearCalls();
    dog()->runDogAni("kaideng");
    // Both a stop and a play must be on record before calls()[0] is read. The stop has to come
    // first and carry beida's id, because starting the new sound replaces the stored id.
    ASSERT_GE(audio->calls().size(), 2u);
    EXPECT_EQ(audio->calls()[0].op, "stopEffect");
    EXPECT_EQ(audio->calls()[0].id, beida);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/Parlor_Open_Bulb.ogg"});
    EXPECT_FALSE(audio->calls().back().loop);
}

TEST_F(DogTest, SoundTableKeysAreTheOnesTheGamePlays) {
    struct Case {
        const char* animation;
        const char* file;
    } cases[] = {
        {"close_light", "Sound/Action_Chi01.ogg"},  {"tuozhuai1", "Sound/Action_Filed.ogg"},
        {"tuozhuai2", "Sound/Action_Struggle.ogg"}, {"shuaya", "Sound/Action_ShuYa.ogg"},
        {"stand", "Sound/Action_Stand.ogg"},        {"nu01", "Sound/Action_Nu01.ogg"},
    };
    showDog();
    for (const Case& c : cases) {
        audio->clearCalls();
        dog()->runDogAni(c.animation);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.file}) << c.animation;
    }
}

TEST_F(DogTest, SilentAnimationsKeepTheSoundPlaying) {
    showDog();
    dog()->runDogAni("chi01");
    // Taken once, then compared after each of five silent acts run back to back, so none of them
    // may overwrite the stored id.
    unsigned int chewing = dog()->getSoundId();
    for (const char* silent : {"niaoji", "jie", "tili", "dazhaohu", "xizao"}) {
        audio->clearCalls();
        dog()->runDogAni(silent);
        EXPECT_TRUE(effectsPlayed().empty()) << silent;
        EXPECT_EQ(dog()->getSoundId(), chewing) << silent;
    }
}

TEST_F(DogTest, SpittingAnnouncesItself) {
    showDog();
    NotificationLog log({"notify_dog_tuishui"});
    dog()->runDogAni("shuaya");
    EXPECT_EQ(log.count("notify_dog_tuishui"), 0);
    dog()->runDogAni("shuaya_tushui");
    // No frame has run since runDogAni, so the notification belongs to the start of the animation
    // and not to its end.
    EXPECT_EQ(log.count("notify_dog_tuishui"), 1);
    EXPECT_EQ(log.payloads, std::vector<int>{-1});
}

TEST_F(DogTest, SeatedAnimationsSwapTheShoes) {
    showDog();
    dog()->changeXieZi("dog_xiezi1_01.png", "dog_xiezi2_01.png");
    struct Case {
        const char* animation;
        bool seated;
    } cases[] = {{"ku02", true},       {"stand", false}, {"kanbaozhi", true},  {"ku01", false},
                 {"kanbaozhi2", true}, {"ku03", false},  {"not_an_act", false}};
    // The first six rows alternate seated and standing, so each one must undo the slots set by the
    // row before. A name that is no animation falls to the standing pair.
    for (const Case& c : cases) {
        dog()->runDogAni(c.animation);
        SCOPED_TRACE(c.animation);
        EXPECT_EQ(node()->isSlotVisible(DogNames::kXieZi1Left), !c.seated);
        EXPECT_EQ(node()->isSlotVisible(DogNames::kXieZi1Right), !c.seated);
        EXPECT_EQ(node()->isSlotVisible(DogNames::kXieZi2Left), c.seated);
        EXPECT_EQ(node()->isSlotVisible(DogNames::kXieZi2Right), c.seated);
    }
}

TEST_F(DogTest, UnknownAnimationIsStillTheCurrentName) {
    showDog();
    dog()->runDogAni("no_such_act");
    // The stored name is the one asked for, so getAniName alone does not prove that the skeleton
    // is playing it.
    EXPECT_EQ(dog()->getAniName(), "no_such_act");
}

TEST_F(DogTest, QueuePlaysInOrderThenTheDefaultRepeats) {
    showDog();
    dog()->runDogAni("chi01");
    dog()->appendAniName("dage");
    dog()->appendAniName("xiao01");
    // Looking at the next name does not take it off the queue: dage still plays below.
    EXPECT_EQ(dog()->getNextAniName(), "dage");
    std::vector<std::string> played = {dog()->getAniName()};
    // The four endings give dage, xiao01, stand, stand: two names from the queue, then the
    // default, which follows itself while the queue is empty.
    for (int i = 0; i < 4; ++i) {
        playThrough();
        played.push_back(dog()->getAniName());
        EXPECT_EQ(nodeAnimation(), dog()->getAniName());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"chi01", "dage", "xiao01", "stand", "stand"}));
    EXPECT_EQ(dog()->getNextAniName(), "stand");
}

TEST_F(DogTest, TheIdleSoundStartsAgainEachTime) {
    showDog();
    audio->clearCalls();
    playThrough();
    playThrough();
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"Sound/Action_Stand.ogg", "Sound/Action_Stand.ogg"}));
}

TEST_F(DogTest, RunningEmptiesTheQueue) {
    showDog();
    dog()->appendAniName("dage");
    dog()->appendAniName("xiao01");
    // Starting an animation directly drops whatever was waiting, so follow-ups must be appended
    // after runDogAni, never before it.
    dog()->runDogAni("chi01");
    EXPECT_TRUE(dog()->getAniQueue().empty());
    dog()->appendAniName("dage");
    dog()->runDogDefaultAni();
    EXPECT_TRUE(dog()->getAniQueue().empty());
    EXPECT_EQ(dog()->getAniName(), "stand");
}

TEST_F(DogTest, EndCallbackSeesTheFinishedNameAndMayQueue) {
    showDog();
    std::vector<std::string> ended;
    dog()->m_AniEndCallback = [&](const std::string& name) {
        ended.push_back(name);
        // The callback runs before the next animation is picked, so a name appended here follows
        // at once. For chi01 that gives dage; when dage ends nothing is appended and the dog
        // returns to stand.
        if (name == "chi01") DogSpine::getInstance()->appendAniName("dage");
    };
    dog()->runDogAni("chi01");
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "dage");
    playThrough();
    EXPECT_EQ(ended, (std::vector<std::string>{"chi01", "dage"}));
    EXPECT_EQ(dog()->getAniName(), "stand");
}

TEST_F(DogTest, TheGreetingAnnouncesItsEnd) {
    showDog();
    NotificationLog log({"dog_dazhohu_end"});
    std::string seenByCallback;
    dog()->m_AniEndCallback = [&](const std::string& name) {
        // The callback is called for every ending, including the stand that ends in the second
        // playThrough below, so other names are passed over.
        if (name != "dazhaohu") return;
        seenByCallback = name;
        EXPECT_EQ(log.count("dog_dazhohu_end"), 0);  // the callback comes first
    };
    dog()->runDogAni("dazhaohu");
    playThrough();
    EXPECT_EQ(seenByCallback, "dazhaohu");
    EXPECT_EQ(log.count("dog_dazhohu_end"), 1);
    // This time stand ends, which must not send the greeting's notification again.
    playThrough();
    EXPECT_EQ(log.count("dog_dazhohu_end"), 1);
}

}  // namespace
