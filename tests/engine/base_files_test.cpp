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

// A file that is there but fails while it is read (here the kernel's view of this
// process's memory, which answers every read at offset 0 with an I/O error)
// reads as a missing file; nothing is thrown.
TEST_F(FileUtilsTest, AReadErrorReadsAsAMissingFile) {
    const fs::path failing = root / "first" / "broken.txt";
    fs::create_symlink("/proc/self/mem", failing);
    FileUtils::instance().setSearchPaths({(root / "first").string()});
    ASSERT_FALSE(FileUtils::instance().fullPathFor("broken.txt").empty()) << "the file is there";
    std::optional<std::string> text;
    ASSERT_NO_THROW(text = FileUtils::instance().readText("broken.txt"));
    EXPECT_FALSE(text.has_value());
    std::optional<std::vector<uint8_t>> bytes;
    ASSERT_NO_THROW(bytes = FileUtils::instance().readBytes("broken.txt"));
    EXPECT_FALSE(bytes.has_value());
    EXPECT_EQ(FileUtils::instance().readTextOrEmpty("broken.txt"), "");
    // A good file beside it still reads whole.
    std::string big(300000, 'x');
    std::ofstream(root / "first" / "big.txt", std::ios::binary) << big;
    EXPECT_EQ(FileUtils::instance().readText("big.txt"), big);
}
