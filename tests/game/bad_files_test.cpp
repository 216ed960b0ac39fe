// Damaged data files never stop the game: every reader of tables, layouts,
// skeletons and sheets turns whatever goes wrong inside it into its "malformed
// file" answer, and the game plays on with what is left.
#include <filesystem>
#include <functional>
#include <string>

#include "StateTestSupport.h"
#include "game/tables/PZDataData.h"
#include "game/tables/PZShopData.h"
#include "game/tables/PZTableFile.h"
#include "support/ScratchFolder.h"
#include "tests/game/ScreensTestSupport.h"

namespace fs = std::filesystem;

namespace {

// JSON nested far past any reader's depth limit, in one column of one row.
std::string deepTable() {
    return "[{\"ID\": " + std::string(5000, '[') + std::string(5000, ']') + "}]";
}

std::string deepLayout() {
    std::string open, close;
    for (int i = 0; i < 3000; ++i) {
        open += R"({"kind": "Panel", "children": [)";
        close += "]}";
    }
    return R"({"root": )" + open + close + "}";
}

std::string deepSkeleton() {
    return R"({"skeleton": {"spine": "3.8"}, "bones": [{"name": "root", "x": )" +
           std::string(5000, '[') + std::string(5000, ']') + "}]}";
}

std::string deepSheet() {
    std::string xml = "<plist><dict><key>frames</key>";
    for (int i = 0; i < 20000; ++i) xml += "<dict><key>a</key>";
    for (int i = 0; i < 20000; ++i) xml += "</dict>";
    return xml + "</dict></plist>";
}

// Stands for a file that cannot be read: the kernel's view of the reading
// process's memory fails every read at offset 0 with an I/O error.
const char* const kUnreadable = "\x01unreadable";

// A copy of the game's Resources (links to its files) in which the files that
// `damage` answers for are replaced by that text (or by a file that fails to read).
class DamagedResources {
  public:
    explicit DamagedResources(const std::function<std::string(const fs::path&)>& damage) {
        const fs::path source = GameResourcesDir();
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), source);
            const fs::path target = m_folder / relative.string();
            fs::create_directories(target.parent_path());
            std::string text = damage(relative);
            if (text.empty()) {
                fs::create_symlink(entry.path(), target);
            } else if (text == kUnreadable) {
                fs::create_symlink("/proc/self/mem", target);
                ++m_damaged;
            } else {
                std::ofstream(target, std::ios::binary) << text;
                ++m_damaged;
            }
        }
    }
    std::string path() const { return m_folder.slashed(); }
    int damaged() const { return m_damaged; }

  private:
    ScratchFolder m_folder{"damaged_resources"};
    int m_damaged = 0;
};

class BadTablesTest : public StateTest {};

}  // namespace

TEST_F(BadTablesTest, NestingPastTheReadersLimitIsAMalformedTable) {
    Json::Value rows;
    EXPECT_FALSE(PZTableFile::Parse(deepTable(), rows));
    EXPECT_EQ(rows.size(), 0u);
    EXPECT_TRUE(rows.isArray());
}

// Every table the game reads, damaged at once: the pet state still builds, with
// the answers of empty tables.
TEST_F(BadTablesTest, EveryGameTableNestedTooDeepReadsAsEmpty) {
    int written = 0;
    for (const auto& entry : fs::directory_iterator(GameResourcesDir() + "Conf")) {
        if (entry.path().extension() != ".json") continue;
        writeTable(entry.path().stem().string(), deepTable());
        ++written;
    }
    ASSERT_GT(written, 20);
    useOwnTables();
    PZGameData* game = nullptr;
    ASSERT_NO_THROW(game = boot());
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(game->getMaxHunger(), 100);
    EXPECT_TRUE(game->getShopData()->getFoodList().empty());
    EXPECT_EQ(game->getDataData()->getSoundFileName("Base_Button"), "");
}

// The real game, started on Resources whose tables, sheets, skeletons and a
// layout are all nested too deep: it starts, reaches its title and plays on.
TEST_F(ScreensTest, TheGameStartsWithEveryReaderFacingDeepNesting) {
    DamagedResources resources([](const fs::path& file) -> std::string {
        const std::string name = file.string();
        const std::string ext = file.extension().string();
        if (ext == ".json" && name.rfind("Spine/", 0) == 0) return deepSkeleton();
        if (ext == ".json") return deepTable();
        if (ext == ".plist" && name.rfind("Images/", 0) == 0) return deepSheet();
        if (file.filename() == "UI_ItemTip.csb") return deepLayout();
        return "";
    });
    ASSERT_GT(resources.damaged(), 20);
    desktop::GameDriverOptions options;
    options.resourcesDir = resources.path();
    ASSERT_NE(bootToTitle(options), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(3.0);
    EXPECT_FALSE(PZGameManager::getInstance()->getNodeList().empty());
}

// The same with files that are there but fail while they are read: each reads as
// a missing file.
TEST_F(ScreensTest, TheGameStartsWhenItsFilesFailToRead) {
    DamagedResources resources([](const fs::path& file) -> std::string {
        const std::string ext = file.extension().string();
        if (ext == ".json" || ext == ".plist" || ext == ".atlas" || ext == ".fnt")
            return kUnreadable;
        if (file.filename() == "UI_ItemTip.csb" || file.filename() == "HuWai.png")
            return kUnreadable;
        return "";
    });
    ASSERT_GT(resources.damaged(), 40);
    desktop::GameDriverOptions options;
    options.resourcesDir = resources.path();
    ASSERT_NE(bootToTitle(options), nullptr);
    ASSERT_TRUE(driver->tap("@Panel_Start"));
    driver->advance(3.0);
    EXPECT_FALSE(PZGameManager::getInstance()->getNodeList().empty());
}
