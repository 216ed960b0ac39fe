/*
 * Gathers stateless helpers for text, numbers, angles, files, byte order and dates, plus two
 * pieces of global state: the random seed flag and the replaceable clock. Random draws pass
 * through randomRaw, which seeds on first use. Date and time strings pass through GetDateTimeTm,
 * which takes "now" from GetNowTime, so a replaced clock reaches them too.
 */
#include "game/frame/PZStdHelp.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

bool g_seeded = false;
std::function<int64_t()> g_timeSource;

void seedOnce() {
    if (g_seeded) return;
    g_seeded = true;
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

// Finds the single conversion of a printf format and answers its letter, or 0
// when the format has none, more than one, or one we do not accept ('*' widths,
// length modifiers, pointers).
char singleConversion(const std::string& format) {
    // "%05.1f" gives 'f', "%d %s" gives 0. For "%ld" the letter found is 'l' and for "%*d" it is
    // '*'; makeString accepts neither.
    char found = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        // "%%" prints a plain percent sign and takes no argument, so it does not count.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        if (i >= format.size() || found) return 0;
        found = format[i];
    }
    return found;
}

// The attribute lets the compiler check arguments against the format. Results are cut at 63
// characters.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// Keeps the C library's fields: years since 1900, months from 0. GetDateTimeTm converts them,
// currentDate uses them raw.
struct tm localTm(int64_t seconds) {
    time_t t = static_cast<time_t>(seconds);
    struct tm out {};
    localtime_r(&t, &out);
    return out;
}

}  // namespace

// "a//b" cut at "/" gives "a", "" and "b"; an empty text gives one empty piece. The text must not
// be an element of `out`, which is cleared first.
void PZStdHelp::SplitString(const std::string& text, const std::string& separator,
                            std::vector<std::string>& out) {
    out.clear();
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        out.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(text.substr(start));
}

// Searches on behind each match in the source, so inserted text is never searched again: "a" to
// "aa" turns "aba" into "aabaa" and ends.
std::string PZStdHelp::ReplaceString(const std::string& text, const std::string& from,
                                     const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(from, start);
        if (at == std::string::npos) break;
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

std::string PZStdHelp::IntToString(int value) {
    return formatted("%d", value);
}

std::string PZStdHelp::FloatToString(float value) {
    // "%f" of a large float can pass 63 characters; use a roomy buffer here.
    char buffer[64 + 320];
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    return buffer;
}

// The format is checked before it reaches snprintf, because a conversion that expects another type
// would read the argument wrongly. "%03d" with 7 gives "007"; "%s" comes back as it is, cut to 63
// characters.
std::string PZStdHelp::makeString(const std::string& format, int value) {
    char conversion = singleConversion(format);
    if (std::string("diuxXoc").find(conversion) == std::string::npos || conversion == 0) {
        return format.substr(0, 63);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format.c_str(), value);
    return buffer;
}

std::string PZStdHelp::makeString(const std::string& format, const std::string& value) {
    if (singleConversion(format) != 's') return format.substr(0, 63);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format.c_str(), value.c_str());
    return buffer;
}

int PZStdHelp::randomRaw() {
    seedOnce();
    return std::rand();
}

// Setting the flag keeps a later first draw from reseeding by the clock and breaking the
// repeatable sequence.
void PZStdHelp::SeedRandom(unsigned int seed) {
    g_seeded = true;
    std::srand(seed);
}

int PZStdHelp::random(int n) {
    if (n < 2) return 0;
    return randomRaw() % n;
}

// For 3 and 5 the span is 3, so a raw draw of 7 gives 3 + 1 = 4. An empty or single-value range
// uses no draw, which matters for repeatable sequences.
int PZStdHelp::random(int a, int b) {
    if (b <= a) return a;
    // Widen so that a range spanning most of int does not overflow.
    int64_t span = static_cast<int64_t>(b) - a + 1;
    return static_cast<int>(a + randomRaw() % span);
}

bool PZStdHelp::randomBool() {
    // The remainders 51 to 99 give true.
    return randomRaw() % 100 > 50;
}

// Gives a lowercase hexadecimal digit, unevenly spread: 65 of the 256 remainders give a decimal
// digit, the others a letter. 12 gives '2', 97 gives 'a', 65 gives 'a' + 5 = 'f'.
char PZStdHelp::RandomChar() {
    int r = randomRaw() % 256;
    if (r <= 64) return static_cast<char>('0' + r % 10);
    if (r >= 97 && r <= 102) return static_cast<char>(r);
    return static_cast<char>('a' + r % 6);
}

double PZStdHelp::AngleToFloat(double degrees) {
    return degrees * 3.141592653589793 / 180.0;
}

double PZStdHelp::FloatToAngle(double radians) {
    return radians * 180.0 / 3.141592653589793;
}

double PZStdHelp::calc_angle(double x1, double y1, double x2, double y2) {
    // The y difference is negated, so a target with smaller y has a positive angle: from (0,0) to
    // (0,-1) is about 90.
    return std::atan2(-(y2 - y1), x2 - x1) * 180.0 / 3.1415;
}

// Makes the missing levels of `relative` one after another, since mkdir creates only the last part
// of a path. `base` itself is not created, and a failed mkdir is not reported.
void PZStdHelp::CreateDir(const std::string& base, const std::string& relative) {
    std::string path = base;
    if (path.empty() || path.back() != '/') path += '/';
    std::vector<std::string> parts;
    SplitString(relative, "/", parts);
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        path += part;
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) mkdir(path.c_str(), 0777);
        path += '/';
    }
}

bool PZStdHelp::IsFileExist_AbsolutePath(const std::string& path) {
    struct stat info {};
    // stat also succeeds for a directory, so true does not mean a regular file.
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool PZStdHelp::RemoveFile_AbsolutePath(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

// Replaces existing content, and does not create the parent directory; CreateDir has to come
// first.
bool PZStdHelp::WriteToFile_AbsolutePath(const std::string& path, const std::string& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

// A file that fails while it is read gives nothing, as a missing one does.
std::vector<uint8_t> PZStdHelp::ReadDataFromFile_AbsolutePath(const std::string& path) {
    std::string text = ReadStringFormFile_AbsolutePath(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string PZStdHelp::ReadStringFormFile_AbsolutePath(const std::string& path) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return "";
        std::string text;
        char chunk[1 << 16];
        // The last, short read fails but still delivers bytes, hence the gcount test: 70000 bytes
        // arrive as 65536 and 4464, and the next read gives 0 and ends the loop.
        while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
            text.append(chunk, static_cast<size_t>(file.gcount()));
        // Reaching the end sets eof and fail, not bad; bad means a real read error, and the
        // partial text is dropped.
        return file.bad() ? std::string() : text;
    } catch (const std::exception&) {
        return "";
    }
}

// Needs four readable bytes: 01 02 00 00 gives 513. Widening to unsigned before the shift keeps a
// high top byte from overflowing a signed int.
int32_t PZStdHelp::ArrayToIntS(const uint8_t* b) {
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

int32_t PZStdHelp::ArrayToIntR(const uint8_t* b) {
    return static_cast<int32_t>(uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 |
                                uint32_t(b[0]) << 24);
}

int64_t PZStdHelp::ArrayToInt64S(const uint8_t* b) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
    return static_cast<int64_t>(v);
}

int64_t PZStdHelp::ArrayToInt64R(const uint8_t* b) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | b[i];
    return static_cast<int64_t>(v);
}

// Shifts an unsigned copy, so negative values have defined bytes: -2 becomes FE FF FF FF.
void PZStdHelp::IntToArrayS(int32_t value, uint8_t* b) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PZStdHelp::IntToArrayR(int32_t value, uint8_t* b) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[3 - i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t PZStdHelp::ReverseBytesInt16(uint16_t v) {
    // The operands are promoted to int, so the cast must drop the bits above 16: 0x1234 gives
    // 0x3412.
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}

uint32_t PZStdHelp::ReverseBytesInt32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Reverses each half and swaps the halves: the low one becomes the high one.
uint64_t PZStdHelp::ReverseBytesInt64(uint64_t v) {
    return uint64_t(ReverseBytesInt32(static_cast<uint32_t>(v))) << 32 |
           ReverseBytesInt32(static_cast<uint32_t>(v >> 32));
}

int64_t PZStdHelp::GetNowTime() {
    if (g_timeSource) return g_timeSource();
    struct timeval now {};
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec);
}

void PZStdHelp::SetTimeSource(std::function<int64_t()> source) {
    g_timeSource = std::move(source);
}

// Takes local time with month 1 for January, and mktime carries excess fields over: January 32
// becomes February 1. A failure gives -1.
int64_t PZStdHelp::MakeDateTimeToTime(int year, int month, int day, int hour, int minute,
                                      int second) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Lets mktime decide whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&fields));
}

struct tm PZStdHelp::GetNowTimeTm() {
    return GetDateTimeTm(0);
}

// Zero stands for now, so the epoch itself cannot be asked for. The shifted year and month must be
// shifted back before the result goes to mktime or strftime.
struct tm PZStdHelp::GetDateTimeTm(int64_t seconds) {
    struct tm out = localTm(seconds == 0 ? GetNowTime() : seconds);
    out.tm_year += 1900;
    out.tm_mon += 1;
    return out;
}

std::string PZStdHelp::GetTimeNoSecondStr() {
    struct tm t = GetNowTimeTm();
    return formatted("%02d/%02d", t.tm_hour, t.tm_min);
}

std::string PZStdHelp::GetTimeStr() {
    struct tm t = GetNowTimeTm();
    return formatted("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
}

std::string PZStdHelp::GetDateStr(int64_t seconds) {
    struct tm t = GetDateTimeTm(seconds);
    return formatted("%04d-%02d-%02d", t.tm_year, t.tm_mon, t.tm_mday);
}

std::string PZStdHelp::GetDateStr2() {
    struct tm t = GetNowTimeTm();
    return formatted("%04d/%02d/%02d", t.tm_year, t.tm_mon, t.tm_mday);
}

std::string PZStdHelp::GetDateTimeStr() {
    struct tm t = GetNowTimeTm();
    return formatted("%04d-%02d-%02d %02d:%02d:%02d", t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour,
                     t.tm_min, t.tm_sec);
}

std::string PZStdHelp::GetDateTimeStr2() {
    struct tm t = GetNowTimeTm();
    return formatted("%04d/%02d/%02d %02d:%02d:%02d", t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour,
                     t.tm_min, t.tm_sec);
}

// Bypasses GetDateTimeTm, so March 5 gives {2, 5}.
std::vector<int> PZStdHelp::currentDate() {
    struct tm t = localTm(GetNowTime());
    return {t.tm_mon, t.tm_mday};
}

// Hours are dropped and nothing is padded: 3725 seconds gives "2:5".
std::string PZStdHelp::intToTime(int seconds) {
    return formatted("%d:%d", (seconds / 60) % 60, seconds % 60);
}
