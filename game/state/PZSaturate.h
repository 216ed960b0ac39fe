#pragma once
// Counts (gold, gems, experience, levels, owned items, progress, days) never wrap:
// arithmetic on them is done wide and lands on the nearest int.
#include <cstdint>
#include <limits>

namespace PZSaturate {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

inline int Clamp(int64_t value) {
    return value > kMax ? kMax : value < kMin ? kMin : static_cast<int>(value);
}

// a + b, saturated.
inline int Add(int a, int64_t b) {
    // b may itself be past the int range; the sum of an int and such a b fits int64
    // as long as b stays within a few times the int range, which callers keep.
    if (b > int64_t(kMax) * 4) return kMax;
    if (b < int64_t(kMin) * 4) return kMin;
    return Clamp(int64_t(a) + b);
}

// value plus a fifth of it (the bonus of gold packs and gold check-ins), saturated.
inline int WithFifth(int value) {
    return Clamp(int64_t(value) + value / 5);
}

}  // namespace PZSaturate
