// Rules the repository keeps about itself: tests that write files write into a
// scratch folder of their own (they run side by side under ctest -j).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ScratchFolderTest, EachFolderIsFreshAndOnlyItsOwnIsRemoved) {
    fs::path first, second;
    {
        ScratchFolder a("same_label");
        ScratchFolder b("same_label");
        first = a.path();
        second = b.path();
        ASSERT_FALSE(first.empty());
        ASSERT_NE(first, second) << "the same label never gives the same folder";
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_TRUE(fs::is_empty(first));
        std::ofstream(b / "file.txt") << "kept while b lives";
        {
            ScratchFolder inner("same_label");
            std::ofstream(inner / "x") << "x";
        }
        EXPECT_TRUE(fs::exists(b / "file.txt")) << "another folder's going leaves b alone";
        EXPECT_EQ(b.slashed().back(), '/');
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

// A folder named by the test itself ("woof_shots", or one per process id) is shared
// with every other case of the same name running at the same time, and one case's
// clean-up removes it under another's writes.
TEST(RepositoryRules, TestsMakeTheirFoldersThroughScratchFolder) {
    const fs::path tests = fs::path(WOOF_SOURCE_DIR) / "tests";
    std::vector<std::string> offenders;
    for (const auto& entry : fs::recursive_directory_iterator(tests)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        if (path.stem() == "ScratchFolder" || path.filename() == "repository_test.cpp") continue;
        std::string text = readWhole(path);
        for (const char* word : {"temp_directory_path", "mkdtemp", "\"/tmp"})
            if (text.find(word) != std::string::npos)
                offenders.push_back(fs::relative(path, tests).string() + " (" + word + ")");
    }
    EXPECT_TRUE(offenders.empty()) << [&] {
        std::string list;
        for (const std::string& o : offenders) list += "\n  " + o;
        return "these make their own temporary folders; use ScratchFolder:" + list;
    }();
}
