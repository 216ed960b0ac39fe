// The content check: everything the game's code names must exist in the built
// Resources tree. It reads the game's sources and, file by file, checks the
// layouts it loads and the "@" widgets it binds, the skeletons it builds and the
// animations it plays on them, the sheets, images and tables it opens, the
// sprite frames it names, and the sounds it plays. Screens add nothing here: a
// new name in the code is checked the moment it is written.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = WOOF_TEST_RESOURCES;
const fs::path kSources = fs::path(WOOF_SOURCE_DIR) / "game";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// with no error of its own.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source without comments, so commented-out names are not checked.
std::string stripComments(const std::string& source) {
    // Copies the source character by character and leaves the comments out. String literals are
    // copied in one go, so a // inside one does not start a comment.
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '"') {  // keep string literals whole
            // An escape is passed over as two characters, so the quote in \" does not end the
            // literal. After the loop j is on the closing quote; append stops at the end of the
            // source if there is none.
            size_t j = i + 1;
            while (j < source.size() && source[j] != '"') j += source[j] == '\\' ? 2 : 1;
            out.append(source, i, j - i + 1);
            i = j;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
            // The scan has stopped on the line end and the loop steps past it, so it is put back
            // here; otherwise two lines would run together.
            out += '\n';
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            size_t end = source.find("*/", i + 2);
            // end is on the '*', so end + 1 is the '/' and the loop goes on behind it. A comment
            // never closed takes the rest of the source.
            i = end == std::string::npos ? source.size() : end + 1;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> literals(const std::string& code) {
    // A quote, then characters other than quote, backslash and line end, or a backslash with the
    // character after it, then a quote. The first group is the text between the quotes, with
    // escapes left as written, so \n in the source stays two characters.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), literal);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

bool exists(const std::string& relative) {
    return fs::is_regular_file(kResources / relative);
}
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool startsWith(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}

// Every "name" value in a layout document.
void collectNames(const Json::Value& node, std::set<std::string>& names) {
    // Goes down through each member of an object, not just its children, so a name counts wherever
    // it is nested. The set folds repeats together.
    if (node.isObject()) {
        if (node.isMember("name") && node["name"].isString()) names.insert(node["name"].asString());
        for (const auto& key : node.getMemberNames()) collectNames(node[key], names);
    } else if (node.isArray()) {
        for (const auto& item : node) collectNames(item, names);
    }
}

Json::Value parseJson(const fs::path& path) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(readFile(path));
    // A missing or malformed file becomes a null value; iterating over it or collecting names from
    // it yields nothing, so the lookups in the tests fail rather than the reading.
    if (!Json::parseFromStream(builder, in, &root, &errors)) return Json::Value();
    return root;
}

struct Catalogue {
    std::set<std::string> frames;                              // sprite-frame names of every sheet
    std::set<std::string> soundNames;                          // keys of the sound table
    std::map<std::string, std::string> soundFiles;             // key -> file
    std::map<std::string, std::set<std::string>> layoutNames;  // layout -> widget names
    std::set<std::string> allLayoutNames;

    Catalogue() {
        static const std::regex frameKey(R"(<key>([^<]+\.png)</key>)");
        for (auto& entry : fs::recursive_directory_iterator(kResources)) {
            const fs::path& path = entry.path();
            // Only property lists under an Images directory are read for frames; the others, such
            // as those of fonts, are passed over.
            if (path.extension() == ".plist" &&
                path.string().find("/Images/") != std::string::npos) {
                std::string text = readFile(path);
                for (auto it = std::sregex_iterator(text.begin(), text.end(), frameKey);
                     it != std::sregex_iterator(); ++it)
                    frames.insert((*it)[1]);
            } else if (path.extension() == ".csb") {
                std::set<std::string> names;
                collectNames(parseJson(path), names);
                std::string relative = fs::relative(path, kResources).string();
                layoutNames[relative] = names;
                allLayoutNames.insert(names.begin(), names.end());
            }
        }
        // The home screens' table, then the minigames' own tables (the common one and
        // every game's): a name any of them knows is a sound the code may play.
        std::vector<fs::path> tables = {kResources / "Conf" / "Sound_Sound.json"};
        if (fs::is_directory(kResources / "SmallGame"))
            for (auto& entry : fs::recursive_directory_iterator(kResources / "SmallGame"))
                if (endsWith(entry.path().filename().string(), "_Sound.json"))
                    tables.push_back(entry.path());
        for (const fs::path& table : tables)
            for (const auto& row : parseJson(table)) {
                std::string name = row["SoundName"].asString();
                soundNames.insert(name);
                // The two columns and the extension are simply joined: "Sound/" and "bark" would
                // give "Sound/bark.ogg". A name found in two tables keeps the path of the one read
                // last.
                soundFiles[name] =
                    row["AndroidFile"].asString() + row["MusicFile"].asString() + ".ogg";
            }
    }
};

const Catalogue& catalogue() {
    // Built on first use and kept for the whole run, so the tree is walked and the layouts are
    // parsed once, and not before a test asks.
    static Catalogue instance;
    return instance;
}

// Animation names of a skeleton JSON.
std::set<std::string> animationsOf(const std::string& jsonPath) {
    std::set<std::string> names;
    Json::Value root = parseJson(kResources / jsonPath);
    if (root.isObject() && root["animations"].isObject())
        for (const auto& name : root["animations"].getMemberNames()) names.insert(name);
    return names;
}

// Literal names passed as the animation of a skeleton call in this code.
std::vector<std::string> playedAnimations(const std::string& code) {
    // Takes the second argument when it is a literal and the first has no comma or parenthesis:
    // setAnimation(0, "run", true) gives run. A name passed in a variable is not picked up.
    static const std::regex call(
        R"re((?:setAnimation|addAnimation)\s*\(\s*[^,()]+,\s*"([^"]+)")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

struct SourceFile {
    fs::path path;
    std::string code;
};

std::vector<SourceFile> gameSources() {
    std::vector<SourceFile> files;
    for (auto& entry : fs::recursive_directory_iterator(kSources)) {
        auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h")
            files.push_back({entry.path(), stripComments(readFile(entry.path()))});
    }
    return files;
}

}  // namespace

TEST(ContentCheck, EveryFileTheCodeOpensIsBuilt) {
    ASSERT_TRUE(fs::is_directory(kResources)) << "build the content first";
    for (const SourceFile& file : gameSources()) {
        for (const std::string& text : literals(file.code)) {
            // Patterns are filled at run time; a bare extension is a suffix, not a file.
            if (text.find('%') != std::string::npos || startsWith(text, ".")) continue;
            std::string where = file.path.filename().string() + ": \"" + text + "\"";
            // Pictures and property lists count as files only when the text has a slash: a bare
            // "bone.png" is a frame inside a sheet, which the next test looks up.
            if (endsWith(text, ".csb") || endsWith(text, ".json") || endsWith(text, ".atlas") ||
                endsWith(text, ".jpg") || endsWith(text, ".fnt") || endsWith(text, ".ogg") ||
                (endsWith(text, ".png") && text.find('/') != std::string::npos) ||
                (endsWith(text, ".plist") && text.find('/') != std::string::npos)) {
                EXPECT_TRUE(exists(text)) << where << " is not in the build";
            } else if (startsWith(text, "Images/") && text.find('.') == std::string::npos) {
                // A text under Images/ with no dot names a sheet by its stem, which stands for two
                // files: the list of frames and the picture.
                EXPECT_TRUE(exists(text + ".plist") && exists(text + ".png"))
                    << where << ": the sheet is not in the build";
            }
        }
    }
}

TEST(ContentCheck, EverySpriteFrameTheCodeNamesIsInASheet) {
    for (const SourceFile& file : gameSources())
        for (const std::string& text : literals(file.code)) {
            if (!endsWith(text, ".png") || text.find('/') != std::string::npos ||
                text.find('%') != std::string::npos || text.size() <= 4)
                continue;
            EXPECT_TRUE(catalogue().frames.count(text))
                << file.path.filename().string() << ": frame \"" << text << "\" is in no sheet";
        }
}

TEST(ContentCheck, EveryBoundWidgetIsInTheLayoutsItsScreenLoads) {
    for (const SourceFile& file : gameSources()) {
        std::vector<std::string> texts = literals(file.code);
        std::set<std::string> loaded;
        for (const std::string& text : texts)
            if (endsWith(text, ".csb")) loaded.insert(text);
        std::set<std::string> names;
        // A source that names no layout cannot be tied to one, so it is enough that its widgets
        // exist in some layout of the build.
        if (loaded.empty()) {
            names = catalogue().allLayoutNames;
        } else {
            for (const std::string& layout : loaded) {
                auto it = catalogue().layoutNames.find(layout);
                // An unknown layout adds no names here; that it is missing is reported by the test
                // of the files the code opens.
                if (it != catalogue().layoutNames.end())
                    names.insert(it->second.begin(), it->second.end());
            }
        }
        for (const std::string& text : texts) {
            if (text.size() < 2 || text[0] != '@' || text.find('%') != std::string::npos) continue;
            EXPECT_TRUE(names.count(text)) << file.path.filename().string() << " binds \"" << text
                                           << "\", which its layouts do not have";
        }
    }
}

TEST(ContentCheck, EverySoundTheCodePlaysHasAFile) {
    const Catalogue& content = catalogue();
    ASSERT_FALSE(content.soundNames.empty()) << "the sound table is missing";
    // Tells a misspelt sound from ordinary text: a literal not in the table fails if it has one of
    // these prefixes and an underscore, as "Base_Bark" would, and is passed over otherwise.
    static const std::regex soundLike(
        R"(^(Base|Action|Music|Start|Parlor|Bathroom|Bedroom|Hospital|Dining|Dress|Game|SmallGame)_[A-Za-z0-9_ ]+$)");
    for (const SourceFile& file : gameSources())
        for (const std::string& text : literals(file.code)) {
            if (!content.soundNames.count(text)) {
                EXPECT_FALSE(std::regex_match(text, soundLike))
                    << file.path.filename().string() << " plays \"" << text
                    << "\", which the sound table lacks";
                continue;
            }
            EXPECT_TRUE(exists(content.soundFiles.at(text)))
                << file.path.filename().string() << " plays \"" << text
                << "\": " << content.soundFiles.at(text) << " is not in the build";
        }
}

TEST(ContentCheck, EveryAnimationPlayedOnASkeletonIsInIt) {
    for (const SourceFile& file : gameSources()) {
        std::set<std::string> animations;
        bool ownSkeleton = false;
        // A .json below these directories may also be a data table; an .atlas of the same name
        // beside it marks a skeleton. The 5 is the length of ".json", so "Spine/a.json" looks for
        // "Spine/a.atlas".
        for (const std::string& text : literals(file.code))
            if ((startsWith(text, "Spine/") || startsWith(text, "SmallGame/")) &&
                endsWith(text, ".json") && exists(text.substr(0, text.size() - 5) + ".atlas")) {
                ownSkeleton = true;
                // The animations of several skeletons in one source are pooled, as the text of a
                // call does not tell which skeleton it is made on.
                std::set<std::string> names = animationsOf(text);
                animations.insert(names.begin(), names.end());
            }
        // Without a skeleton of its own a source gives no list to compare with, so its calls are
        // passed over.
        if (!ownSkeleton) continue;
        for (const std::string& name : playedAnimations(file.code))
            EXPECT_TRUE(animations.count(name)) << file.path.filename().string() << " plays \""
                                                << name << "\", which none of its skeletons has";
    }
}

namespace {

struct NoticeDecl {
    std::string name;  // as the code writes it: Notify::<name>
    std::string text;  // the notice's own name
    std::string use;   // Both, PostedForLater or ObservedForLater
};

std::vector<NoticeDecl> declaredNotices(const std::string& header) {
    // PZNotice<int> Fed{"fed", Use::PostedForLater} gives Fed, fed and PostedForLater. Without the
    // Use part the third group does not match and the use is Both. Stopping at ; keeps the
    // template arguments from running into the next declaration.
    static const std::regex decl(
        R"re(PZNotice<[^;]*>\s+(\w+)\{\s*"([^"]+)"\s*(?:,\s*Use::(\w+))?\s*\})re");
    std::vector<NoticeDecl> out;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), decl);
         it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1], (*it)[2], (*it)[3].matched ? (*it)[3].str() : "Both"});
    return out;
}

// The statements of a source: the text between one ';', '{' or '}' and the next.
std::vector<std::string> statements(const std::string& code) {
    std::vector<std::string> out;
    std::string current;
    for (char c : code) {
        // Cutting at { keeps a call and the lambda handed to it apart: observe(Notify::X, [this] {
        // ends there, so words in the handler's body are not taken for part of the observing
        // statement.
        if (c == ';' || c == '{' || c == '}') {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.push_back(current);
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// A notice is posted where a statement naming it posts (post, ...AndPost) and observed
// where one observes; a notice nobody posts, or nobody observes, is a slip unless its
// declaration says the other side comes later.
TEST(ContentCheck, EveryNoticeIsBothPostedAndObservedUnlessItWaitsForLaterCode) {
    const fs::path headerPath = kSources / "frame" / "PZNotifications.h";
    const std::vector<NoticeDecl> notices = declaredNotices(stripComments(readFile(headerPath)));
    // If the pattern stopped matching the header, the list would be empty and the loops below
    // would pass with nothing checked.
    ASSERT_GT(notices.size(), 20u) << "the notices were not found in " << headerPath;
    std::set<std::string> names, texts;
    for (const NoticeDecl& notice : notices) {
        EXPECT_TRUE(names.insert(notice.name).second) << "Notify::" << notice.name << " twice";
        EXPECT_TRUE(texts.insert(notice.text).second) << "\"" << notice.text << "\" twice";
    }
    // Used as sets: just true is ever stored, and the verdict goes by whether the name is present.
    std::map<std::string, bool> posted, observed;
    for (const SourceFile& file : gameSources()) {
        // The header holds each notice's text by right and would fail the check below.
        if (file.path.filename() == "PZNotifications.h") continue;
        // Names live in the header only: no notice's text stands anywhere else.
        for (const std::string& text : literals(file.code))
            EXPECT_FALSE(texts.count(text)) << file.path.filename().string() << " writes \"" << text
                                            << "\" instead of its Notify:: declaration";
        for (const std::string& statement : statements(file.code)) {
            if (statement.find("Notify::") == std::string::npos) continue;
            // In lower case, so post, AndPost and Observer all match; the token is sought in the
            // statement as written, because names differ by case.
            std::string words = lower(statement);
            bool posts = words.find("post") != std::string::npos;
            bool observes = words.find("observe") != std::string::npos;
            for (const NoticeDecl& notice : notices) {
                static const std::string kTail =
                    "_0123456789abcdefghijklmnopqrstuvwxyz"
                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
                std::string token = "Notify::" + notice.name;
                for (size_t at = statement.find(token); at != std::string::npos;
                     at = statement.find(token, at + 1)) {
                    // The name must end here: in Notify::FoodAdded the token Notify::Food is
                    // followed by a letter and does not count. At the end of the statement there
                    // is no next character to test.
                    size_t end = at + token.size();
                    if (end < statement.size() && kTail.find(statement[end]) != std::string::npos)
                        continue;  // a longer name
                    if (posts) posted[notice.name] = true;
                    if (observes) observed[notice.name] = true;
                }
            }
        }
    }
    for (const NoticeDecl& notice : notices) {
        bool p = posted.count(notice.name) > 0, o = observed.count(notice.name) > 0;
        if (notice.use == "Both") {
            EXPECT_TRUE(p) << "Notify::" << notice.name << " is observed but never posted";
            EXPECT_TRUE(o) << "Notify::" << notice.name << " is posted but nobody observes it";
        } else if (notice.use == "PostedForLater") {
            // The mark is held to both ways: the notice has to be posted, and once somebody
            // observes it the test fails until the mark is removed.
            EXPECT_TRUE(p) << "Notify::" << notice.name << " is never posted";
            EXPECT_FALSE(o) << "Notify::" << notice.name
                            << " is observed now: drop its PostedForLater";
        } else if (notice.use == "ObservedForLater") {
            EXPECT_TRUE(o) << "Notify::" << notice.name << " is never observed";
            EXPECT_FALSE(p) << "Notify::" << notice.name
                            << " is posted now: drop its ObservedForLater";
        } else {
            // A use of another name fails instead of letting the notice pass unchecked.
            ADD_FAILURE() << "Notify::" << notice.name << ": unknown use " << notice.use;
        }
    }
}

// The untyped calls stay for tests and tools; the game itself names its notices.
TEST(ContentCheck, TheGamePostsAndObservesOnlyDeclaredNotices) {
    static const std::regex untyped(R"re(\b(postNotification|addNotification)\s*\()re");
    for (const SourceFile& file : gameSources()) {
        std::string name = file.path.filename().string();
        // The center's own sources contain the untyped calls themselves, so they are passed over
        // by the start of their name.
        if (name.rfind("PZNotificationCenter", 0) == 0) continue;
        EXPECT_FALSE(std::regex_search(file.code, untyped))
            << name << " posts or observes by a bare name: use post / observe with Notify::";
    }
}
