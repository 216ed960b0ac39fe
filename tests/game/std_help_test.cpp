/*
 * Checks the helpers of PZStdHelp group by group: splitting and formatting text, random draws,
 * angles, byte order, local time texts and files. Expected values are mostly fixed literals, while
 * the test of raw draws works its own out from the same generator. Two kinds of state reach beyond
 * a single call here: the random sequence started by SeedRandom, and the clock and TZ variable,
 * which the time test replaces and hands back at its end. File checks stay below a scratch folder,
 * apart from one link that leads out of it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/frame/PZStdHelp.h"
#include "support/ScratchFolder.h"

namespace {

// The number of pieces is the number of separators plus one. "a||b|" holds three separators and so
// gives four pieces, the second and last empty; an empty text still gives one empty piece.
TEST(StdHelpTest, SplitStringKeepsEmptyPieces) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", "|||", {""}},
        {"|||", "|||", {"", ""}},
        {"a|||b", "|||", {"a", "b"}},
        {"a||b|", "|", {"a", "", "b", ""}},
        {"1,2,3", ",", {"1", "2", "3"}},
        {"abc", ",", {"abc"}},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a split that appended to the caller's list, instead of
        // replacing its content, would fail here.
        std::vector<std::string> out = {"stale"};
        PZStdHelp::SplitString(c.text, c.separator, out);
        EXPECT_EQ(out, c.pieces) << "'" << c.text << "' at '" << c.separator << "'";
    }
}

TEST(StdHelpTest, ReplaceAndNumberTexts) {
    // The replacement contains the searched text, so the search has to go on behind what it
    // inserted; otherwise it would find the same dash again and again.
    EXPECT_EQ(PZStdHelp::ReplaceString("a-b-c", "-", "+-"), "a+-b+-c");
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(PZStdHelp::ReplaceString("aaa", "aa", "b"), "ba");
    // An empty search text matches nothing and leaves the input unchanged.
    EXPECT_EQ(PZStdHelp::ReplaceString("abc", "", "x"), "abc");
    EXPECT_EQ(PZStdHelp::IntToString(-42), "-42");
    EXPECT_EQ(PZStdHelp::FloatToString(0.5f), "0.500000");
    EXPECT_EQ(PZStdHelp::makeString("@Image_%d", 3), "@Image_3");
    EXPECT_EQ(PZStdHelp::makeString("ci_%02d", 7), "ci_07");
    EXPECT_EQ(PZStdHelp::makeString("Spine/%s.json", std::string("Dog")), "Spine/Dog.json");
    // At most 63 characters.
    EXPECT_EQ(PZStdHelp::makeString(std::string(80, 'x') + "%d", 1).size(), 63u);
    // A conversion that does not fit the value is not formatted.
    EXPECT_EQ(PZStdHelp::makeString("%s", 5), "%s");
    EXPECT_EQ(PZStdHelp::makeString("%d%d", 5), "%d%d");
    EXPECT_EQ(PZStdHelp::makeString("%d", std::string("x")), "%d");
}

TEST(StdHelpTest, RandomRanges) {
    EXPECT_EQ(PZStdHelp::random(0), 0);
    EXPECT_EQ(PZStdHelp::random(1), 0);
    EXPECT_EQ(PZStdHelp::random(-3), 0);
    // With two arguments both ends belong to the range; when the first is the larger, as in the
    // next check, it is the answer.
    EXPECT_EQ(PZStdHelp::random(5, 5), 5);
    EXPECT_EQ(PZStdHelp::random(6, 5), 6);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = PZStdHelp::random(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 6);
        seen.insert(r);
        int s = PZStdHelp::random(4);
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 4);
    }
    // All four values from 3 to 6 must turn up, which shows that both ends can be drawn; 2000
    // draws make a miss practically impossible.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(StdHelpTest, RandomBoolAndCharFollowTheirDraws) {
    // Replaying the generator shows which raw draw each answer came from.
    PZStdHelp::SeedRandom(99);
    std::vector<int> raw;
    // The replay relies on SeedRandom seeding std::rand and on each answer taking exactly one
    // draw. A helper that drew twice would shift every later comparison.
    for (int i = 0; i < 500; ++i) raw.push_back(std::rand());
    PZStdHelp::SeedRandom(99);
    // Remainders 51 to 99 mean true; 50 still means false.
    for (int i = 0; i < 250; ++i) EXPECT_EQ(PZStdHelp::randomBool(), raw[i] % 100 > 50);
    for (int i = 250; i < 500; ++i) {
        int r = raw[i] % 256;
        // Every draw ends as a lower-case hex digit. For example 64 gives '4', 97 stays 'a', and
        // 200 leaves remainder 2 and gives 'c'.
        char expected = r <= 64                 ? char('0' + r % 10)
                        : (r >= 97 && r <= 102) ? char(r)
                                                : char('a' + r % 6);
        EXPECT_EQ(PZStdHelp::RandomChar(), expected);
    }
}

TEST(StdHelpTest, Angles) {
    // A second point with a larger y gives a negative angle. The tolerance is needed because the
    // shortened pi makes the result about -90.0027.
    EXPECT_NEAR(PZStdHelp::calc_angle(0, 0, 0, 10), -90.0, 0.01);
    EXPECT_NEAR(PZStdHelp::calc_angle(0, 0, 10, 0), 0.0, 1e-9);
    // The heading uses 3.1415, not pi.
    EXPECT_DOUBLE_EQ(std::fabs(PZStdHelp::calc_angle(0, 0, -1, 0)),
                     3.141592653589793 * 180.0 / 3.1415);
    // These two conversions use the full pi, so they are compared more strictly than the heading.
    EXPECT_DOUBLE_EQ(PZStdHelp::AngleToFloat(180.0), 3.141592653589793);
    EXPECT_DOUBLE_EQ(PZStdHelp::FloatToAngle(3.141592653589793), 180.0);
}

TEST(StdHelpTest, ByteOrder) {
    const uint8_t bytes[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    // The S forms take the first byte as the lowest, the R forms take it as the highest.
    EXPECT_EQ(PZStdHelp::ArrayToIntS(bytes), 0x04030201);
    EXPECT_EQ(PZStdHelp::ArrayToIntR(bytes), 0x01020304);
    EXPECT_EQ(PZStdHelp::ArrayToInt64S(bytes), 0x0807060504030201LL);
    EXPECT_EQ(PZStdHelp::ArrayToInt64R(bytes), 0x0102030405060708LL);
    uint8_t out[4];
    PZStdHelp::IntToArrayS(-2, out);
    EXPECT_EQ(out[0], 0xfe);
    EXPECT_EQ(out[3], 0xff);
    PZStdHelp::IntToArrayR(0x11223344, out);
    EXPECT_EQ(out[0], 0x11);
    EXPECT_EQ(out[3], 0x44);
    EXPECT_EQ(PZStdHelp::ReverseBytesInt16(0x1234), 0x3412);
    EXPECT_EQ(PZStdHelp::ReverseBytesInt32(0x12345678u), 0x78563412u);
    EXPECT_EQ(PZStdHelp::ReverseBytesInt64(0x0102030405060708ULL), 0x0807060504030201ULL);
}

TEST(StdHelpTest, TimeTextsInLocalTime) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text that getenv pointed to. Later the
    // pointer is only compared with null, to tell an unset TZ from an empty one.
    std::string savedTz = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // 2027-01-15 08:05:09 UTC.
    PZStdHelp::SetTimeSource([] { return int64_t(1800000000 + 309); });
    EXPECT_EQ(PZStdHelp::GetNowTime(), 1800000309);
    EXPECT_EQ(PZStdHelp::GetTimeNoSecondStr(), "08/05");
    EXPECT_EQ(PZStdHelp::GetTimeStr(), "08:05:09");
    EXPECT_EQ(PZStdHelp::GetDateStr(), "2027-01-15");
    // A time passed in is used instead of the clock: 86400 seconds is one day after the epoch.
    EXPECT_EQ(PZStdHelp::GetDateStr(86400), "1970-01-02");
    EXPECT_EQ(PZStdHelp::GetDateStr2(), "2027/01/15");
    EXPECT_EQ(PZStdHelp::GetDateTimeStr(), "2027-01-15 08:05:09");
    EXPECT_EQ(PZStdHelp::GetDateTimeStr2(), "2027/01/15 08:05:09");
    // The month counts from 0 here, so January 15 is {0, 15}.
    EXPECT_EQ(PZStdHelp::currentDate(), (std::vector<int>{0, 15}));
    struct tm t = PZStdHelp::GetNowTimeTm();
    // Unlike a standard struct tm, this one holds the full year and a month counted from 1, so it
    // must not go to mktime unchanged.
    EXPECT_EQ(t.tm_year, 2027);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(PZStdHelp::MakeDateTimeToTime(2027, 1, 15, 8, 5, 9), 1800000309);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the hour is left out and nothing is padded
    // with zeros.
    EXPECT_EQ(PZStdHelp::intToTime(3725), "2:5");
    EXPECT_EQ(PZStdHelp::intToTime(59), "0:59");
    // Clock and zone outlive this test, so both are handed back. The checks above are EXPECT,
    // which carry on after a failure; an ASSERT there could leave before this point.
    PZStdHelp::SetTimeSource(nullptr);
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(StdHelpTest, FilesAndFolders) {
    namespace fs = std::filesystem;
    ScratchFolder scratch("stdhelp");
    fs::path base = scratch.path();
    PZStdHelp::CreateDir(base.string(), "Common/Sub");
    EXPECT_TRUE(fs::is_directory(base / "Common" / "Sub"));
    std::string file = (base / "Common" / "data.bin").string();
    EXPECT_FALSE(PZStdHelp::IsFileExist_AbsolutePath(file));
    // The explicit length keeps the zero byte and the "c" behind it; built from the bare literal,
    // the string would end after "ab".
    EXPECT_TRUE(PZStdHelp::WriteToFile_AbsolutePath(file, std::string("ab\0c", 4)));
    EXPECT_TRUE(PZStdHelp::IsFileExist_AbsolutePath(file));
    EXPECT_EQ(PZStdHelp::ReadStringFormFile_AbsolutePath(file), std::string("ab\0c", 4));
    EXPECT_EQ(PZStdHelp::ReadDataFromFile_AbsolutePath(file).size(), 4u);
    EXPECT_TRUE(PZStdHelp::RemoveFile_AbsolutePath(file));
    EXPECT_EQ(PZStdHelp::ReadStringFormFile_AbsolutePath(file), "");
    // A file that fails while it is read gives nothing, as a missing one does.
    std::string failing = (base / "broken").string();
    // On Linux this opens normally, but reading from its start fails because address zero is not
    // mapped. That gives a file that exists and yet cannot be read.
    fs::create_symlink("/proc/self/mem", failing);
    EXPECT_TRUE(PZStdHelp::IsFileExist_AbsolutePath(failing));
    EXPECT_EQ(PZStdHelp::ReadStringFormFile_AbsolutePath(failing), "");
    EXPECT_TRUE(PZStdHelp::ReadDataFromFile_AbsolutePath(failing).empty());
}

}  // namespace
