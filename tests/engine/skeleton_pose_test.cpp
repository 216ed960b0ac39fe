// Posing: world transforms down a bone chain, attachment quads, each kind of curve,
// attachment, colour and draw-order keys.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/KeyCurve.h"
#include "engine/skeleton/Skeleton.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

namespace {

void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

Vec2 origin(const Bone& b) {
    return {b.world.tx, b.world.ty};
}

}  // namespace

TEST(SkeletonPose, WorldTransformsFollowTheBoneChain) {
    auto data = parse(R"({"bones": [
        {"name": "root", "x": 10, "y": 5},
        {"name": "upper", "parent": "root", "length": 20, "rotation": 90},
        {"name": "lower", "parent": "upper", "x": 20, "rotation": -90, "scaleX": 2},
        {"name": "tip", "parent": "lower", "x": 10, "y": 1}
    ]})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    auto& bones = skeleton.bones();
    expectNear(origin(bones[0]), {10, 5});
    expectNear(origin(bones[1]), {10, 5});
    // "upper" points straight up, so 20 along it is 20 up.
    expectNear(origin(bones[2]), {10, 25});
    // "lower" points right again and stretches its x by two.
    expectNear(origin(bones[3]), {30, 26});
    expectNear(bones[3].world.applyVector({1, 0}), {2, 0});

    // Moving and mirroring the whole skeleton moves every bone.
    skeleton.x = 100;
    skeleton.scaleX = -1;
    skeleton.updateWorldTransform();
    expectNear(origin(bones[3]), {70, 26});
}

TEST(SkeletonPose, ShearAndInheritModes) {
    auto data = parse(R"({"bones": [
        {"name": "root", "scaleX": 2, "scaleY": 2, "rotation": 90},
        {"name": "plain", "parent": "root", "x": 1},
        {"name": "moveOnly", "parent": "root", "x": 1, "transform": "onlyTranslation"},
        {"name": "noScale", "parent": "root", "transform": "noScale"},
        {"name": "sheared", "shearY": 45}
    ]})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    auto& b = skeleton.bones();
    expectNear(origin(b[1]), {0, 2});
    expectNear(b[1].world.applyVector({1, 0}), {0, 2});
    expectNear(origin(b[2]), {0, 2});
    expectNear(b[2].world.applyVector({1, 0}), {1, 0});  // neither turned nor stretched
    expectNear(b[3].world.applyVector({1, 0}), {0, 1});  // turned, not stretched
    // Shearing y by 45 degrees tilts the y axis towards -x.
    expectNear(b[4].world.applyVector({0, 1}), {-std::sqrt(0.5f), std::sqrt(0.5f)});
}

TEST(SkeletonPose, FixtureQuadsAndTextureCoordinates) {
    auto data = loadPup();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    Vec2 q[4];
    // The body picture is turned back upright by its attachment.
    ASSERT_TRUE(skeleton.slotQuad(0, q));
    expectNear(q[0], {-16, 24});
    expectNear(q[3], {16, 56});
    // The head bone ends up unturned at (0, 65); its picture is packed turned.
    ASSERT_TRUE(skeleton.slotQuad(1, q));
    expectNear(q[0], {-16, 67});
    expectNear(q[3], {16, 83});
    const RegionAttachment* head = asRegion(skeleton.slots()[1].attachment);
    // Packed a quarter turn counter-clockwise into u 0.5..0.75, v 0..0.5: the picture's
    // top-left corner sits at the bottom-left of its rectangle on the page.
    expectNear(head->uvs[0], {0.75f, 0.5f});  // bottom-left
    expectNear(head->uvs[1], {0.75f, 0});     // bottom-right
    expectNear(head->uvs[2], {0.5f, 0.5f});   // top-left
    expectNear(head->uvs[3], {0.5f, 0});      // top-right
    // Trimmed eyes: 16 x 8 packed inside 20 x 12, 2 in from the left and bottom.
    ASSERT_TRUE(skeleton.slotQuad(2, q));
    expectNear(q[0], {-4, 61});
    expectNear(q[3], {12, 69});
    const RegionAttachment* eyes = asRegion(skeleton.slots()[2].attachment);
    expectNear(eyes->uvs[0], {0, 40 / 64.f});
    expectNear(eyes->uvs[3], {0.25f, 0.5f});
}

struct CurveCase {
    const char* name;
    KeyCurve curve;
    float at;
    float expected;
};

class SkeletonCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SkeletonCurves, EaseBetweenKeys) {
    EXPECT_NEAR(GetParam().curve.apply(GetParam().at), GetParam().expected, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SkeletonCurves,
    ::testing::Values(
        CurveCase{"LinearHalf", KeyCurve::linear(), 0.5f, 0.5f},
        CurveCase{"LinearQuarter", KeyCurve::linear(), 0.25f, 0.25f},
        CurveCase{"SteppedHolds", KeyCurve::stepped(), 0.99f, 0},
        CurveCase{"SteppedAtEnd", KeyCurve::stepped(), 1, 1},
        CurveCase{"BezierStraight", KeyCurve::bezier(0.25f, 0.25f, 0.75f, 0.75f), 0.3f, 0.3f},
        CurveCase{"BezierSymmetricMiddle", KeyCurve::bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
        // Ease-in-out starts slow: at a fifth of the time well under a fifth done
        // (reference values from a plain bisection of the curve).
        CurveCase{"BezierEaseIn", KeyCurve::bezier(0.25f, 0, 0.75f, 1), 0.2f, 0.12804f},
        CurveCase{"BezierEaseOut", KeyCurve::bezier(0, 0.6f, 0.4f, 1), 0.1f, 0.47514f},
        CurveCase{"BezierOvershoot", KeyCurve::bezier(0.3f, 1.6f, 0.6f, 1.2f), 0.6f, 1.19149f}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// A one-bone skeleton whose "a" animation rotates the bone with the given keys.
float rotationAt(const std::string& version, const std::string& keys, float time) {
    auto data = parse(R"({"skeleton": {"spine": ")" + version +
                      R"("}, "bones": [{"name": "b", "rotation": 10}],
        "animations": {"a": {"bones": {"b": {"rotate": )" +
                      keys + "}}}}}");
    if (!data) return NAN;
    Skeleton skeleton(data);
    data->findAnimation("a")->apply(skeleton, time, 1);
    return skeleton.bones()[0].rotation;
}
}  // namespace

TEST(SkeletonPose, CurveFormsOfTheFile) {
    // Linear, with the first key's time left out.
    EXPECT_NEAR(rotationAt("3.8", R"([{"angle": 0}, {"time": 1, "angle": 40}])", 0.25f), 20, 1e-3);
    // Stepped holds until the next key.
    EXPECT_NEAR(
        rotationAt("3.8", R"([{"angle": 0, "curve": "stepped"}, {"time": 1, "angle": 40}])", 0.9f),
        10, 1e-3);
    // Number form and the older array form agree.
    float numberForm = rotationAt(
        "3.8", R"([{"angle": 0, "curve": 0.25, "c3": 0.75}, {"time": 1, "angle": 40}])", 0.2f);
    float arrayForm = rotationAt(
        "3.6", R"([{"angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 40}])", 0.2f);
    EXPECT_NEAR(numberForm, 10 + 40 * 0.12804f, 1e-2);
    EXPECT_NEAR(arrayForm, numberForm, 1e-4);
    // Newer exports give the handles in seconds and degrees.
    float absolute = rotationAt(
        "4.1", R"([{"time": 1, "value": 0, "curve": [1.5, 0, 2.5, 40]}, {"time": 3, "value": 40}])",
        1.4f);
    EXPECT_NEAR(absolute, numberForm, 1e-2);
    // Before the first key the setup pose shows; after the last, the last key holds.
    EXPECT_NEAR(rotationAt("3.8", R"([{"time": 1, "angle": 40}, {"time": 2, "angle": 0}])", 0.5f),
                10, 1e-3);
    EXPECT_NEAR(rotationAt("3.8", R"([{"time": 1, "angle": 40}])", 5), 50, 1e-3);
    // Older exports turn the short way between keys; newer ones take the keyed values as given.
    EXPECT_NEAR(rotationAt("3.8", R"([{"angle": 170}, {"time": 1, "angle": -170}])", 0.5f), 190,
                1e-3);
    EXPECT_NEAR(rotationAt("4.1", R"([{"value": 170}, {"time": 1, "value": -170}])", 0.5f), 10,
                1e-3);
}

TEST(SkeletonPose, AttachmentAndColourKeys) {
    auto data = loadPup();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const SkeletonClip* idle = data->findAnimation("idle");
    Slot& eyes = skeleton.slots()[2];
    Slot& glow = skeleton.slots()[3];

    idle->apply(skeleton, 0.85f, 1);
    EXPECT_EQ(eyes.attachmentName, "eyes-closed");
    EXPECT_EQ(eyes.attachment, data->skins[0].find(2, "eyes-closed"));
    idle->apply(skeleton, 0.95f, 1);
    EXPECT_EQ(eyes.attachmentName, "eyes-open");

    idle->apply(skeleton, 0.25f, 1);  // linear from half to full alpha
    EXPECT_NEAR(glow.color.a, (128 + (255 - 128) * 0.5f) / 255.f, 1e-3);
    idle->apply(skeleton, 0.75f, 1);  // stepped: full until the next key
    EXPECT_NEAR(glow.color.a, 1, 1e-4);
    EXPECT_NEAR(glow.color.r, 1, 1e-4);

    // A key naming no attachment empties the slot.
    auto hide = parse(
        R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "p"}],
        "skins": [{"name": "default", "attachments": {"s": {"p": {"width": 1, "height": 1}}}}],
        "animations": {"off": {"slots": {"s": {"attachment": [{"time": 0.5, "name": null}]}}}}})");
    ASSERT_TRUE(hide);
    Skeleton hidden(hide);
    ASSERT_NE(hidden.slots()[0].attachment, nullptr);
    hide->findAnimation("off")->apply(hidden, 0.6f, 1);
    EXPECT_EQ(hidden.slots()[0].attachment, nullptr);
}

TEST(SkeletonPose, DrawOrderKeysAndBlending) {
    auto data = loadPup();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const SkeletonClip* jump = data->findAnimation("jump");
    jump->apply(skeleton, 0.35f, 1);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{3, 0, 1, 2}));
    jump->apply(skeleton, 0.55f, 1);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2, 3}));

    // Half weight lands halfway between the pose and the keyed value.
    skeleton.setBonesToSetupPose();
    jump->apply(skeleton, 0.3f, 0.5f);
    EXPECT_NEAR(skeleton.bones()[0].y, 20, 1e-3);
}
