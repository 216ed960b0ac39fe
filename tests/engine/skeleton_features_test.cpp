// The parts of the common skeleton format beyond regions, on fixtures the rig tool writes
// in the layout of each exporter version (tests/engine/skeleton_rigs): meshes and their
// weights, UVs and deform keys, linked meshes, IK, transform and path constraints and
// their keys, clipping, blend modes and two-colour tint, skins combined at run time, and
// atlas regions in every documented turn. Expected values are worked out by hand in the
// comments.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

namespace {

const char* const kVersions[] = {"3.5", "3.7", "3.8", "4.0", "4.1", "4.2"};

// A solid picture of the given colour for every page.
std::shared_ptr<Atlas> atlasOf(const std::string& text,
                               Color4B colour = Color4B(128, 128, 128, 255),
                               std::vector<RefPtr<Texture>>* keep = nullptr) {
    return Atlas::parse(text, "", [colour, keep](const std::string&) {
        std::vector<uint8_t> px(64 * 64 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = colour.r;
            px[i + 1] = colour.g;
            px[i + 2] = colour.b;
            px[i + 3] = colour.a;
        }
        Texture* t = Texture::createWithPixels(64, 64, px.data());
        if (keep) keep->push_back(t);
        return t;
    });
}

std::shared_ptr<SkeletonData> fixture(const std::string& rig, const std::string& version,
                                      std::shared_ptr<Atlas> atlas = nullptr) {
    std::string path = std::string(WOOF_SKELETON_FIXTURES) + "/" + rig + "-" + version + ".json";
    std::string json = FileUtils::instance().readTextOrEmpty(path);
    return SkeletonJson::parse(json, std::move(atlas), 1, rig + "-" + version);
}

void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

Vec2 point(const std::vector<float>& v, size_t i) {
    return {v[i * 2], v[i * 2 + 1]};
}

float worldRotation(const Bone& b) {
    return radToDeg(std::atan2(b.world.b, b.world.a));
}

Vec2 origin(const Bone& b) {
    return {b.world.tx, b.world.ty};
}

void pose(Skeleton& s, const SkeletonData& data, const char* animation, float time) {
    s.setBonesToSetupPose();
    for (Slot& slot : s.slots()) slot.deform.clear();
    data.findAnimation(animation)->apply(s, time, 1);
    s.updateWorldTransform();
}

class SkeletonVersions : public ::testing::TestWithParam<const char*> {
  protected:
    std::string version() const { return GetParam(); }
    bool hasSkinParts() const { return version() >= "3.8"; }
};

}  // namespace

TEST_P(SkeletonVersions, WeightedMeshesFollowTheirBones) {
    LogCapture logs;
    auto data = fixture("mesh", version());
    ASSERT_TRUE(data);
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    Skeleton s(data);
    std::vector<float> v;
    ASSERT_TRUE(s.slotVertices(0, v));
    ASSERT_EQ(v.size(), 8u);
    expectNear(point(v, 1), {100, -10});
    // The hand turns a quarter: (100, -10) is (0, -10) in the hand, which goes to
    // (110, 0); half arm, half hand: (105, -5). (100, 10) likewise: (95, 5).
    pose(s, *data, "bend", 0);
    ASSERT_TRUE(s.slotVertices(0, v));
    expectNear(point(v, 0), {0, -10});
    expectNear(point(v, 1), {105, -5});
    expectNear(point(v, 2), {95, 5});
    // The palm is on the hand alone.
    ASSERT_TRUE(s.slotVertices(1, v));
    expectNear(point(v, 0), {110, 0});
    expectNear(point(v, 2), {90, 20});
}

TEST_P(SkeletonVersions, DeformKeysMoveMeshesAndTheLinkedMeshesThatFollow) {
    auto data = fixture("mesh", version());
    ASSERT_TRUE(data);
    Skeleton s(data);
    std::vector<float> v;
    // Halfway: point 0 moved (5 -> 10) 7.5 right, point 3 (0 -> 4) 2 up.
    pose(s, *data, "squash", 0.5f);
    ASSERT_TRUE(s.slotVertices(1, v));
    expectNear(point(v, 0), {107.5f, -10});
    expectNear(point(v, 3), {100, 12});
    // A linked mesh has the palm's shape and takes its deform keys...
    s.setAttachment(1, "glove");
    pose(s, *data, "squash", 0.5f);
    ASSERT_TRUE(s.slotVertices(1, v));
    expectNear(point(v, 0), {107.5f, -10});
    // ... unless it was told not to.
    s.setAttachment(1, "mitten");
    pose(s, *data, "squash", 0.5f);
    ASSERT_TRUE(s.slotVertices(1, v));
    expectNear(point(v, 0), {100, -10});
}

TEST_P(SkeletonVersions, MeshUvsLandOnTurnedAndTrimmedRegions) {
    // "skin" is packed a quarter turn counter-clockwise: 20 wide, 100 tall on the page.
    // "palm" is 16 x 16 inside a 20 x 20 original, 2 in from the left and bottom.
    auto atlas = atlasOf(
        "page.png\nsize: 256,256\nskin\n  rotate: true\n  xy: 128, 0\n  size: 100, 20\n"
        "palm\n  xy: 0, 0\n  size: 16, 16\n  orig: 20, 20\n  offset: 2, 2\n");
    auto data = fixture("mesh", version(), atlas);
    ASSERT_TRUE(data);
    const auto* skin = static_cast<const MeshAttachment*>(data->skins[0].find(0, "skin"));
    ASSERT_TRUE(skin && skin->type == AttachmentType::Mesh);
    ASSERT_EQ(skin->uvs.size(), 8u);
    // Point 0 is the picture's bottom-left (s 0, t 1): on the page its top edge runs up
    // the left side, so the bottom-left lands at the rectangle's bottom-right corner.
    expectNear(point(skin->uvs, 0), {148 / 256.f, 100 / 256.f}, 1e-4f);
    // Point 2, the top-right (s 1, t 0), lands at the top-left corner.
    expectNear(point(skin->uvs, 2), {128 / 256.f, 0}, 1e-4f);
    // The trimmed palm: the original's bottom-left is 2 pixels left of the packed part
    // and 18 down from its top: (-2, 18) pixels.
    const auto* palm = static_cast<const MeshAttachment*>(data->skins[0].find(1, "palm"));
    ASSERT_TRUE(palm);
    expectNear(point(palm->uvs, 0), {-2 / 256.f, 18 / 256.f}, 1e-4f);
    forgetPictures(*data);
}

TEST_P(SkeletonVersions, TwoBoneIkReachesWithTheLawOfCosines) {
    auto data = fixture("ik", version());
    ASSERT_TRUE(data);
    Skeleton s(data);
    s.updateWorldTransform();
    Bone& upper = *s.findBone("upper");
    Bone& lower = *s.findBone("lower");
    // a = b = 50, target at (60, 60): d^2 = 7200, cos(bend) = (7200 - 5000) / 5000 =
    // 0.44, bend 63.896; upper = 45 - atan2(50 sin bend, 50 + 50 cos bend) = 13.052.
    EXPECT_NEAR(worldRotation(upper), 13.052f, 0.02f);
    EXPECT_NEAR(lower.arotation, 63.896f, 0.02f);
    expectNear(lower.world.apply({50, 0}), {60, 60});
    // Bending the other way mirrors the knee across the line to the target.
    s.findIkConstraint("limb")->bendDirection = -1;
    s.updateWorldTransform();
    EXPECT_NEAR(worldRotation(upper), 45 + 31.948f, 0.02f);
    EXPECT_NEAR(lower.arotation, -63.896f, 0.02f);
    expectNear(lower.world.apply({50, 0}), {60, 60});
    // Half mix: half of each turn.
    pose(s, *data, "relax", 0.5f);
    EXPECT_NEAR(s.findIkConstraint("limb")->mix, 0.5f, 1e-4f);
    EXPECT_NEAR(upper.arotation, 13.052f / 2, 0.02f);
    EXPECT_NEAR(lower.arotation, 63.896f / 2, 0.02f);
    pose(s, *data, "relax", 1);
    EXPECT_EQ(s.findIkConstraint("limb")->bendDirection, -1);
    EXPECT_NEAR(upper.arotation, 0, 1e-3f);
}

TEST_P(SkeletonVersions, IkReachSoftnessCompressAndStretch) {
    auto data = fixture("ik", version());
    ASSERT_TRUE(data);
    Skeleton s(data);
    s.updateWorldTransform();
    Bone& pointer = *s.findBone("pointer");
    // One bone, 100 long, target 50 away: compressed to half.
    EXPECT_NEAR(pointer.world.a, 0.5f, 1e-3f);
    EXPECT_NEAR(worldRotation(pointer), 0, 1e-3f);
    // Out of reach the limb lies straight towards the target; the pointer stretches to
    // the aim 200 away.
    pose(s, *data, "reach", 0);
    EXPECT_NEAR(worldRotation(*s.findBone("upper")), 0, 0.05f);
    expectNear(s.findBone("lower")->world.apply({50, 0}), {100, 0}, 0.05f);
    EXPECT_NEAR(pointer.world.a, 2, 1e-3f);
    // Softness 10, target 95 away: 5 past the start of the soft zone (90);
    // q = 5 / 20 - 1 = -0.75, reach = 90 + 10 (1 - q^2) = 94.375.
    pose(s, *data, "soft", 0);
    EXPECT_NEAR(s.findIkConstraint("limb")->softness, 10, 1e-4f);
    expectNear(s.findBone("lower")->world.apply({50, 0}), {94.375f, 0}, 0.05f);
}

TEST_P(SkeletonVersions, TransformConstraintsInWorldAndLocalSpace) {
    auto data = fixture("transform", version());
    ASSERT_TRUE(data);
    Skeleton s(data);
    s.updateWorldTransform();
    Bone& follower = *s.findBone("follower");
    // Leader at (10, 20), turned 30, x stretched by 2; offset (5, 0) in its axes is
    // (10 + 10 cos 30, 20 + 10 sin 30) = (18.660, 25); turn 30 + 10; x scale 2.
    expectNear(origin(follower), {18.660f, 25});
    EXPECT_NEAR(worldRotation(follower), 40, 1e-2f);
    EXPECT_NEAR(std::hypot(follower.world.a, follower.world.b), 2, 1e-3f);
    // Local and relative, rotation only: 5 + 30.
    EXPECT_NEAR(worldRotation(*s.findBone("twin")), 35, 1e-2f);
    // Mix keys halfway from 1 to 0.
    pose(s, *data, "fade", 0.5f);
    EXPECT_NEAR(s.findTransformConstraint("follow")->mixRotate, 0.5f, 1e-4f);
    expectNear(origin(follower), {9.330f, 12.5f});
    EXPECT_NEAR(worldRotation(follower), 20, 1e-2f);
}

TEST_P(SkeletonVersions, PathConstraintsPlaceBonesAlongTheCurve) {
    auto data = fixture("path", version());
    ASSERT_TRUE(data);
    Skeleton s(data);
    s.updateWorldTransform();
    // The track runs 300 along x at constant speed; 10% in, bones 50 long, no gaps.
    expectNear(origin(*s.findBone("p1")), {30, 0});
    expectNear(origin(*s.findBone("p2")), {80, 0});
    expectNear(origin(*s.findBone("p3")), {130, 0});
    EXPECT_NEAR(worldRotation(*s.findBone("p3")), 0, 1e-2f);
    // The rail runs up: 60 along it, and the chain mode points the bone along it too.
    expectNear(origin(*s.findBone("q1")), {0, 60});
    EXPECT_NEAR(worldRotation(*s.findBone("q1")), 90, 1e-2f);
    // Position keys: halfway from 0.1 to 0.5 is 0.3, 90 along.
    pose(s, *data, "slide", 0.5f);
    expectNear(origin(*s.findBone("p1")), {90, 0});
    expectNear(origin(*s.findBone("p3")), {190, 0});
}

TEST_P(SkeletonVersions, SkinsSetSwitchedAndCombined) {
    auto data = fixture("skins", version());
    ASSERT_TRUE(data);
    Skeleton s(data);
    EXPECT_EQ(s.slots()[0].attachment, nullptr);  // the hat is in the "hat" skin only
    ASSERT_TRUE(s.setSkin("hat"));
    EXPECT_NE(s.slots()[0].attachment, nullptr);
    EXPECT_EQ(s.slots()[1].attachment, nullptr);
    ASSERT_TRUE(s.setSkin("coat"));
    EXPECT_EQ(s.slots()[0].attachment, nullptr);
    EXPECT_NE(s.slots()[1].attachment, nullptr);
    EXPECT_TRUE(s.setSkins({"hat", "coat"}));
    EXPECT_NE(s.slots()[0].attachment, nullptr);
    EXPECT_NE(s.slots()[1].attachment, nullptr);
    EXPECT_FALSE(s.setSkins({"hat", "cape"}));  // an unknown part is reported
    if (!hasSkinParts()) return;
    // The coat brings the tail bone and its IK: the tail points up at (40, 20).
    s.setSkins({"coat", "hat"});
    s.updateWorldTransform();
    EXPECT_TRUE(s.findBone("tail")->active);
    EXPECT_NEAR(worldRotation(*s.findBone("tail")), 90, 1e-2f);
    s.setSkin("hat");
    s.updateWorldTransform();
    EXPECT_FALSE(s.findBone("tail")->active);
}

INSTANTIATE_TEST_SUITE_P(Exporters, SkeletonVersions, ::testing::ValuesIn(kVersions),
                         [](const auto& info) {
                             std::string n = std::string("v") + info.param;
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });

namespace {

// Keeps every batch, so the triangles drawn can be measured.
class TriangleRecorder : public Renderer {
  public:
    struct Call {
        Texture* texture;
        BlendMode blend;
        std::vector<PixelVertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    ~TriangleRecorder() override { releaseBackendTextures(); }

    float area(const Call& c) const {
        float total = 0;
        for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
            const PixelVertex &a = c.vertices[size_t(c.indices[i])],
                              &b = c.vertices[size_t(c.indices[i + 1])],
                              &d = c.vertices[size_t(c.indices[i + 2])];
            total += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
        }
        return total;
    }

  protected:
    void backendClear(Color4B) override {}
    void backendSubmit(const Batch& b) override {
        calls.push_back({b.texture,
                         b.blend,
                         {b.vertices, b.vertices + b.vertexCount},
                         {b.indices, b.indices + b.indexCount}});
    }
    void backendPresent() override {}
    Size backendPixelSize() const override { return Size(100, 100); }
    void backendSetClip(const int*) override {}
    void* backendCreateTexture(const Texture&, bool) override { return new int(0); }
    void backendUpdateTexture(void*, const Texture&) override {}
    void backendDestroyTexture(void* h) override { delete static_cast<int*>(h); }
    bool backendSetTarget(void*) override { return true; }
    bool backendReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace

TEST_P(SkeletonVersions, ClippingCutsToAConcavePolygonUntilItsEndSlot) {
    auto atlas = atlasOf(
        "page.png\nsize: 64,64\nshine\n  xy: 0, 0\n  size: 20, 20\nafter\n  xy: 20, 0\n"
        "  size: 20, 20\n");
    auto data = fixture("clip", version(), atlas);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    TriangleRecorder recorder;
    SkeletonRenderer drawer;
    recorder.beginFrame(Color4B());
    drawer.draw(recorder, skeleton, AffineTransform::identity(), Color4F());
    recorder.endFrame();
    // One batch (same page): the L of the clip (20 x 10 + 10 x 10 = 300) and then the
    // whole 20 x 20 picture after the end slot.
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& call = recorder.calls[0];
    EXPECT_NEAR(recorder.area(call), 300 + 400, 0.5f);
    int cornerHits = 0;
    for (const PixelVertex& v : call.vertices) {
        // Nothing of the shine reaches into the L's missing quarter ...
        if (v.u < 20 / 64.f - 1e-4f) {  // the shine's vertices
            EXPECT_FALSE(v.x > 10.01f && v.y > 10.01f) << v.x << ", " << v.y;
            // ... and cut points carry the picture's coordinates along.
            if (std::fabs(v.x - 10) < 1e-3f && std::fabs(v.y - 10) < 1e-3f) {
                EXPECT_NEAR(v.u, 10 / 64.f, 1e-4f);
                EXPECT_NEAR(v.v, 10 / 64.f, 1e-4f);
                ++cornerHits;
            }
        }
    }
    EXPECT_GT(cornerHits, 0);
    forgetPictures(*data);
}

TEST(SkeletonClipping, ConcavePolygonsSplitIntoConvexPieces) {
    // A "C": eight corners, three convex pieces at least, covering 300.
    std::vector<Vec2> c = {{0, 0},   {30, 0},  {30, 10}, {10, 10},
                           {10, 20}, {30, 20}, {30, 30}, {0, 30}};
    auto pieces = convexPieces(c);
    ASSERT_GE(pieces.size(), 2u);
    float area = 0;
    for (const auto& p : pieces) {
        for (size_t i = 0; i < p.size(); ++i) {
            const Vec2 &a = p[i], &b = p[(i + 1) % p.size()], &d = p[(i + 2) % p.size()];
            EXPECT_GE((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), -1e-4f);
            area += (a.x * b.y - b.x * a.y) / 2;
        }
    }
    EXPECT_NEAR(area, 30 * 30 - 20 * 10, 1e-3f);
    // Clockwise input and a repeated closing point are fine; no area is nothing.
    std::vector<Vec2> square = {{0, 0}, {0, 5}, {5, 5}, {5, 0}, {0, 0}};
    EXPECT_EQ(convexPieces(square).size(), 1u);
    EXPECT_TRUE(convexPieces({{0, 0}, {1, 1}, {2, 2}}).empty());
}

TEST(SkeletonDrawing, BlendModesAndTwoColourTintOnScreen) {
    // A mid-grey page over a mid-grey screen, one 10 x 10 dot per slot.
    std::vector<RefPtr<Texture>> keep;
    auto atlas = atlasOf("page.png\nsize: 64,64\ndot\n  xy: 0, 0\n  size: 10, 10\n",
                         Color4B(128, 128, 128, 255), &keep);
    auto data = fixture("tint", "4.1", atlas);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    OffscreenRenderer screen(60, 10);
    screen.setViewTransform(AffineTransform{1, 0, 0, -1, 0, 10});
    SkeletonRenderer drawer;
    auto frame = [&] {
        screen.beginFrame(Color4B(128, 128, 128, 255));
        drawer.draw(screen, skeleton, AffineTransform::identity(), Color4F());
        screen.endFrame();
    };
    frame();
    auto at = [&](int x) { return screen.pixelAt(x, 5); };
    auto expectGrey = [&](int x, int want) {
        Color4B c = at(x);
        EXPECT_NEAR(c.r, want, 3) << "x " << x;
        EXPECT_NEAR(c.g, want, 3) << "x " << x;
    };
    expectGrey(5, 128);   // normal: the dot over the same grey
    expectGrey(15, 255);  // additive: 0.5 + 0.5
    expectGrey(25, 64);   // multiply: 0.5 x 0.5
    expectGrey(35, 191);  // screen: 0.5 + 0.5 (1 - 0.5)
    // Dark red: picture c * light + (1 - c) * dark = (0.5 + 0.5, 0.5, 0.5).
    Color4B dark = at(45);
    EXPECT_NEAR(dark.r, 255, 3);
    EXPECT_NEAR(dark.g, 128, 3);
    EXPECT_NEAR(dark.b, 128, 3);
    // Keyed: half-transparent light over a dark blue: (0.5, 0.5, 1) at half over 0.5.
    data->findAnimation("glow")->apply(skeleton, 1, 1);
    frame();
    Color4B keyed = at(45);
    EXPECT_NEAR(keyed.r, 128, 3);
    EXPECT_NEAR(keyed.b, 191, 3);
    forgetPictures(*data);
}

TEST(Atlas, PremultipliedPagesAreMadeStraight) {
    std::vector<RefPtr<Texture>> keep;
    auto pma = atlasOf("p.png\nsize: 64,64\npma: true\nscale: 0.5\na\n  xy: 0, 0\n  size: 4, 4\n",
                       Color4B(64, 32, 0, 128), &keep);
    ASSERT_TRUE(pma);
    EXPECT_TRUE(pma->pages()[0].pma);
    EXPECT_FLOAT_EQ(pma->pages()[0].scale, 0.5f);
    // 64 / (128 / 255) = 127.5: the soft edge keeps its colour instead of going dark.
    Color4B c = pma->pages()[0].texture->pixelAt(1, 1);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.g, 64, 1);
    EXPECT_EQ(c.a, 128);
    auto straight = atlasOf("p.png\nsize: 64,64\na\n  xy: 0, 0\n  size: 4, 4\n",
                            Color4B(64, 32, 0, 128), &keep);
    EXPECT_EQ(straight->pages()[0].texture->pixelAt(1, 1).r, 64);
    // A region without a size in the skeleton takes its picture's size at the page scale.
    auto data = SkeletonJson::parse(
        R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "a"}],
            "skins": [{"name": "default", "attachments": {"s": {"a": {}}}}]})",
        pma, 1, "pma");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(asRegion(data->skins[0].find(0, "a"))->width, 8);
}

TEST(Atlas, SplitPadAndOtherValuesAreKept) {
    auto atlas = Atlas::parse(
        "p.png\nsize: 64,64\nbutton\n  bounds: 0, 0, 30, 20\n  split: 4, 5, 6, 7\n"
        "  pad: 1, 2, 3, 4\n  hitbox: 9, 8\n",
        "");
    ASSERT_TRUE(atlas);
    const AtlasRegion* r = atlas->findRegion("button");
    ASSERT_TRUE(r && r->hasSplit && r->hasPad);
    EXPECT_EQ(r->split[3], 7);
    EXPECT_EQ(r->pad[0], 1);
    ASSERT_EQ(r->values.size(), 1u);
    EXPECT_EQ(r->values[0].first, "hitbox");
    EXPECT_EQ(r->values[0].second, (std::vector<int>{9, 8}));
}

struct TurnCase {
    const char* rotate;
    int degrees;
    Vec2 bottomLeft, topRight;  // the picture's corners on the page
};

class AtlasTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(AtlasTurns, RegionCornersFollowTheDocumentedTurn) {
    // A 30 x 40 picture at (10, 20) on a 100 x 100 page: turned a quarter it covers
    // 40 x 30 there, so u runs 0.1..0.5 and v 0.2..0.5; upright u 0.1..0.4, v 0.2..0.6.
    const TurnCase& c = GetParam();
    auto atlas = Atlas::parse(std::string("p.png\nsize: 100,100\nr\n  rotate: ") + c.rotate +
                                  "\n  xy: 10, 20\n  size: 30, 40\n",
                              "");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->regions()[0].degrees, c.degrees);
    RegionAttachment a;
    a.width = 30;
    a.height = 40;
    atlas->textureRegion(atlas->regions()[0], a.region);
    a.updateGeometry();
    expectNear(a.uvs[0], c.bottomLeft, 1e-4f);
    expectNear(a.uvs[3], c.topRight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, AtlasTurns,
    ::testing::Values(
        // Upright: bottom-left is (u, v2), top-right (u2, v).
        TurnCase{"false", 0, {0.1f, 0.6f}, {0.4f, 0.2f}},
        // Counter-clockwise a quarter: the top edge runs up the left side.
        TurnCase{"true", 90, {0.5f, 0.5f}, {0.1f, 0.2f}},
        TurnCase{"90", 90, {0.5f, 0.5f}, {0.1f, 0.2f}},
        TurnCase{"180", 180, {0.4f, 0.2f}, {0.1f, 0.6f}},
        // Three quarters (a quarter clockwise): the top edge runs down the right side.
        TurnCase{"270", 270, {0.1f, 0.2f}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string("Turn") + std::to_string(info.index); });
