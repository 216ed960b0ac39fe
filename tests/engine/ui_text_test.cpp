// Text: TrueType labels (size, wrapping, outline, missing fonts), bitmap-font
// parsing and labels, and char-map labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "OffscreenCapture.h"
#include "engine/base/FileUtils.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextRasterizer.h"
#include "support/ScratchFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Shares the resource search path among the font tests. They check a font in three steps: the
// parsed or decoded data, the size and quad count of a label, and for one label the drawn pixels.
class UiTextTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::instance().setSearchPaths({std::string(WOOF_TEST_RESOURCES) + "/"});
    }
};

// A three-glyph font whose numbers the size checks below rely on: A advances 22, B advances 20,
// the pair A then B closes up by 3, and a line is 40 high.
const char* kFont =
    "info face=\"Test Font\" size=32 bold=1\n"
    "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\n"
    "char id=66 x=20 y=0 width=18 height=30 xoffset=0 yoffset=2 xadvance=20 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-3\n";

TEST_F(UiTextTest, BMFontParsesEveryLineKind) {
    auto font = parseBMFont(kFont);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Test Font");
    EXPECT_EQ(font->size, 32);
    EXPECT_EQ(font->lineHeight, 40);
    EXPECT_EQ(font->base, 30);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], "test.png");
    ASSERT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(font->glyph('A')->xoffset, 1);
    EXPECT_EQ(font->glyph('B')->xadvance, 20);
    // A character the font does not list gives null, so a caller has to check before reading the
    // glyph.
    EXPECT_EQ(font->glyph('C'), nullptr);
    EXPECT_EQ(font->kerning('A', 'B'), -3);
    // Kerning depends on the order of the pair. The file lists A before B, and a pair that is not
    // listed gives 0.
    EXPECT_EQ(font->kerning('B', 'A'), 0);
}

TEST_F(UiTextTest, BMFontRejectsTextWithoutTheEssentials) {
    // Each of the later entries lacks one essential thing. The last has a common line, a page and
    // a glyph, but a line height of 0 is refused as well.
    const char* bad[] = {
        "",
        "garbage\n\x01\x02",
        "info face=x\npage id=0 file=\"a.png\"\nchar id=65 width=3\n",   // no common
        "common lineHeight=10\nchar id=65 width=3\n",                    // no page
        "common lineHeight=10\npage id=0 file=\"a.png\"\n",              // no glyph
        "common lineHeight=10\npage id=3 file=\"a.png\"\nchar id=65\n",  // page 0 missing
        "common lineHeight=0\npage id=0 file=\"a.png\"\nchar id=65\n",
    };
    for (const char* text : bad) EXPECT_FALSE(parseBMFont(text)) << text;
}

TEST_F(UiTextTest, Utf8DecodingMarksBrokenBytes) {
    // The two bytes carry 3 and 0x29, and 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9"), (std::vector<uint32_t>{'A', 0xE9}));
    EXPECT_EQ(decodeUtf8("\xE4\xBD\xA0"), (std::vector<uint32_t>{0x4F60}));
    // A lead byte with nothing after it gives one replacement character, U+FFFD, and reading stops
    // at the end of the text.
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
    // The literal is split because a hex escape takes as many hex digits as follow, and the letter
    // a would be read as part of it. Decoding resumes right after the bad byte.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "a"),
              (std::vector<uint32_t>{0xFFFD, 'a'}));
}

TEST_F(UiTextTest, BitmapLabelLaysOutGlyphsWithKerning) {
    ScratchFolder scratch("ui_text");
    fs::path dir = scratch.path();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the label reads it.
    std::ofstream(dir / "test.fnt") << kFont;
    // The picture has the 64 by 64 size that the font's common line states, with four bytes a
    // pixel.
    std::vector<uint8_t> white(64 * 64 * 4, 255);
    ASSERT_TRUE(writeTestImage((dir / "test.png").string(), 64, 64, white.data()));
    Label* label = Label::createWithBMFont((dir / "test.fnt").string(), "AB");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->hasFont());
    // A advances 22, the kerning takes 3 away and B adds 20, which makes 39.
    EXPECT_EQ(label->getContentSize(), Size(22 - 3 + 20, 40));
    EXPECT_EQ(label->quadCount(), 2u);
    label->setString("AB\nA");
    // The width is that of the widest line, 39 against 22 for the lone A, and two lines of 40 make
    // 80.
    EXPECT_EQ(label->getContentSize(), Size(39, 80));
    TextBMFont* widget = TextBMFont::create("BA", (dir / "test.fnt").string());
    // B then A has no kerning, so the advances simply add up: 20 + 22 = 42.
    EXPECT_EQ(widget->getContentSize(), Size(42, 40));
    fs::remove_all(dir);
}

TEST_F(UiTextTest, MissingFontsGiveEmptyLabelsAndALogLine) {
    Label* bm = Label::createWithBMFont("Fonts/NoSuchFont.fnt", "123");
    // A missing font still gives a label object. Callers learn of the failure from hasFont, the
    // zero size or the log, not from a null pointer.
    ASSERT_NE(bm, nullptr);
    EXPECT_FALSE(bm->hasFont());
    EXPECT_EQ(bm->getContentSize(), Size());
    EXPECT_TRUE(logContains("NoSuchFont.fnt"));
    Label* ttf = Label::createWithTTF("Hello", "Fonts/NoSuchFont.ttf", 30);
    ASSERT_NE(ttf, nullptr);
    EXPECT_FALSE(ttf->hasFont());
    EXPECT_EQ(ttf->getContentSize(), Size());
    TextAtlas* atlas = TextAtlas::create("42", "Fonts/NoSuchMap.png", 22, 36, "0");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getContentSize(), Size());
}

TEST_F(UiTextTest, TrueTypeTextGrowsWithTextSizeAndOutline) {
    // The labels below pass an empty font name and so depend on a default font being found.
    ASSERT_FALSE(defaultFontFile().empty());
    Label* a = Label::createWithTTF("Woof", "", 30);
    Label* b = Label::createWithTTF("Woof woof", "", 30);
    Label* big = Label::createWithTTF("Woof", "", 60);
    Label* outlined = Label::createWithTTF("Woof", "", 30);
    outlined->enableOutline(Color4B(91, 58, 41, 255), 3);
    ASSERT_TRUE(a->hasFont());
    EXPECT_GT(a->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().width, a->getContentSize().width);
    // The text size doubles, but the check asks for 1.5 times the height, as font metrics and
    // rounding need not double exactly.
    EXPECT_GT(big->getContentSize().height, a->getContentSize().height * 1.5f);
    // An outline of 3 widens the text on both sides, so by 6.
    EXPECT_EQ(outlined->getContentSize().width, a->getContentSize().width + 6);
    EXPECT_EQ(Label::createWithTTF("", "", 30)->getContentSize(), Size());
    // A font file from the resources, or a fontconfig pattern, works as a font name too.
    if (FileUtils::instance().isFileExist("Fonts/GameFont.ttf")) {
        EXPECT_TRUE(Label::createWithTTF("Woof", "Fonts/GameFont.ttf", 30)->hasFont());
    }
    EXPECT_TRUE(Label::createWithTTF("Woof", "DejaVu Sans:bold", 30)->hasFont());
}

TEST_F(UiTextTest, WrappingToAWidthAddsLinesAndKeepsTheWidth) {
    Label* one = Label::createWithTTF("the dog is hungry", "", 30);
    // A height of 0 leaves the height free to grow with the lines, while the width is fixed at
    // 120.
    Label* wrapped = Label::createWithTTF("the dog is hungry", "", 30, Size(120, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 120);
    // Two and a half times the height of one line takes more than two lines.
    EXPECT_GE(wrapped->getContentSize().height, one->getContentSize().height * 2.5f);
    Text* text = Text::create("the dog is hungry", "", 30);
    text->setTextAreaSize(Size(150, 200));
    text->setTextHorizontalAlignment(TextHAlign::Center);
    // With both sides given, the size is the area itself and not the extent of the text.
    EXPECT_EQ(text->getContentSize(), Size(150, 200));
}

TEST_F(UiTextTest, TextDrawsInItsColourCentredInItsBox) {
    Label* label = Label::createWithTTF("IIII", "", 80, Size(400, 200), TextHAlign::Center,
                                        TextVAlign::Center);
    label->setTextColor(Color4B(255, 0, 0, 255));
    // The box covers 120 to 520 across and 380 to 580 up, so its middle row is at y = 480.
    label->setPosition(Vec2(120, 380));
    scene()->addChild(label);
    OffscreenCapture& cap = enableCapture(640, 960);
    cap.capturePixels();
    // Nothing in the box's corners; red somewhere along its middle row.
    EXPECT_EQ(cap.pixelAtWorld(Vec2(125, 385)).r, 0);
    bool red = false;
    // The row is scanned because the exact place of the strokes depends on the font. One clearly
    // red pixel is enough, as samples between the letters miss them.
    for (int x = 120; x < 520; x += 2) {
        Color4B c = cap.pixelAtWorld(Vec2(float(x), 480));
        red = red || (c.r > 200 && c.g < 60);
    }
    EXPECT_TRUE(red);
}

TEST_F(UiTextTest, CharMapLabelUsesFixedCells) {
    ScratchFolder scratch("ui_charmap");
    fs::path dir = scratch.path();
    // A strip of 100 by 20 holds ten cells of 10 by 20, which from '0' on are the digits 0 to 9.
    std::vector<uint8_t> px(100 * 20 * 4, 255);
    ASSERT_TRUE(writeTestImage((dir / "digits.png").string(), 100, 20, px.data()));
    Label* label = Label::createWithCharMap((dir / "digits.png").string(), 10, 20, '0');
    ASSERT_TRUE(label->hasFont());
    label->setString("2026");
    EXPECT_EQ(label->getContentSize(), Size(40, 20));
    EXPECT_EQ(label->quadCount(), 4u);
    label->setString("1:0");  // ':' is past the cells: a gap, no quad
    EXPECT_EQ(label->quadCount(), 2u);
    // The gap still advances by a cell: three characters of 10 make 30, though two are drawn.
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    fs::remove_all(dir);
}

}  // namespace
