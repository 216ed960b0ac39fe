// The layout loader: the sample layout builds the tree it describes, relative
// rules follow a resize to a tall screen, and bad files give no tree.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/base/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutWriter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

using namespace engine;

namespace {

// Gives the tests an engine and a search path rooted in the test resources, so that relative names
// such as CCB/Sample.csb and Fonts/Font_Coin.plist resolve. The tests drive the loader at three
// levels: file to tree, text to tree, and text to description without building a node.
class UiLoaderTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::instance().setSearchPaths({std::string(WOOF_TEST_RESOURCES) + "/"});
    }
};

// Depth-first search by name.
Node* find(Node* root, const std::string& name) {
    // A null root gives null, and the walk checks a node before its children, so with duplicate
    // names the match nearest the front of the tree wins.
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* c : root->getChildren())
        if (Node* n = find(c, name)) return n;
    return nullptr;
}

// Null covers two cases, no node of that name and a node of another type. The search stops at the
// first match by name, so a later node with the same name and the right type is not considered.
template <class T>
T* findAs(Node* root, const std::string& name) {
    return dynamic_cast<T*>(find(root, name));
}

// The local box starts at (0, 0) and not at the anchor, because the node's own transform already
// accounts for the anchor. The node is dereferenced at once, so it must exist.
Rect worldBox(Node* n) {
    const Size& s = n->getContentSize();
    return n->getNodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

TEST_F(UiLoaderTest, SampleLayoutBuildsWhatItDescribes) {
    RefPtr<Node> root = LayoutLoader::createNodeWithFile("CCB/Sample.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    auto* play = findAs<Button>(root.get(), "@Button_Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTitleText(), "Play");
    EXPECT_EQ(play->getNormalFile().name, "Button_Blue.png");
    EXPECT_EQ(play->getContentSize(), Size(240, 104));  // the frame's own size
    EXPECT_TRUE(play->isTouchEnabled());

    auto* list = findAs<ListView>(root.get(), "@ListView");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), 6u);
    EXPECT_EQ(list->getItemsMargin(), 12);
    // Items count from 0, and the sample tags this one with its own index.
    EXPECT_EQ(list->getItem(2)->getTag(), 2);
    EXPECT_EQ(list->getItem(0)->getName(), "Panel_Item");
    // The search starts at row 1 and not at the root. From the root, a name shared by several rows
    // would give the first row that has it.
    auto* name = findAs<Text>(list->getItem(1), "Text_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Ball");
    EXPECT_GT(name->getContentSize().width, 0);

    auto* bar = findAs<LoadingBar>(root.get(), "@LoadingBar_Hunger");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 65);
    EXPECT_TRUE(bar->isScale9Enabled());
    auto* coins = findAs<TextAtlas>(root.get(), "@AtlasLabel_Coin");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "1250");
    // Four characters across 88 units make cells 22 wide, on one row 36 high.
    EXPECT_EQ(coins->getContentSize(), Size(88, 36));
    auto* percent = findAs<TextBMFont>(root.get(), "@BitmapFontLabel_Hunger");
    ASSERT_NE(percent, nullptr);
    EXPECT_GT(percent->getContentSize().width, 0);
    auto* icon = findAs<ImageView>(root.get(), "@Image_Coin");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->hasImage());
}

TEST_F(UiLoaderTest, SampleKeepsItsBarsAtTheEdgesOfATallScreen) {
    RefPtr<Node> root = LayoutLoader::createNodeWithFile("CCB/Sample.csb");
    ASSERT_TRUE(root);
    // Setting the size is the whole trigger: no layout call follows, so the resize itself has to
    // reapply the relative rules down the tree. The root grows by 1422 - 960 = 462 units in height
    // and keeps its width.
    root->setContentSize(Size(640, 1422));
    Rect top = worldBox(find(root.get(), "@Panel_Top"));
    // The panel's top edge meets the new height, which shows that it moved up with the screen and
    // did not stay at its place in the 960 layout.
    EXPECT_FLOAT_EQ(top.maxY(), 1422);
    EXPECT_FLOAT_EQ(top.size.width, 640);
    Rect play = worldBox(find(root.get(), "@Button_Play"));
    // The bottom edge stays 40 above the screen's bottom however tall the root is, and the middle
    // stays at half of 640.
    EXPECT_FLOAT_EQ(play.minY(), 40);
    EXPECT_FLOAT_EQ(play.midX(), 320);
    Rect list = worldBox(find(root.get(), "@ListView"));
    // Both ends of the list are held, so it stretches: from 208 up to 1422 - 252 = 1170, which
    // makes it 962 tall.
    EXPECT_FLOAT_EQ(list.maxY(), 1422 - 252);
    EXPECT_FLOAT_EQ(list.minY(), 208);
    // Wider, too: the close button follows the right edge.
    root->setContentSize(Size(900, 960));
    Rect close = worldBox(find(root.get(), "@Button_Close"));
    // The right edge should land at 876. The small tolerance allows for float rounding in the
    // transforms.
    EXPECT_NEAR(close.maxX(), 900 - 24, 0.01);
}

TEST_F(UiLoaderTest, SampleDrawsItsBackgroundAndButtons) {
    RefPtr<Node> root = LayoutLoader::createNodeWithFile("CCB/Sample.csb");
    ASSERT_TRUE(root);
    // The tree has to be in the running scene to be drawn, and capturePixels has to run before any
    // pixel is read.
    scene()->addChild(root.get());
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // Both background points sit 10 units from the left edge, one high and one low, and each has
    // its own colour. The last argument is the difference allowed.
    EXPECT_TRUE(colorNear(cap.pixelAtWorld(Vec2(10, 780)), Color4B(0xBF, 0xE6, 0xFF, 255), 4));
    EXPECT_TRUE(colorNear(cap.pixelAtWorld(Vec2(10, 150)), Color4B(0x9E, 0xD9, 0x8B, 255), 4));
    Color4B button = cap.pixelAtWorld(Vec2(260, 80));
    // Blue is compared with red instead of with a fixed colour, so shading in the button picture
    // does not matter. The point is 60 units left of the button's middle at x = 320.
    EXPECT_GT(button.b, button.r + 60);  // the blue play button
}

TEST_F(UiLoaderTest, SampleSurvivesALoadAndASave) {
    // Text -> descriptions -> text is stable.
    auto doc = parseLayoutDocument(FileUtils::instance().readTextOrEmpty("CCB/Sample.csb"));
    ASSERT_TRUE(doc);
    // The first written text is the reference, not the file's own text, because the file may be
    // spaced or ordered in another way than the writer's output.
    std::string written = writeLayoutDocument(*doc);
    auto again = parseLayoutDocument(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(writeLayoutDocument(*again), written);

    // Built tree -> description -> built tree -> description is stable too.
    RefPtr<Node> root = LayoutLoader::build(*doc);
    ASSERT_TRUE(root);
    // The copy keeps whatever the document holds besides its root, so the two texts compared below
    // can differ only through the described trees.
    LayoutDocument saved = *doc;
    saved.root = describeNode(root.get());
    std::string first = writeLayoutDocument(saved);
    RefPtr<Node> rebuilt = LayoutLoader::createNodeWithText(first);
    ASSERT_TRUE(rebuilt);
    saved.root = describeNode(rebuilt.get());
    // The reference here is the text described from the first built tree, not the one written from
    // the parsed file. Building and describing once more must add, drop or change nothing in it.
    EXPECT_EQ(writeLayoutDocument(saved), first);
    auto* play = findAs<Button>(rebuilt.get(), "@Button_Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTitleText(), "Play");
    EXPECT_EQ(findAs<ListView>(rebuilt.get(), "@ListView")->getItemCount(), 6u);
}

TEST_F(UiLoaderTest, SampleTakesTapsAndItsListScrolls) {
    RefPtr<Node> root = LayoutLoader::createNodeWithFile("CCB/Sample.csb");
    ASSERT_TRUE(root);
    scene()->addChild(root.get());
    auto* play = findAs<Button>(root.get(), "@Button_Play");
    std::vector<TouchEventType> types;
    play->addTouchEventListener([&](Widget*, TouchEventType t) { types.push_back(t); });
    // The button is 240 by 104, so (120, 50) from its lower left corner is close to its centre.
    // The comparison below also shows that a tap without movement reports no Moved.
    tap(worldBox(play).origin + Vec2(120, 50));
    EXPECT_EQ(types, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));

    auto* list = findAs<ListView>(root.get(), "@ListView");
    Rect box = worldBox(list);
    // The drag starts 60 above the list's bottom edge, inside the list, and goes 200 up in 8
    // steps.
    Vec2 start(box.midX(), box.minY() + 60);
    drag(start, start + Vec2(0, 200), 8);  // the finger pushes the list up
    // The percentage is read after two seconds, when movement that goes on after the release has
    // had time to settle.
    advanceSeconds(2);
    EXPECT_GT(list->getScrolledPercentVertical(), 10);
    // The upper bound checks that the list does not come to rest beyond its end.
    EXPECT_LE(list->getScrolledPercentVertical(), 100);
}

TEST_F(UiLoaderTest, LayoutTextRoundTripsEveryCommonProperty) {
    // The child is given both a written position and a layout rule, so the checks can tell which
    // one wins. The fields with no rule of their own must arrive on the node as written.
    const char* text = R"({"root": {"kind": "Panel", "name": "root", "size": [300, 200],
        "children": [{"kind": "ImageView", "name": "@Image_A", "tag": 9, "position": [10, 20],
                      "anchor": [0, 1], "size": [40, 50], "scale": [2, 3], "rotation": 30,
                      "visible": false, "z": 4, "opacity": 128, "color": "#102030",
                      "flipX": true, "touchEnabled": true, "swallowTouches": false,
                      "layout": {"left": 10, "top": 5, "percentWidth": 0.5}}]}})";
    RefPtr<Node> root = LayoutLoader::createNodeWithText(text);
    ASSERT_TRUE(root);
    auto* a = findAs<ImageView>(root.get(), "@Image_A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTag(), 9);
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(a->getScaleX(), 2);
    EXPECT_EQ(a->getScaleY(), 3);
    EXPECT_EQ(a->getRotation(), 30);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getLocalZOrder(), 4);
    EXPECT_EQ(a->getOpacity(), 128);
    // The colour text is read as two hex digits per channel, in the order red, green, blue.
    EXPECT_EQ(a->getColor(), Color3B(0x10, 0x20, 0x30));
    EXPECT_TRUE(a->isFlippedX());
    EXPECT_TRUE(a->isTouchEnabled());
    EXPECT_FALSE(a->isSwallowTouches());
    // The rule won over the written position: 10 from the left, 5 from the top,
    // half the parent's width (scale included).
    EXPECT_EQ(a->getContentSize(), Size(75, 50));
    // The anchor (0, 1) is the top left corner, so the position is that corner itself: 10 from the
    // left and 200 - 5 = 195 up. The written [10, 20] is gone.
    EXPECT_EQ(a->getPosition(), Vec2(10, 200 - 5));
    // The rule stays on the node after it has been applied, which a later resize of the parent
    // needs.
    EXPECT_TRUE(a->layoutRule().pinLeft && a->layoutRule().pinTop);
}

TEST_F(UiLoaderTest, MissingOrMalformedFilesGiveNoTree) {
    EXPECT_EQ(LayoutLoader::createNodeWithFile("CCB/NoSuchLayout.csb"), nullptr);
    EXPECT_TRUE(logContains("NoSuchLayout.csb"));
    // The cases go from text that is no JSON, through valid JSON of the wrong shape (an array on
    // top, a root or a child that is a number, no root at all), to a file cut off in the middle.
    const char* bad[] = {
        "",
        "not json at all",
        "[1, 2, 3]",
        "{\"root\": 5}",
        "{\"noroot\": {}}",
        "{\"root\": {\"kind\": \"Panel\", \"children\": 7}}",
        "{\"root\": {\"kind\": \"Panel\", \"children\": [3]}}",
        "{\"root\": {\"kind\": \"Panel\"",
    };
    // The text is added to the failure message, and EXPECT lets the loop go on, so one run names
    // each case that fails.
    for (const char* text : bad) EXPECT_EQ(LayoutLoader::createNodeWithText(text), nullptr) << text;
    // Nesting deeper than any screen needs is refused rather than followed.
    std::string deep;
    // The opening and closing loops must run equally often. The text is then well-formed JSON with
    // 200 nodes around an empty one, so the refusal comes from the depth and not from a syntax
    // error.
    for (int i = 0; i < 200; ++i) deep += "{\"kind\":\"Node\",\"children\":[";
    deep += "{}";
    for (int i = 0; i < 200; ++i) deep += "]}";
    EXPECT_EQ(LayoutLoader::createNodeWithText("{\"root\":" + deep + "}"), nullptr);
}

TEST_F(UiLoaderTest, WrongTypesAndUnknownKindsStillBuild) {
    // Each wrong value must fall back without costing the tree: a word for a size, a word for a
    // tag, one number where a scale pair belongs, and a number for a picture name.
    const char* text = R"({"root": {"kind": "Panel", "size": "big", "tag": "x", "scale": [1],
        "children": [{"kind": "Gizmo", "name": "g"}, {"kind": "Button", "normal": 5},
                     {"kind": "Sprite", "name": "s", "image": "Icon_Coin.png"}]}})";
    RefPtr<Node> root = LayoutLoader::createNodeWithText(text);
    ASSERT_TRUE(root);
    // A tag that is not a number leaves the node at -1.
    EXPECT_EQ(root->getTag(), -1);
    // An unknown kind still gives a node that can be found by name, and the log names the kind.
    // Its sibling after it is built as usual.
    EXPECT_NE(find(root.get(), "g"), nullptr);
    EXPECT_TRUE(logContains("Gizmo"));
    EXPECT_NE(findAs<Sprite>(root.get(), "s"), nullptr);
}

// Sizes and scales no real layout needs are clamped as the file is read, so a
// damaged file cannot make a node that buries the screen under gigabytes.
TEST_F(UiLoaderTest, AbsurdScalesAndSizesAreClamped) {
    // Parsing alone is enough here: the limits are applied to the description, before any node
    // could take the sizes.
    auto doc = parseLayoutDocument(R"({"root": {"kind": "Panel", "size": [1e6, 50],
        "scale": 40000, "children": [
          {"kind": "Panel", "name": "turned", "scale": [-90000, 0.5]},
          {"kind": "Panel", "name": "wide", "size": [10, 10], "layout": {"percentWidth": 500,
           "percentHeight": -3}},
          {"kind": "Panel", "name": "fair", "size": [1200, 2400], "scale": [2, -1.5]}]}})");
    ASSERT_TRUE(doc);
    // Each axis is limited by itself, so the 50 beside the oversized width is untouched.
    EXPECT_EQ(doc->root.size, Size(kMaxLayoutExtent, 50));
    // A single number for the scale sets both axes, and both are then limited.
    EXPECT_EQ(doc->root.scaleX, kMaxLayoutScale);
    EXPECT_EQ(doc->root.scaleY, kMaxLayoutScale);
    // The limit works on the magnitude and keeps the sign, so a mirrored node stays mirrored.
    EXPECT_EQ(doc->root.children[0].scaleX, -kMaxLayoutScale);
    EXPECT_EQ(doc->root.children[0].scaleY, 0.5f);
    EXPECT_EQ(doc->root.children[1].layout.percentWidth, kMaxLayoutPercentSize);
    // A negative share of the parent becomes 0, while scales may be negative.
    EXPECT_EQ(doc->root.children[1].layout.percentHeight, 0.0f);
    // What real layouts use stays as written.
    EXPECT_EQ(doc->root.children[2].size, Size(1200, 2400));
    EXPECT_EQ(doc->root.children[2].scaleX, 2.0f);
    EXPECT_EQ(doc->root.children[2].scaleY, -1.5f);
}

TEST_F(UiLoaderTest, AtlasLabelsTakeTheirCellsFromACharMapPropertyList) {
    RefPtr<Node> root = LayoutLoader::createNodeWithText(
        R"({"root": {"kind": "AtlasLabel", "text": "305", "charMap": "Fonts/Font_Coin.plist"}})");
    auto* atlas = dynamic_cast<TextAtlas*>(root.get());
    ASSERT_NE(atlas, nullptr);
    // The property list stands in for the picture: the label ends up with the png of the same
    // folder and base name.
    EXPECT_EQ(atlas->getCharMapFile(), "Fonts/Font_Coin.png");
    // The cell size is read from the same property list instead of being written here, so the
    // expected size follows the resource: three characters, three cells wide and one high.
    auto plist = parsePropertyList(FileUtils::instance().readTextOrEmpty("Fonts/Font_Coin.plist"));
    ASSERT_TRUE(plist);
    EXPECT_EQ(atlas->getContentSize(),
              Size(3.0f * plist->intFor("itemWidth"), float(plist->intFor("itemHeight"))));
    // Two zero sizes would pass the comparison above, so the width must also be positive.
    EXPECT_GT(atlas->getContentSize().width, 0);
}

TEST_F(UiLoaderTest, SkeletonKindMakesTheEngineSkeletonNode) {
    RefPtr<Node> root = LayoutLoader::createNodeWithText(
        R"({"root": {"kind": "Panel", "children": [{"kind": "Skeleton", "name": "s",
            "json": "Spine/Sample/sample.json", "atlas": "Spine/Sample/sample.atlas",
            "position": [100, 50]}]}})");
    ASSERT_TRUE(root);
    // No factory is registered in this test, so the node comes from the loader's built-in maker
    // for the kind.
    auto* s = findAs<SkeletonAnimation>(root.get(), "s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPosition(), Vec2(100, 50));
}

TEST_F(UiLoaderTest, RegisteredFactoriesMakeOtherKinds) {
    int made = 0;
    // The maker captures a local by reference, so it must be unregistered before this test
    // returns.
    LayoutLoader::registerNodeFactory("Skeleton", [&](const WidgetDesc& d) -> Node* {
        ++made;
        // Fields that belong to the kind reach the maker through props, under the names used in
        // the text.
        EXPECT_EQ(d.props["json"].asString(), "Spine/Dog/dog.json");
        Node* n = Node::create();
        return n;
    });
    RefPtr<Node> root = LayoutLoader::createNodeWithText(
        R"({"root": {"kind": "Panel", "children": [{"kind": "Skeleton", "name": "dog",
            "json": "Spine/Dog/dog.json", "atlas": "Spine/Dog/dog.atlas", "position": [5, 6]}]}})");
    // This comes before the first ASSERT, which leaves the test on failure. The registration
    // belongs to no loader object and would otherwise still be there for the next test.
    LayoutLoader::unregisterNodeFactory("Skeleton");
    ASSERT_TRUE(root);
    EXPECT_EQ(made, 1);
    Node* dog = find(root.get(), "dog");
    ASSERT_NE(dog, nullptr);
    // The maker set neither a name nor a position, so finding the node as "dog" at (5, 6) shows
    // that the loader applies the common fields to what a maker returns.
    EXPECT_EQ(dog->getPosition(), Vec2(5, 6));
}

TEST_F(UiLoaderTest, ARegisteredFactoryReplacesABuiltInKindUntilItIsRemoved) {
    const char* text =
        R"({"root": {"kind": "Panel", "children": [{"kind": "Button", "name": "b"}]}})";
    LayoutLoader::registerNodeFactory("Button", [](const WidgetDesc&) -> Node* {
        Node* n = Node::create();
        n->setTag(77);
        return n;
    });
    // The same text is built twice, with the registration removed in between, so the maker is the
    // one thing that differs between the trees.
    RefPtr<Node> replaced = LayoutLoader::createNodeWithText(text);
    LayoutLoader::unregisterNodeFactory("Button");
    RefPtr<Node> builtIn = LayoutLoader::createNodeWithText(text);
    ASSERT_TRUE(replaced && builtIn);
    ASSERT_NE(find(replaced.get(), "b"), nullptr);
    // The node exists by name but is no Button, so it must be the plain node from the maker.
    EXPECT_EQ(findAs<Button>(replaced.get(), "b"), nullptr) << "the registered maker made it";
    EXPECT_NE(findAs<Button>(builtIn.get(), "b"), nullptr) << "the engine's builder is back";
}

}  // namespace
