// Taps on the dog: head or body by height, the chains of reactions, and the needs.
#include "dog_test_support.h"

namespace {

using engine::Vec2;

// Taps reach the dog either as a point through onClickDog or directly through onClickDogHeader and
// onClickDogBody, and the tests read back the current animation and the queue. From the default
// animation a tap starts a reaction at once, chosen by the pet's needs. During a reaction a tap at
// most queues one follow-up, which begins when the current animation ends. The fixture starts with
// full needs, and tests about neglect lower them through setNeeds, which reloads the pet state.
class DogTapTest : public DogTest {
  protected:
    void SetUp() override {
        DogTest::SetUp();
        setAllNeeds(100);
        // A 400 x 501 room whose bottom edge is at y = 100.
        room = showDog(engine::Size(400, 501));
        room->setPosition(Vec2(20, 100));
    }
    engine::Node* room = nullptr;
};

// The limit itself belongs to the body: 350 - 100 = 250 gives tiaowu01, while 351 - 100 = 251
// gives manyi. A point above the room's top edge (601), such as 900, still counts as the head.
// When the part that was hit is not allowed, nothing happens; the tap does not pass to the other
// part.
TEST_F(DogTapTest, HeightDecidesHeadOrBody) {
    struct Case {
        float y;
        bool allowHead, allowBody;
        const char* reaction;
    } cases[] = {
        // half the room's height (501 -> 250) above its bottom edge
        {351, true, true, "manyi"},    {350, true, true, "tiaowu01"}, {900, true, true, "manyi"},
        {101, true, true, "tiaowu01"}, {351, false, true, "stand"},   {200, true, false, "stand"},
    };
    for (const Case& c : cases) {
        // Back to stand for each row, since a tap during the previous row's reaction would
        // continue its chain instead of starting a new one.
        dog()->runDogDefaultAni();
        dog()->onClickDog(Vec2(200, c.y), c.allowHead, c.allowBody);
        EXPECT_EQ(dog()->getAniName(), c.reaction) << c.y;
    }
}

// With full needs the first tap starts manyi. Later taps only queue, so one tap per animation
// walks through manyi, xiao01 and xiao02, and then the empty queue brings back stand.
TEST_F(DogTapTest, ContentHeadGiggles) {
    auto tapHead = [&] { dog()->onClickDogHeader(); };
    tapHead();
    EXPECT_EQ(dog()->getAniName(), "manyi");
    tapHead();
    EXPECT_EQ(queue(), std::vector<std::string>{"xiao01"});
    tapHead();  // next is no longer the default: nothing more
    EXPECT_EQ(queue(), std::vector<std::string>{"xiao01"});
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "xiao01");
    tapHead();
    EXPECT_EQ(queue(), std::vector<std::string>{"xiao02"});
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "xiao02");
    tapHead();  // laughing: taps are ignored
    EXPECT_TRUE(dog()->getAniQueue().empty());
    EXPECT_EQ(dog()->getAniName(), "xiao02");
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "stand");
}

TEST_F(DogTapTest, ChainsQueueTheirNextOnlyWhenNothingElseWaits) {
    struct Case {
        bool head;
        const char* current;
        const char* queued;
    } cases[] = {
        {true, "beida", "daziji"},       {true, "daziji", "yun"},
        {true, "manyi", "xiao01"},       {true, "xiao01", "xiao02"},
        {false, "wunai03", "nu01"},      {false, "nu01", "houjiao"},
        {false, "tiaowu01", "tiaowu02"}, {false, "tiaowu02", "tiaowu03"},
    };
    // The chain depends on the current name and not on the needs: beida leads to daziji here
    // although all needs are at 100. The second tap adds nothing because the queue already holds a
    // follow-up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        auto tap = [&] { c.head ? dog()->onClickDogHeader() : dog()->onClickDogBody(); };
        dog()->runDogAni(c.current);
        tap();
        EXPECT_EQ(dog()->getAniName(), c.current);
        EXPECT_EQ(queue(), std::vector<std::string>{c.queued});
        tap();
        EXPECT_EQ(queue(), std::vector<std::string>{c.queued});
        // Something else queued by a room: the chain waits.
        dog()->runDogAni(c.current);
        dog()->appendAniName("chi01");
        tap();
        EXPECT_EQ(queue(), std::vector<std::string>{"chi01"});
    }
}

TEST_F(DogTapTest, SomeAnimationsIgnoreTaps) {
    struct Case {
        bool head;
        const char* current;
    } cases[] = {{true, "yun"}, {true, "xiao02"}, {false, "tiaowu03"}, {false, "houjiao"}};
    // These four names are the last links of the chains in the test above, so there is nothing
    // left to queue.
    for (const Case& c : cases) {
        dog()->runDogAni(c.current);
        // Cleared after the start, so an empty record shows that the tap neither stopped nor
        // played a sound.
        audio->clearCalls();
        c.head ? dog()->onClickDogHeader() : dog()->onClickDogBody();
        EXPECT_EQ(dog()->getAniName(), c.current);
        EXPECT_TRUE(dog()->getAniQueue().empty());
        EXPECT_TRUE(audio->calls().empty()) << c.current;
    }
}

// One low need is enough to change the reaction, and the limits are strict: 50 still gives manyi,
// 49 gives beida, 25 still gives beida, and 24 gives yaotou_buchi. Hygiene is stored as two
// halves, so the 24 in the table is saved as 12 + 12 and judged by its sum.
TEST_F(DogTapTest, NeedsPickTheReaction) {
    struct Case {
        int hunger, hygiene, mood, health, strength;
        const char* head;
        const char* body;
    } cases[] = {
        {100, 100, 100, 100, 100, "manyi", "tiaowu01"},
        {50, 50, 50, 50, 50, "manyi", "tiaowu01"},
        {49, 100, 100, 100, 100, "beida", "wunai03"},
        {100, 100, 100, 100, 25, "beida", "wunai03"},
        {25, 25, 25, 25, 25, "beida", "wunai03"},
        {100, 24, 100, 100, 100, "yaotou_buchi", "yaotou_buchi"},
        {100, 100, 0, 100, 100, "yaotou_buchi", "yaotou_buchi"},
    };
    for (const Case& c : cases) {
        setNeeds(c.hunger, c.hygiene, c.mood, c.health, c.strength);
        dog()->runDogAni("stand");
        // A waiting name does not hold back a reaction that starts from stand: the reaction begins
        // at once and the queue is emptied.
        dog()->appendAniName("dage");
        dog()->onClickDogHeader();
        EXPECT_EQ(dog()->getAniName(), c.head) << c.hunger << " " << c.strength;
        EXPECT_TRUE(dog()->getAniQueue().empty());
        dog()->runDogAni("stand");
        dog()->onClickDogBody();
        EXPECT_EQ(dog()->getAniName(), c.body) << c.hunger << " " << c.strength;
    }
}

TEST_F(DogTapTest, ShakingItsHeadIsNotStartedAgain) {
    setNeeds(10, 100, 100, 100, 100);
    dog()->onClickDogBody();
    ASSERT_EQ(dog()->getAniName(), "yaotou_buchi");
    // Ten frames of 0.05 s bring the one-second act to about its middle, so a restart would show
    // as a track time back at 0.
    advance(10, 0.05f);
    float time = node()->getCurrent(0)->trackTime();
    audio->clearCalls();
    dog()->onClickDogHeader();
    dog()->onClickDogBody();
    EXPECT_FLOAT_EQ(node()->getCurrent(0)->trackTime(), time);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(DogTapTest, NeglectedHeadGetsDizzy) {
    // 40 lies between the two limits, so the first tap starts beida. Each later tap queues one
    // link, daziji and then yun, and playThrough lets it begin.
    setAllNeeds(40);
    dog()->onClickDogHeader();
    EXPECT_EQ(dog()->getAniName(), "beida");
    dog()->onClickDogHeader();
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "daziji");
    dog()->onClickDogHeader();
    playThrough();
    EXPECT_EQ(dog()->getAniName(), "yun");
    dog()->onClickDogHeader();
    EXPECT_TRUE(dog()->getAniQueue().empty());
}

}  // namespace
