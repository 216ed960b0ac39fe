#pragma once
// Small string, number, random, time and file helpers that never touch the
// engine. All static; the random functions share one generator that is seeded
// from the clock on its first use.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class PZStdHelp {
  public:
    // Strings.
    // Cuts text at every separator, keeping empty pieces and the remainder.
    // An empty separator gives the whole text as one piece.
    static void SplitString(const std::string& text, const std::string& separator,
                            std::vector<std::string>& out);
    static std::string ReplaceString(const std::string& text, const std::string& from,
                                     const std::string& to);
    static std::string IntToString(int value);      // "%d"
    static std::string FloatToString(float value);  // "%f"
    // One printf-style conversion applied to one value, at most 63 characters.
    // A format whose conversion does not fit the value is returned unformatted.
    static std::string makeString(const std::string& format, int value);
    static std::string makeString(const std::string& format, const std::string& value);

    // Random numbers.
    static int random(int n);         // 0 .. n-1, 0 when n < 2
    static int random(int a, int b);  // a .. b inclusive, a when b <= a
    static bool randomBool();         // 49 chances in 100
    static char RandomChar();
    // Shuffles with the shared generator (the reward draw and the task draw use it).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(randomRaw() % static_cast<int>(i));
            std::swap(list[i - 1], list[j]);
        }
    }
    // One draw of the shared generator (0 .. RAND_MAX).
    static int randomRaw();
    // Reseeds the shared generator (tests that need a repeatable sequence).
    static void SeedRandom(unsigned int seed);

    // Angles.
    static double AngleToFloat(double degrees);
    static double FloatToAngle(double radians);
    static double calc_angle(double x1, double y1, double x2, double y2);

    // Files on absolute paths.
    static void CreateDir(const std::string& base, const std::string& relative);
    static bool IsFileExist_AbsolutePath(const std::string& path);
    static bool RemoveFile_AbsolutePath(const std::string& path);
    static bool WriteToFile_AbsolutePath(const std::string& path, const std::string& data);
    static std::vector<uint8_t> ReadDataFromFile_AbsolutePath(const std::string& path);
    static std::string ReadStringFormFile_AbsolutePath(const std::string& path);

    // Byte order: S forms lowest byte first, R forms highest byte first.
    static int32_t ArrayToIntS(const uint8_t* bytes);
    static int32_t ArrayToIntR(const uint8_t* bytes);
    static int64_t ArrayToInt64S(const uint8_t* bytes);
    static int64_t ArrayToInt64R(const uint8_t* bytes);
    static void IntToArrayS(int32_t value, uint8_t* bytes);
    static void IntToArrayR(int32_t value, uint8_t* bytes);
    static uint16_t ReverseBytesInt16(uint16_t value);
    static uint32_t ReverseBytesInt32(uint32_t value);
    static uint64_t ReverseBytesInt64(uint64_t value);

    // Time. "Now" comes from the wall clock unless a time source is set.
    static int64_t GetNowTime();
    // Replaces the wall clock (seconds since the epoch) for the whole game, for
    // tests and scripted runs; an empty function restores the wall clock.
    static void SetTimeSource(std::function<int64_t()> source);
    static int64_t MakeDateTimeToTime(int year, int month, int day, int hour, int minute,
                                      int second);
    // Local broken-down time with tm_year in full (e.g. 2026) and tm_mon from 1.
    static struct tm GetNowTimeTm();
    static struct tm GetDateTimeTm(int64_t seconds);
    static std::string GetTimeNoSecondStr();             // "%02d/%02d" hour, minute
    static std::string GetTimeStr();                     // "%02d:%02d:%02d"
    static std::string GetDateStr(int64_t seconds = 0);  // "%04d-%02d-%02d"
    static std::string GetDateStr2();                    // "%04d/%02d/%02d"
    static std::string GetDateTimeStr();
    static std::string GetDateTimeStr2();
    // Month counted from 0, then the day of the month.
    static std::vector<int> currentDate();
    // "%d:%d" minutes within the hour, seconds within the minute.
    static std::string intToTime(int seconds);
};
