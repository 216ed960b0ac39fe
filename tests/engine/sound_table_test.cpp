// Every sound the game can ask for by name is in the build: each row of the sound
// tables (the home table "Conf/Sound_Sound.json" and any minigame table
// "SmallGame/.../*_Sound.json") names a file AndroidFile + MusicFile + ".ogg" that
// exists, is a real Ogg Vorbis stream, and has a sensible length: music long
// enough to loop, effects short.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kResources = WOOF_TEST_RESOURCES;

struct SoundRow {
    std::string table;
    std::string name;
    std::string file;  // relative to the resources folder
    bool music = false;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rows of one sound table; a parse failure is reported and yields no rows.
std::vector<SoundRow> readTable(const std::string& relPath) {
    std::vector<SoundRow> rows;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::string text = readFile(kResources + "/" + relPath);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isArray()) {
        ADD_FAILURE() << relPath << " is not a JSON array of rows: " << errors;
        return rows;
    }
    for (const Json::Value& row : root) {
        SoundRow r;
        r.table = relPath;
        r.name = row.get("SoundName", "").asString();
        r.file =
            row.get("AndroidFile", "").asString() + row.get("MusicFile", "").asString() + ".ogg";
        r.music = row.get("IsMusic", 0).asInt() != 0;
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::string> soundTables() {
    std::vector<std::string> tables = {"Conf/Sound_Sound.json"};
    std::error_code ec;
    const fs::path smallGame = fs::path(kResources) / "SmallGame";
    if (fs::is_directory(smallGame, ec)) {
        for (const auto& e : fs::recursive_directory_iterator(smallGame, ec)) {
            const std::string file = e.path().filename().string();
            if (file.size() > 11 && file.compare(file.size() - 11, 11, "_Sound.json") == 0)
                tables.push_back(fs::relative(e.path(), kResources).generic_string());
        }
    }
    return tables;
}

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// Seconds of audio in an Ogg Vorbis file: the last page's granule position (the
// sample count) over the rate in the identification header. -1 when malformed.
double oggVorbisSeconds(const std::string& bytes) {
    if (bytes.compare(0, 4, "OggS") != 0) return -1;
    const size_t ident = bytes.find("\x01vorbis");
    if (ident == std::string::npos || ident + 16 > bytes.size()) return -1;
    const uint32_t rate = le32(bytes, ident + 12);
    const size_t last = bytes.rfind("OggS");
    if (rate == 0 || last + 14 > bytes.size()) return -1;
    const uint64_t granule = uint64_t(le32(bytes, last + 6)) | uint64_t(le32(bytes, last + 10))
                                                                   << 32;
    return double(granule) / rate;
}

TEST(SoundTable, EveryRowHasAnOggVorbisFileOfSensibleLength) {
    size_t checked = 0;
    for (const std::string& table : soundTables()) {
        std::set<std::string> names;
        for (const SoundRow& row : readTable(table)) {
            SCOPED_TRACE(row.table + ": \"" + row.name + "\" -> " + row.file);
            EXPECT_FALSE(row.name.empty());
            EXPECT_TRUE(names.insert(row.name).second) << "the name is listed twice";
            ++checked;
            const std::string bytes = readFile(kResources + "/" + row.file);
            if (bytes.empty()) {
                ADD_FAILURE() << "missing or empty file";
                continue;
            }
            const double seconds = oggVorbisSeconds(bytes);
            if (seconds < 0) {
                ADD_FAILURE() << "not an Ogg Vorbis stream";
                continue;
            }
            if (row.music) {
                // Background music loops; a very short loop repeats tiresomely, and the
                // game's look asks for a minute or more in two sections. Three minutes
                // is past any loop the game means to ship.
                EXPECT_GE(seconds, 8.0);
                EXPECT_LE(seconds, 180.0);
            } else {
                EXPECT_GT(seconds, 0.05);
                EXPECT_LT(seconds, 4.0);
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no sound table rows found";
}

// The music loops that last a minute or more, in two sections or more, so that
// long play does not tire.
const std::set<std::string> kMinuteLongMusic = {"Game_DaYaZi_Background",
                                                "Game_Hall",
                                                "Game_Reward_Background",
                                                "Music_Game",
                                                "Music_Game1",
                                                "Music_Game2",
                                                "Music_Game3",
                                                "Music_Hall",
                                                "Music_Start"};

TEST(SoundTable, MusicLoopsLastAMinute) {
    std::set<std::string> found;
    for (const std::string& table : soundTables()) {
        for (const SoundRow& row : readTable(table)) {
            if (!kMinuteLongMusic.count(row.name)) continue;
            SCOPED_TRACE(row.table + ": \"" + row.name + "\" -> " + row.file);
            EXPECT_TRUE(row.music) << "a music loop is marked IsMusic 1";
            found.insert(row.name);
            EXPECT_GE(oggVorbisSeconds(readFile(kResources + "/" + row.file)), 60.0);
        }
    }
    for (const std::string& name : kMinuteLongMusic)
        EXPECT_TRUE(found.count(name)) << "\"" << name << "\" is in no sound table";
}

TEST(SoundTable, NamesWithSpacesPlayFilesWithout) {
    // "Hospital_Band Aid" is asked for with its space; the file name has none.
    for (const SoundRow& row : readTable("Conf/Sound_Sound.json")) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.file.find(' '), std::string::npos);
    }
}

}  // namespace
