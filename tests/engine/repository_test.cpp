// Rules the repository keeps about itself: it holds only text (pictures, sounds
// and fixtures are made by the build or by the tests), and tests that write files
// write into a scratch folder of their own (they run side by side under ctest -j).
#include <gtest/gtest.h>

#include <cstdio>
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

// Every tracked file is text: no NUL byte anywhere. Needs git and a checkout; a
// source tree without its history has nothing to list.
TEST(RepositoryRules, HoldsOnlyText) {
    const std::string command =
        "git -C '" + std::string(WOOF_SOURCE_DIR) + "' ls-files -z 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) listing.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0 || listing.empty()) GTEST_SKIP() << "not a git checkout";
    std::vector<std::string> binary;
    size_t files = 0;
    for (size_t start = 0, end; (end = listing.find('\0', start)) != std::string::npos;
         start = end + 1) {
        const fs::path path = fs::path(WOOF_SOURCE_DIR) / listing.substr(start, end - start);
        if (!fs::is_regular_file(path)) continue;  // removed in the working tree
        ++files;
        if (readWhole(path).find('\0') != std::string::npos)
            binary.push_back(listing.substr(start, end - start));
    }
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(binary.empty()) << [&] {
        std::string list;
        for (const std::string& b : binary) list += "\n  " + b;
        return "binary files in the repository; make them at build or test time:" + list;
    }();
}
