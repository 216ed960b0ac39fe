// The char-map fonts hold one row of consecutive characters: every text a layout or
// the home screens put in a char-map label must lie in its font's row, or the label
// draws nothing for it.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "game/frame/PZCountText.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = WOOF_TEST_RESOURCES;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int plistInteger(const std::string& plist, const std::string& key) {
    std::smatch m;
    std::regex pattern("<key>" + key + "</key>\\s*<integer>(-?\\d+)</integer>");
    return std::regex_search(plist, m, pattern) ? std::stoi(m[1]) : -1;
}

struct CharRow {
    int first = -1;
    int count = 0;
    bool holds(const std::string& text) const {
        for (unsigned char c : text)
            if (c < first || c >= first + count) return false;
        return true;
    }
};

// The first character and the number of cells of a char map: a property list
// ("Fonts/NAME.plist"), or a picture with the cell width and first character given
// by the label itself.
CharRow rowOf(const std::string& charMap, const Json::Value& label = Json::Value()) {
    CharRow row;
    int width = 0;
    if (fs::path(charMap).extension() == ".plist") {
        std::string plist = readFile(kResources / charMap);
        width = plistInteger(plist, "itemWidth");
        row.first = plistInteger(plist, "firstChar");
    } else {
        width = label["itemWidth"].asInt();
        std::string start = label["startChar"].asString();
        row.first = start.empty() ? -1 : static_cast<unsigned char>(start[0]);
    }
    fs::path png = kResources / charMap;
    png.replace_extension(".png");
    std::string bytes = readFile(png);
    if (width <= 0 || bytes.size() < 24) return row;
    // The PNG's width is the big-endian word at byte 16.
    unsigned w = 0;
    for (int i = 16; i < 20; ++i) w = (w << 8) | static_cast<unsigned char>(bytes[size_t(i)]);
    row.count = static_cast<int>(w) / width;
    return row;
}

void forEachWidget(const Json::Value& node, const std::function<void(const Json::Value&)>& f) {
    if (!node.isObject()) return;
    f(node);
    for (const Json::Value& child : node["children"]) forEachWidget(child, f);
}

}  // namespace

TEST(CharMapUse, EveryCharMapLabelInTheLayoutsShowsOnlyCharactersOfItsFont) {
    int labels = 0;
    for (const auto& entry : fs::directory_iterator(kResources / "CCB")) {
        if (entry.path().extension() != ".csb") continue;
        Json::Value doc;
        std::istringstream in(readFile(entry.path()));
        Json::CharReaderBuilder builder;
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(builder, in, &doc, &errors)) << entry.path();
        forEachWidget(doc["root"], [&](const Json::Value& widget) {
            if (!widget["charMap"].isString()) return;
            ++labels;
            std::string text = widget["text"].asString();
            CharRow row = rowOf(widget["charMap"].asString(), widget);
            EXPECT_TRUE(row.holds(text))
                << entry.path().filename() << " " << widget["name"].asString() << " \"" << text
                << "\" with " << widget["charMap"].asString();
        });
    }
    EXPECT_GT(labels, 0);
}

TEST(CharMapUse, RewardAndTipCountsFitTheGreenCountFont) {
    CharRow row = rowOf("Fonts/Font_AddValue.plist");
    ASSERT_GT(row.count, 0);
    for (int count : {2, 17, 1000})
        EXPECT_TRUE(row.holds(PZCountText::ForCharMap(count))) << PZCountText::ForCharMap(count);
}
