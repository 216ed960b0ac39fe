// Checks the files the content pipeline writes into build/Resources: sheets
// whose frames lie on their page, well-formed bitmap fonts and char maps, and
// Ogg Vorbis sounds.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the pipeline's finished output back from disk and checks each kind of asset against its
// own format. Sheets, .fnt fonts and sounds are found by listing a folder, and an empty listing
// fails the test, so absent output cannot pass as correct. Plists go through pugixml and
// dictValue, .fnt lines through fntFields, and picture sizes come from the PNG header alone. The
// helpers report trouble as a zero size, an empty node or an empty list, which the tests then
// assert on. The tests share only this root path and can run in any order.
const std::string kResources = WOOF_TEST_RESOURCES;

struct PngSize {
    int width = 0, height = 0;
};

// Width and height from a PNG header; zero when the file is no PNG.
PngSize readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the first chunk's 4-byte length and 4-byte type, then
    // width and height at 4 bytes each.
    unsigned char h[24] = {};
    // A file shorter than the header sets the stream's fail state, so it ends up as size zero too.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return {};
    // PNG integers are big-endian: bytes 00 00 02 00 give 2 << 8 = 512.
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return {be(16), be(20)};
}

// "{{x,y},{w,h}}" or "{w,h}" -> the numbers in order.
std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> out;
    std::string cleaned;
    // Turning the punctuation into spaces lets stream extraction do the parsing: "{{2,3},{10,20}}"
    // yields 2, 3, 10, 20. Extraction stops at the first thing that is no number, so callers check
    // the count before indexing.
    for (char c : text) cleaned += (c == '{' || c == '}' || c == ',') ? ' ' : c;
    std::istringstream ss(cleaned);
    double v;
    while (ss >> v) out.push_back(v);
    return out;
}

// The value node following <key>name</key> inside a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // A plist dict is a flat run of key and value siblings, so the value is whatever element
    // follows the matching key. With duplicate keys the first one wins.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == name) return key.next_sibling();
    // An empty pugixml node tests false and reads as empty text, so lookups can be chained and a
    // missing key surfaces at the caller's check.
    return {};
}

// Looks at direct entries only, and ext includes the dot. With the error_code overload a missing
// folder gives an empty list instead of an exception, which is why callers assert that the list is
// not empty.
std::vector<std::string> filesWithExtension(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ext) out.push_back(e.path().string());
    return out;
}

TEST(PipelineSheets, EveryFrameLiesOnItsPage) {
    std::vector<std::string> sheets = filesWithExtension(kResources + "/Images", ".plist");
    ASSERT_FALSE(sheets.empty());
    for (const std::string& plistPath : sheets) {
        SCOPED_TRACE(plistPath);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(plistPath.c_str()));
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node frames = dictValue(root, "frames");
        pugi::xml_node metadata = dictValue(root, "metadata");
        ASSERT_TRUE(frames && metadata);
        EXPECT_EQ(std::string(dictValue(metadata, "format").text().get()), "2");
        std::string texture = dictValue(metadata, "textureFileName").text().get();
        // The texture name is resolved against the plist's own folder.
        PngSize png = readPngSize((fs::path(plistPath).parent_path() / texture).string());
        ASSERT_GT(png.width, 0) << texture;
        std::vector<double> size = numbersIn(dictValue(metadata, "size").text().get());
        ASSERT_EQ(size.size(), 2u);
        EXPECT_EQ(size[0], png.width);
        EXPECT_EQ(size[1], png.height);

        int count = 0;
        // Stepping from key to key skips the frame dicts in between; each dict is then fetched as
        // the sibling after its key.
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
            ++count;
            std::string name = key.text().get();
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::path(name).extension(), ".png");
            pugi::xml_node frame = key.next_sibling("dict");
            std::vector<double> rect = numbersIn(dictValue(frame, "frame").text().get());
            std::vector<double> colour =
                numbersIn(dictValue(frame, "sourceColorRect").text().get());
            std::vector<double> source = numbersIn(dictValue(frame, "sourceSize").text().get());
            std::vector<double> offset = numbersIn(dictValue(frame, "offset").text().get());
            // These four must be ASSERTs: the lines below index the vectors, and a missing or
            // malformed field gives a shorter one.
            ASSERT_EQ(rect.size(), 4u);
            ASSERT_EQ(colour.size(), 4u);
            ASSERT_EQ(source.size(), 2u);
            ASSERT_EQ(offset.size(), 2u);
            // A plist boolean is the element itself, <true/> or <false/>, so the name is compared
            // and not the text. A missing entry has an empty name and fails.
            EXPECT_STREQ(dictValue(frame, "rotated").name(), "false");
            EXPECT_GE(rect[0], 0);
            EXPECT_GE(rect[1], 0);
            EXPECT_GT(rect[2], 0);
            EXPECT_GT(rect[3], 0);
            // Right and bottom edges are exclusive: a frame at x 20, 12 wide, just fits a page 32
            // wide.
            EXPECT_LE(rect[0] + rect[2], png.width);
            EXPECT_LE(rect[1] + rect[3], png.height);
            // The trimmed pixels sit inside the source picture, and the offset
            // is from the source centre to their centre (y up).
            EXPECT_EQ(colour[2], rect[2]);
            EXPECT_EQ(colour[3], rect[3]);
            EXPECT_LE(colour[0] + colour[2], source[0]);
            EXPECT_LE(colour[1] + colour[3], source[1]);
            // For a source 40 wide with 20 pixels kept from x 5, the centre moves from 20 to 15,
            // so the offset is 5 + 10 - 20 = -5.
            EXPECT_DOUBLE_EQ(offset[0], colour[0] + colour[2] / 2 - source[0] / 2);
            // The operands are swapped because sourceColorRect counts y downwards: with a source
            // 30 high and 10 rows kept from y 4, 15 - 9 = 6, above the centre.
            EXPECT_DOUBLE_EQ(offset[1], source[1] / 2 - (colour[1] + colour[3] / 2));
        }
        // Without this, a sheet with an empty frames dict would pass, since the loop body would
        // never run.
        EXPECT_GT(count, 0);
    }
}

TEST(PipelineSheets, CommonUiHoldsTheStatusBarFrames) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kResources + "/Images/CommonUI.plist").c_str()));
    pugi::xml_node frames = dictValue(doc.child("plist").child("dict"), "frames");
    for (const char* name :
         {"shiwai_jindutiao_jie.png", "shiwai_jindutiao_weisheng.png",
          "shiwai_jindutiao_xinqing.png", "shiwai_jindutiao_jiankang.png",
          "shiwai_jindutiao_tili.png", "ui_tubiao_home.png", "ui_tubiao_Back.png",
          "Button_Close.png", "Icon_Coin.png", "Icon_Gem.png"})
        EXPECT_TRUE(dictValue(frames, name)) << name;
}

// Parses "key=value key="quoted value"" into a map.
std::map<std::string, std::string> fntFields(const std::string& line) {
    std::map<std::string, std::string> out;
    // Starts after the tag, so "char id=48 x=2" gives id and x but not "char". A line with no
    // space gives an empty map.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        // Also the normal way out when only trailing spaces are left.
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        // Quoted values may contain spaces, so they end at the closing quote; an unterminated one
        // is dropped along with the rest of the line.
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string::npos) break;
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq);
            value =
                line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        // After the last unquoted value this is npos, which ends the loop.
        i = end;
    }
    return out;
}

TEST(PipelineFonts, BitmapFontsAreWellFormed) {
    std::vector<std::string> fonts = filesWithExtension(kResources + "/Fonts", ".fnt");
    ASSERT_FALSE(fonts.empty());
    for (const std::string& path : fonts) {
        SCOPED_TRACE(path);
        std::ifstream in(path);
        std::string line;
        std::map<std::string, std::string> common, page;
        // Starting at -1 makes a font without a chars line fail the comparison with seen, even if
        // it has no glyphs.
        int declared = -1, seen = 0;
        bool info = false, hasZero = false;
        while (std::getline(in, line)) {
            std::string tag = line.substr(0, line.find(' '));
            auto f = fntFields(line);
            if (tag == "info") info = true;
            if (tag == "common") common = f;
            if (tag == "page") page = f;
            // std::stoi throws on an empty string, so a missing number here or below fails the
            // test and is never read as zero.
            if (tag == "chars") declared = std::stoi(f["count"]);
            if (tag != "char") continue;
            ++seen;
            // The bounds checks below read the page size and line height from common, so its line
            // has to come before the first char.
            ASSERT_FALSE(common.empty()) << "char before common";
            int x = std::stoi(f["x"]), y = std::stoi(f["y"]);
            int w = std::stoi(f["width"]), h = std::stoi(f["height"]);
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + w, std::stoi(common["scaleW"]));
            EXPECT_LE(y + h, std::stoi(common["scaleH"]));
            EXPECT_LE(std::stoi(f["yoffset"]) + h, std::stoi(common["lineHeight"]));
            EXPECT_GT(std::stoi(f["xadvance"]), 0);
            // The id is the character code, and 48 is '0'.
            if (f["id"] == "48") hasZero = true;
        }
        EXPECT_TRUE(info);
        EXPECT_EQ(declared, seen);
        EXPECT_TRUE(hasZero);
        ASSERT_FALSE(page["file"].empty());
        PngSize png = readPngSize((fs::path(path).parent_path() / page["file"]).string());
        // An unreadable picture has size zero and so gives "0", which does not match a real
        // scaleW.
        EXPECT_EQ(std::to_string(png.width), common["scaleW"]);
        EXPECT_EQ(std::to_string(png.height), common["scaleH"]);
    }
}

TEST(PipelineFonts, CharMapsHaveWholeCells) {
    for (const char* name : {"Font_Coin", "Font_BigCoin", "Font_AddValue", "Font_Time"}) {
        SCOPED_TRACE(name);
        std::string base = kResources + "/Fonts/" + name;
        PngSize png = readPngSize(base + ".png");
        ASSERT_GT(png.width, 0);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((base + ".plist").c_str()));
        pugi::xml_node dict = doc.child("plist").child("dict");
        int w = dictValue(dict, "itemWidth").text().as_int();
        int h = dictValue(dict, "itemHeight").text().as_int();
        int first = dictValue(dict, "firstChar").text().as_int();
        // as_int gives 0 for a missing entry; stopping here keeps the modulo and division below
        // from dividing by zero.
        ASSERT_GT(w, 0);
        // The cells form a single row, so the picture is exactly one cell high.
        EXPECT_EQ(png.height, h);
        EXPECT_EQ(png.width % w, 0);
        EXPECT_LE(first, '0');
        // With first '0' (48) and a picture 240 wide in cells of 24, the last cell is 48 + 10 - 1
        // = 57, which is '9'.
        EXPECT_GE(first + png.width / w - 1, '9');  // every digit has a cell
    }
}

TEST(PipelineSounds, SoundsAreOggVorbis) {
    std::vector<std::string> sounds = filesWithExtension(kResources + "/Sound", ".ogg");
    ASSERT_FALSE(sounds.empty());
    for (const std::string& path : sounds) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        // The buffer starts zeroed, so a file shorter than 64 bytes leaves zeros that match
        // neither marker.
        std::string head(64, '\0');
        in.read(head.data(), 64);
        EXPECT_EQ(head.substr(0, 4), "OggS");
        // The Vorbis identification header is the first packet of the stream, so its "vorbis" mark
        // falls within these first bytes, right after the Ogg page header.
        EXPECT_NE(head.find("vorbis"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(kResources + "/Sound/Base_Button.ogg"));
    EXPECT_TRUE(fs::exists(kResources + "/Sound/Music_Hall.ogg"));
}

}  // namespace
