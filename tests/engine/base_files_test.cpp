// Resource lookup: search paths in order, absolute results, missing files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = FileUtils::instance().searchPaths();
        root = scratch.path();
        fs::create_directories(root / "first");
        fs::create_directories(root / "second");
        std::ofstream(root / "second" / "both.txt") << "second";
        std::ofstream(root / "first" / "both.txt") << "first";
        std::ofstream(root / "second" / "only.txt") << "only";
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(saved);
        fs::remove_all(root);
    }
    std::vector<std::string> saved;
    ScratchFolder scratch{"files"};
    fs::path root;
};

TEST_F(FileUtilsTest, SearchPathsInOrderGiveAbsolutePaths) {
    fs::path cwd = fs::current_path();
    fs::current_path(root);
    FileUtils::instance().setSearchPaths({"first", "second/"});
    std::string full = FileUtils::instance().fullPathFor("only.txt");
    fs::current_path(cwd);
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(fs::path(full).is_absolute()) << full;
    // Still found after the working folder changed: the path is absolute.
    EXPECT_EQ(FileUtils::instance().readTextOrEmpty(full), "only");
    EXPECT_EQ(FileUtils::instance().readTextOrEmpty("both.txt"), "first");
    EXPECT_EQ(FileUtils::instance().fullPathFor("missing.txt"), "");
    EXPECT_FALSE(FileUtils::instance().readText("missing.txt").has_value());
}
