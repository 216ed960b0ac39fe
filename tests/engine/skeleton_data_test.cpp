// Reading skeleton JSON and text atlases: the exported fixture, both skin forms,
// skipped parts and malformed input.
#include <gtest/gtest.h>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "skeleton_testing.h"

using namespace engine;
using namespace skeleton_testing;

// Bones, slots and skins refer to each other by position, so the fixture's order is part of what
// is checked. The ASSERT checks on sizes and pointers stop the test before the indexed reads that
// depend on them; a failed EXPECT would carry on and read out of range.
TEST(SkeletonData, ExportedFixtureLoadsWhole) {
    auto data = loadPup();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->version, "3.8.99");
    ASSERT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[2].name, "head");
    // The parent is an index into bones, not a name: 1 means head hangs from bones[1].
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90);
    EXPECT_EQ(data->bones[3].inherit, BoneInherit::NoScale);
    ASSERT_EQ(data->slots.size(), 4u);
    EXPECT_EQ(data->slots[3].blend, SlotBlend::Additive);
    EXPECT_NEAR(data->slots[3].color.a, 128 / 255.f, 1e-4);
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name, "default");
    // Attachments are looked up by slot index first and then by name, so the same name can stand
    // under several slots.
    ASSERT_NE(data->skins[0].find(2, "eyes-closed"), nullptr);
    ASSERT_EQ(data->events.size(), 2u);
    const SkeletonEventData& bark = data->events[size_t(data->findEvent("bark"))];
    EXPECT_EQ(bark.intValue, 2);
    EXPECT_EQ(bark.stringValue, "woof");

    const SkeletonClip* idle = data->findAnimation("idle");
    const SkeletonClip* jump = data->findAnimation("jump");
    ASSERT_TRUE(idle && jump);
    EXPECT_FLOAT_EQ(idle->duration, 1.0f);
    EXPECT_FLOAT_EQ(jump->duration, 0.6f);
    EXPECT_EQ(jump->events.size(), 2u);
    EXPECT_FLOAT_EQ(jump->events[1].floatValue, 0.5f);
    EXPECT_EQ(jump->events[0].stringValue, "woof");  // defaults from the event's declaration
    ASSERT_EQ(jump->drawOrder.size(), 2u);
    // The order holds slot indices, with all four present exactly once.
    EXPECT_EQ(jump->drawOrder[0].order, (std::vector<int>{3, 0, 1, 2}));
    // A key may also hold no order at all, so code that reads it has to check for empty before
    // indexing by slot.
    EXPECT_TRUE(jump->drawOrder[1].order.empty());
}

// At 0.5 each expected figure is half of what the fixture holds: a bone y of 20 gives 10, a length
// of 40 gives 20 and a region width of 32 gives 16.
TEST(SkeletonData, ScaleMultipliesLengthsAndPositions) {
    auto data = loadPup(0.5f);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[1].y, 10);
    EXPECT_FLOAT_EQ(data->bones[1].length, 20);
    EXPECT_FLOAT_EQ(asRegion(data->skins[0].find(0, "body"))->width, 16);
    const SkeletonClip* jump = data->findAnimation("jump");
    for (const BoneTimeline& t : jump->bones) {
        if (t.property == BoneProperty::Translate) {
            EXPECT_FLOAT_EQ(t.keys[1].y, 20);  // translate keys scale too
        }
    }
}

// Here skins are an object keyed by skin name instead of a list. Red comes first in the text on
// purpose, to show that the default skin still ends up at index 0, where the other tests look for
// it.
TEST(SkeletonData, OlderObjectFormOfSkins) {
    auto data = parse(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "a", "bone": "root", "attachment": "pic"}],
        "skins": {"red": {"a": {"pic": {"width": 4, "height": 2}}},
                  "default": {"a": {"pic": {"width": 10, "height": 6}}}}
    })");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name, "default");
    EXPECT_FLOAT_EQ(asRegion(data->skins[0].find(0, "pic"))->width, 10);
    Skeleton skeleton(data);
    // The setup attachment is filled in by the constructor, from the default skin, before any skin
    // has been chosen.
    ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
    EXPECT_TRUE(skeleton.setSkin("red"));
    // Both skins have a "pic" for slot a, so setting red replaces the attachment already shown:
    // the width goes from 10 to 4.
    EXPECT_FLOAT_EQ(asRegion(skeleton.slots()[0].attachment)->width, 4);
}

TEST(SkeletonData, UnsupportedPartsAreSkippedWithOneLine) {
    // The capture has to exist before parse runs, or the lines logged while reading would be
    // missed.
    LogCapture logs;
    auto data = parse(R"({
        "skeleton": {"spine": "4.2.11"},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "ik": [{"name": "reach", "bones": ["arm"], "target": "root"}],
        "physics": [{"name": "wobble", "bone": "arm"}],
        "slots": [{"name": "a", "bone": "arm"}],
        "skins": [{"name": "default", "attachments": {"a": {
            "m": {"type": "mesh", "uvs": [0, 0], "vertices": [0, 0], "triangles": [0]},
            "odd": {"type": "sparkle"},
            "pic": {"width": 2, "height": 2}}}}],
        "animations": {"wave": {
            "bones": {"arm": {"rotate": [{"value": 10}]}},
            "ik": {"reach": [{"mix": 0}]},
            "physics": {"wobble": {"mix": [{"value": 0}]}}}}
    })");
    ASSERT_TRUE(data);
    EXPECT_NE(data->skins[0].find(0, "pic"), nullptr);
    // Meshes and IK are read now; the parts this runtime still lacks are named once.
    EXPECT_NE(data->skins[0].find(0, "m"), nullptr);
    // An unknown type drops that one attachment; its neighbours "m" and "pic" in the same slot are
    // still read.
    EXPECT_EQ(data->skins[0].find(0, "odd"), nullptr);
    EXPECT_EQ(data->ik.size(), 1u);
    EXPECT_EQ(data->findAnimation("wave")->bones.size(), 1u);
    // The one entry is the IK timeline; the physics timeline adds nothing here.
    EXPECT_EQ(data->findAnimation("wave")->constraints.size(), 1u);
    EXPECT_EQ(logs.count("skipped"), 1u);
    // Together with the count above this shows that all skipped parts share a single line, and it
    // guards the lines[0] read below.
    ASSERT_EQ(logs.lines.size(), 1u);
    for (const char* part : {"physics constraints", "physics timelines", "sparkle attachments"})
        EXPECT_NE(logs.lines[0].find(part), std::string::npos) << part;
}

TEST(SkeletonData, NewerFormValuesAndSplitTimelines) {
    auto data = parse(R"({
        "skeleton": {"spine": "4.1.17"},
        "bones": [{"name": "root"}, {"name": "b", "parent": "root", "inherit": "onlyTranslation"}],
        "slots": [{"name": "s", "bone": "b"}],
        "animations": {"a": {
            "bones": {"b": {"rotate": [{"value": 30}, {"time": 2, "value": 50}],
                            "translatex": [{"value": 5}],
                            "scaley": [{"time": 1, "value": 2}]}},
            "slots": {"s": {"rgba": [{"color": "ff000080"}],
                            "alpha": [{"value": 0.25}]}}}}
    })");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones[1].inherit, BoneInherit::OnlyTranslation);
    const SkeletonClip* a = data->findAnimation("a");
    ASSERT_EQ(a->bones.size(), 3u);
    // The explicit return type keeps this a reference; with plain deduction the lambda would
    // return a copy, and the references bound below would each hold a temporary.
    auto timeline = [&](BoneProperty p) -> const BoneTimeline& {
        for (const BoneTimeline& t : a->bones)
            if (t.property == p) return t;
        // This fallback gives every path something to return, and the size check above guarantees
        // that the element exists.
        return a->bones[0];
    };
    // A rotate key keeps its single value in x.
    EXPECT_FLOAT_EQ(timeline(BoneProperty::Rotate).keys[1].x, 50);
    const BoneTimeline& translate = timeline(BoneProperty::Translate);
    EXPECT_TRUE(translate.affectsX);
    // A split timeline fills only its own axis, and the flags say which one, so the other axis is
    // not overwritten by a key's unused number.
    EXPECT_FALSE(translate.affectsY);
    EXPECT_FLOAT_EQ(translate.keys[0].x, 5);
    const BoneTimeline& scale = timeline(BoneProperty::Scale);
    EXPECT_FALSE(scale.affectsX);
    EXPECT_FLOAT_EQ(scale.keys[0].y, 2);
    ASSERT_EQ(a->colors.size(), 2u);
    // The rgba and alpha timelines both land in colors. Comparing the two flags demands that
    // exactly one of them drives RGB, whichever was read first.
    EXPECT_NE(a->colors[0].affectsRgb, a->colors[1].affectsRgb);
    // The duration is the latest key time over all timelines: rotate ends at 2, scaley at 1 and
    // the rest at 0.
    EXPECT_FLOAT_EQ(a->duration, 2);
    EXPECT_FALSE(a->shortestRotation);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct MalformedCase {
    const char* name;
    const char* json;
};

class SkeletonMalformed : public ::testing::TestWithParam<MalformedCase> {};

// The number of log lines is left open; a failure must only return null, without throwing, and say
// something.
TEST_P(SkeletonMalformed, GivesNullAndALogLine) {
    LogCapture logs;
    EXPECT_EQ(parse(GetParam().json), nullptr);
    EXPECT_GE(logs.lines.size(), 1u);
}

// The cases go from text that cannot be read, through JSON of the wrong shape, to broken
// references. In ParentAfterChild the parent does exist, but later in the list: parents must come
// before their children.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SkeletonMalformed,
    ::testing::Values(
        MalformedCase{"Empty", ""}, MalformedCase{"NotJson", "{\"bones\": [}"},
        MalformedCase{"NotObject", "[1, 2]"}, MalformedCase{"NoBones", "{\"slots\": []}"},
        MalformedCase{"BonesNotList", "{\"bones\": {\"name\": \"root\"}}"},
        MalformedCase{"UnnamedBone", "{\"bones\": [{}]}"},
        MalformedCase{"UnknownParent", "{\"bones\": [{\"name\": \"a\", \"parent\": \"zz\"}]}"},
        MalformedCase{"ParentAfterChild",
                      "{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\"}]}"},
        MalformedCase{"DuplicateBone", "{\"bones\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}"},
        MalformedCase{
            "SlotOnUnknownBone",
            "{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"q\"}]}"},
        MalformedCase{"DeepNesting",
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the malformed cases, the bones and slots here are named and linked properly, so a value
// of the wrong type falls back to its default: x "far" reads as 0 and scaleX true as 1.
TEST(SkeletonData, WrongTypesInsideAreTolerated) {
    LogCapture logs;
    auto data = parse(R"({
        "bones": [{"name": "root", "x": "far", "rotation": null, "scaleX": true}],
        "slots": [{"name": "s", "bone": "root", "color": "zz", "attachment": 5}],
        "skins": [{"name": "default", "attachments": {"s": {"p": 3, "q": {"width": "w"}}}}],
        "events": [1, 2],
        "animations": {"a": {"bones": {"root": {"rotate": [1, {"angle": "x", "curve": {}}],
                                                 "translate": 7}},
                             "slots": {"s": {"color": [{"color": 12}], "attachment": [{}]}},
                             "drawOrder": [{"offsets": [{"slot": "s", "offset": 99}]}],
                             "events": [{"name": "nope"}]},
                       "b": 4}
    })");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[0].x, 0);
    EXPECT_FLOAT_EQ(data->bones[0].scaleX, 1);
    EXPECT_EQ(data->slots[0].color, Color4F());
    Skeleton skeleton(data);  // posing what was read must be safe too
    skeleton.updateWorldTransform();
    // This runs the timelines built from bad keys, including a draw order offset of 99 with only
    // one slot and an event that was never declared. Animation "a" must also survive its neighbour
    // "b", which is a number.
    data->findAnimation("a")->apply(skeleton, 0.5f, 1);
}

TEST(Atlas, PagesAndRegionsOfTheOlderFormat) {
    // The blank line that opens this text ends the fixture's page, so second.png is read as a new
    // page and not as another region.
    auto atlas = Atlas::parse(readFixture("pup.atlas") + R"(

second.png
size: 128,32
format: RGBA4444
filter: Nearest,Nearest
repeat: xy
star
  rotate: 90
  xy: 4, 6
  size: 10, 20
  orig: 12, 24
  offset: 1, 2
  index: 3
)",
                              "");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& first = atlas->pages()[0];
    EXPECT_EQ(first.name, "pup.png");
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.format, "RGBA8888");
    const AtlasPage& second = atlas->pages()[1];
    EXPECT_EQ(second.filter, TextureFilter::Nearest);
    EXPECT_TRUE(second.repeatX && second.repeatY);
    ASSERT_EQ(atlas->regions().size(), 6u);
    const AtlasRegion* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->degrees, 90);
    EXPECT_EQ(head->page, 0);
    const AtlasRegion* eyes = atlas->findRegion("eyes-open");
    EXPECT_EQ(eyes->originalWidth, 20);
    EXPECT_EQ(eyes->offsetY, 2);
    // The index is part of the lookup: star exists with index 3 only, so asking for 4 below finds
    // nothing.
    const AtlasRegion* star = atlas->findRegion("star", 3);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->page, 1);
    EXPECT_EQ(star->degrees, 90);
    EXPECT_EQ(star->x, 4);
    // The size is kept as written, before the turn: 10 x 20 here, although a quarter turn makes it
    // cover 20 x 10 on the page.
    EXPECT_EQ(star->height, 20);
    EXPECT_EQ(star->offsetX, 1);
    EXPECT_EQ(atlas->findRegion("star", 4), nullptr);
}

// With no orig line the original size is copied from size, so 3 x 2 stands for both.
TEST(Atlas, UntrimmedRegionsTakeTheirSizeAsOriginal) {
    auto atlas = Atlas::parse("p.png\nsize: 8,8\ndot\n  xy: 1, 1\n  size: 3, 2\n", "");
    ASSERT_TRUE(atlas);
    const AtlasRegion* dot = atlas->findRegion("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->originalWidth, 3);
    EXPECT_EQ(dot->originalHeight, 2);
}

TEST(Atlas, GarbageGivesNullOrSkipsLines) {
    LogCapture logs;
    // Text without a page name gives no atlas at all, whether it is empty or only blank lines.
    EXPECT_EQ(Atlas::parse("", ""), nullptr);
    EXPECT_EQ(Atlas::parse("\n\n  \n", ""), nullptr);
    // The first size comes before any page, the second has no numbers, xy has one value instead of
    // two, and the last width does not fit in 32 bits. None of these may cost the page or the
    // region.
    auto atlas =
        Atlas::parse("size: 3,3\npage.png\nsize: x, y\nr\n  xy: -5\n  size: 99999999999, 2", "");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pages()[0].width, 0);
    ASSERT_EQ(atlas->regions().size(), 1u);
    // Only an upper bound of 1048576 is asked for, so both capping the width and dropping it would
    // pass.
    EXPECT_LE(atlas->regions()[0].width, 1 << 20);
}

TEST(Atlas, LoadsPagePicturesThroughTheLoader) {
    std::vector<std::string> asked;
    // The folder is put straight in front of the page name, so it has to bring its own trailing
    // slash.
    auto atlas = Atlas::parse(readFixture("pup.atlas"), "Spine/Pup/", [&](const std::string& p) {
        asked.push_back(p);
        // A null picture does not make the atlas fail; the cast gives the lambda a Texture pointer
        // as its return type.
        return static_cast<Texture*>(nullptr);
    });
    ASSERT_TRUE(atlas);
    // Comparing the whole list also shows that the loader is called once for the page, and before
    // parse returns.
    EXPECT_EQ(asked, std::vector<std::string>{"Spine/Pup/pup.png"});
}

// Here nothing is indented, so a region name is told from its values by having no colon. Bounds
// packs x, y, width and height into one line, and offsets packs the left and bottom trim and the
// original size: 1,2,12,24 gives offsetY 2 and originalHeight 24.
TEST(Atlas, NewerFormatWithBoundsAndOffsets) {
    auto atlas = Atlas::parse(R"(pup.png
size:64,64
filter:Nearest,Linear
pma:true
ear
bounds:2,4,10,20
offsets:1,2,12,24
rotate:90
dot
bounds:20,4,3,3

second.png
size:32,32
star
bounds:0,0,8,8
index:1
)",
                              "");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    // The page keeps one filter although the line names two; the first one counts here.
    EXPECT_EQ(atlas->pages()[0].filter, TextureFilter::Nearest);
    const AtlasRegion* ear = atlas->findRegion("ear");
    ASSERT_TRUE(ear);
    EXPECT_EQ(ear->y, 4);
    EXPECT_EQ(ear->height, 20);
    EXPECT_EQ(ear->offsetY, 2);
    EXPECT_EQ(ear->originalHeight, 24);
    EXPECT_EQ(ear->degrees, 90);
    EXPECT_EQ(atlas->findRegion("dot")->originalWidth, 3);
    EXPECT_EQ(atlas->findRegion("star", 1)->page, 1);
}
