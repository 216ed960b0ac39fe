// The skeleton node: loading and sharing data, drawing with colours and blend modes,
// slot visibility, picture replacement from sprite frames, bone positions.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

namespace {

// Writes down every batch the node sends.
class SkeletonRecorder : public Renderer {
  public:
    // A call owns a copy of its batch's vertices, so a test can read them after endFrame without
    // depending on the batch's memory. The texture stays a bare pointer, which the tests use for
    // comparison.
    struct Call {
        Texture* texture;
        BlendMode blend;
        std::vector<PixelVertex> vertices;
    };
    std::vector<Call> calls;

    // The textures have to go here rather than in the base destructor: by the time that runs,
    // virtual calls no longer reach this class, so backendDestroyTexture could not free the
    // handles made below.
    ~SkeletonRecorder() override { releaseBackendTextures(); }

    // Clearing first means calls describes just the latest frame. The node is visited under the
    // identity transform, so the recorded positions carry no parent offset.
    void frame(Node* node) {
        calls.clear();
        beginFrame(Color4B(0, 0, 0, 255));
        node->visit(*this, AffineTransform::identity());
        endFrame();
    }
    // A quad is four vertices, so one batch of 12 counts as three quads however the batches are
    // split.
    size_t quads() const {
        size_t n = 0;
        for (const Call& c : calls) n += c.vertices.size() / 4;
        return n;
    }

  protected:
    void backendClear(Color4B) override {}
    void backendSubmit(const Batch& b) override {
        calls.push_back({b.texture, b.blend, {b.vertices, b.vertices + b.vertexCount}});
    }
    void backendPresent() override {}
    Size backendPixelSize() const override { return Size(200, 200); }
    void backendSetClip(const int*) override {}
    // The handle is a small heap object, which makes it non-null and distinct from other live
    // handles. backendDestroyTexture must delete it as the same type.
    void* backendCreateTexture(const Texture&, bool) override { return new int(0); }
    void backendUpdateTexture(void*, const Texture&) override {}
    void backendDestroyTexture(void* h) override { delete static_cast<int*>(h); }
    bool backendSetTarget(void*) override { return true; }
    bool backendReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

// Gives each test a freshly loaded node. The cache is purged on both sides, so data loaded by one
// test is not handed to the next.
class SkeletonNode : public ::testing::Test {
  protected:
    void SetUp() override {
        SkeletonAnimation::purgeCache();
        node = SkeletonAnimation::createWithJsonFile(fixtureDir() + "pup.json",
                                                     fixtureDir() + "pup.atlas");
        ASSERT_TRUE(node);
    }
    void TearDown() override {
        // This needs the node's data, so it comes before the reset. The check matters because
        // gtest runs TearDown even when the assertion in SetUp has failed and node is null.
        if (node) forgetPictures(node->skeleton().data());
        node.reset();
        SkeletonAnimation::purgeCache();
        AutoreleasePool::current().drain();
    }
    RefPtr<SkeletonAnimation> node;
    SkeletonRecorder renderer;
};

}  // namespace

// Sharing is checked by address. The first node holds on to its data through the purge, so the
// third load cannot land on the same address by chance and the inequality is meaningful.
TEST_F(SkeletonNode, DataIsCachedPerPathAndPurgeable) {
    RefPtr<SkeletonAnimation> second = SkeletonAnimation::createWithJsonFile(
        fixtureDir() + "pup.json", fixtureDir() + "pup.atlas");
    ASSERT_TRUE(second);
    EXPECT_EQ(&second->skeleton().data(), &node->skeleton().data());
    SkeletonAnimation::purgeCache();
    RefPtr<SkeletonAnimation> third = SkeletonAnimation::createWithJsonFile(
        fixtureDir() + "pup.json", fixtureDir() + "pup.atlas");
    ASSERT_TRUE(third);
    EXPECT_NE(&third->skeleton().data(), &node->skeleton().data());
    EXPECT_EQ(node->skeleton().data().bones.size(), 4u);  // the old node keeps its data
}

// The two files fail differently: without the json there is no node at all, while without the
// atlas the skeleton exists and can be visited but yields no quads. Both loads must log, hence at
// least two lines.
TEST_F(SkeletonNode, MissingFilesGiveNullOrAPictureLessSkeleton) {
    LogCapture logs;
    EXPECT_EQ(
        SkeletonAnimation::createWithJsonFile("Spine/Nope/nope.json", "Spine/Nope/nope.atlas"),
        nullptr);
    RefPtr<SkeletonAnimation> bare =
        SkeletonAnimation::createWithJsonFile(fixtureDir() + "pup.json", "Spine/Nope/nope.atlas");
    ASSERT_TRUE(bare);
    renderer.frame(bare.get());
    EXPECT_EQ(renderer.quads(), 0u);
    EXPECT_GE(logs.lines.size(), 2u);
}

// The four slots share one texture, so only the change of blend mode splits them: three normal
// quads make 12 vertices, and the additive glow follows in a batch of its own.
TEST_F(SkeletonNode, DrawsSlotsInOrderBatchedByBlendMode) {
    node->setOpacity(128);
    renderer.frame(node.get());
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].blend, BlendMode::Normal);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 12u);  // body, head, eyes
    EXPECT_EQ(renderer.calls[1].blend, BlendMode::Additive);
    EXPECT_EQ(renderer.calls[0].texture, renderer.calls[1].texture);
    EXPECT_NEAR(renderer.calls[0].vertices[0].a, 128, 1);
    // Slot alpha and node opacity multiply: 128 * 128 / 255 is about 64.
    EXPECT_NEAR(renderer.calls[1].vertices[0].a, 64, 1);  // the glow slot is half see-through

    node->setColor(Color3B(255, 0, 0));
    renderer.frame(node.get());
    // The node colour multiplies the vertex colour, so pure red takes green down to 0.
    EXPECT_EQ(renderer.calls[0].vertices[0].g, 0);
}

// The fixture draws four quads, so the counts show which slots are missing: three with head
// hidden, three again with head back but eyes without a picture, and four once eyes has one. Names
// the skeleton lacks, a slot or an attachment, return false.
TEST_F(SkeletonNode, HiddenSlotsAreNotDrawn) {
    EXPECT_TRUE(node->setSlotVisible("head", false));
    EXPECT_FALSE(node->isSlotVisible("head"));
    EXPECT_FALSE(node->setSlotVisible("wing", false));
    renderer.frame(node.get());
    EXPECT_EQ(renderer.quads(), 3u);
    node->setSlotVisible("head", true);
    EXPECT_TRUE(node->setAttachment("eyes", ""));
    renderer.frame(node.get());
    EXPECT_EQ(renderer.quads(), 3u);
    EXPECT_FALSE(node->setAttachment("eyes", "eyes-wide"));
    EXPECT_TRUE(node->setAttachment("eyes", "eyes-closed"));
    renderer.frame(node.get());
    EXPECT_EQ(renderer.quads(), 4u);
}

TEST_F(SkeletonNode, AttachmentPictureComesFromASpriteFrame) {
    // Four bytes per pixel for an 8 by 4 picture.
    uint8_t pixels[8 * 4 * 4] = {};
    RefPtr<Texture> hat = RefPtr<Texture>::adopt(new Texture());
    ASSERT_TRUE(hat->init(8, 4, pixels));
    SpriteFrame* frame = SpriteFrame::create(hat.get(), Rect(0, 0, 8, 4));
    SpriteFrameCache::instance().addSpriteFrame(frame, "skeleton_test_hat.png");

    EXPECT_TRUE(node->setAttachmentSpriteFrame("head", "head", "skeleton_test_hat.png"));
    renderer.frame(node.get());
    // Still four quads: the hat takes the place of the head picture instead of being added to it.
    ASSERT_EQ(renderer.quads(), 4u);
    // The head quad now uses the hat picture, at the hat's size, where the head was.
    const SkeletonRecorder::Call* hatCall = nullptr;
    // A batch has a single texture, so the hat's quad must sit in its own call. Exactly four
    // vertices there show that no other slot picked up the hat.
    for (const auto& c : renderer.calls)
        if (c.texture == hat.get()) hatCall = &c;
    ASSERT_TRUE(hatCall);
    ASSERT_EQ(hatCall->vertices.size(), 4u);
    // Taking the extremes over all four corners keeps the check independent of vertex order. The
    // fixture's head picture spans x from -16 to 16, so the hat keeps the centre at 0 while the
    // width drops from 32 to 8.
    float x0 = hatCall->vertices[0].x, x1 = hatCall->vertices[0].x;
    for (const PixelVertex& v : hatCall->vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
    }
    EXPECT_NEAR(x1 - x0, 8, 1e-3);
    EXPECT_NEAR((x0 + x1) / 2, 0, 1e-3);
    // Another node from the same data keeps the original picture.
    RefPtr<SkeletonAnimation> other = SkeletonAnimation::createWithJsonFile(
        fixtureDir() + "pup.json", fixtureDir() + "pup.atlas");
    renderer.frame(other.get());
    // Two batches are the untouched layout. A hat on this node would break the normal run into
    // body, hat and eyes, giving four batches with the glow.
    EXPECT_EQ(renderer.calls.size(), 2u);

    // A frame the cache lacks leaves the slot empty.
    LogCapture logs;
    EXPECT_FALSE(node->setAttachmentSpriteFrame("head", "head", "skeleton_test_missing.png"));
    renderer.frame(node.get());
    EXPECT_EQ(renderer.quads(), 3u);
    // The frame cache is shared by the whole process, so the entry would otherwise remain for
    // later tests.
    SpriteFrameCache::instance().removeSpriteFrameByName("skeleton_test_hat.png");
}

// getBonePosition ignores the node's own position and getBoneWorldPosition includes it: (0, 65)
// plus (100, 50) gives (100, 115). An unknown bone yields the zero vector, which cannot be told
// from a bone at the origin, so findBone is the way to test for existence.
TEST_F(SkeletonNode, BonePositionsAndAnimationThroughUpdate) {
    node->setPosition(Vec2(100, 50));
    EXPECT_LT(node->getBonePosition("head").distance(Vec2(0, 65)), 1e-3f);
    EXPECT_LT(node->getBoneWorldPosition("head").distance(Vec2(100, 115)), 1e-3f);
    EXPECT_EQ(node->getBonePosition("nope"), Vec2());
    ASSERT_TRUE(node->findBone("tail"));
    ASSERT_TRUE(node->findSlot("glow"));

    std::vector<std::string> events;
    // These listeners capture locals by reference, so the node must not be updated after the test
    // body returns.
    node->setEventListener(
        [&](TrackEntry*, const SkeletonEvent& e) { events.push_back(e.name()); });
    int completes = 0;
    node->setCompleteListener([&](TrackEntry* e, int loops) {
        EXPECT_EQ(e->trackIndex(), 0);
        EXPECT_EQ(loops, 1);
        ++completes;
    });
    std::vector<std::pair<int, int>> trackCompletes;
    RefPtr<SkeletonAnimation> other = SkeletonAnimation::createWithJsonFile(
        fixtureDir() + "pup.json", fixtureDir() + "pup.atlas");
    other->setTrackCompleteListener(
        [&](int track, int loops) { trackCompletes.emplace_back(track, loops); });
    other->setAnimation(2, "idle", true);
    other->update(2.5f);
    // The idle loop lasts 1 s, so a single 2.5 s update passes two loop ends. Each is reported
    // separately with its own count, along with the track number.
    EXPECT_EQ(trackCompletes, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));

    ASSERT_TRUE(node->setAnimation(0, "jump", false));
    node->update(0.3f);
    // At 0.3 s the jump has lifted the root by 40, which takes the head from 65 to 105.
    EXPECT_NEAR(node->getBonePosition("head").y, 105, 1e-3);
    node->update(0.4f);
    // The total of 0.7 s is past the 0.6 s length, so both events and one completion have been
    // told.
    EXPECT_EQ(events, (std::vector<std::string>{"bark", "step"}));
    EXPECT_EQ(completes, 1);
    Rect bounds = node->getSkeletonBounds();
    // The bounds leave out the node's position: the left edge is -16, not 84. The top, 83, is the
    // upper edge of the head picture in the setup pose, so the finished jump is back on the
    // ground.
    EXPECT_NEAR(bounds.minX(), -16, 1e-3);
    EXPECT_NEAR(bounds.maxY(), 83, 1e-3);
}

namespace {
// Adds nothing to EngineFixture; TEST_F takes the suite name from the fixture class, so this gives
// the scene tests a name of their own.
class SkeletonInScene : public EngineFixture {};
}  // namespace

// Here the running scene drives the animation instead of direct update calls. The RefPtr keeps the
// node alive while it has no parent. If cleanup stopped its updates for good, the second
// completion would never come.
TEST_F(SkeletonInScene, KeepsPlayingWhenMovedBetweenParentsWithCleanup) {
    RefPtr<SkeletonAnimation> pup = SkeletonAnimation::createWithJsonFile(
        fixtureDir() + "pup.json", fixtureDir() + "pup.atlas");
    ASSERT_TRUE(pup);
    Node* roomA = Node::create();
    Node* roomB = Node::create();
    scene()->addChild(roomA);
    scene()->addChild(roomB);
    roomA->addChild(pup.get());
    int completes = 0;
    pup->setCompleteListener([&](TrackEntry*, int) { ++completes; });
    pup->setAnimation(0, "idle", true);
    // Stopping at 1.1 s and later at 2.1 s keeps both checks a tenth of a second clear of the loop
    // ends at 1 s and 2 s, so frame rounding cannot change the counts.
    advanceSeconds(1.1f);
    EXPECT_EQ(completes, 1);
    pup->removeFromParentAndCleanup(true);
    roomB->addChild(pup.get());
    advanceSeconds(1.0f);
    EXPECT_EQ(completes, 2);
    forgetPictures(pup->skeleton().data());
    SkeletonAnimation::purgeCache();
}
