// The whole-number counters the game keeps in the store besides coins: physical power, the two
// hint stocks and the level progress. A valid save can hold any 32-bit value, so every change
// saturates at kMostCount instead of wrapping, and a stored value out of range is read as the
// nearest end of it, with a log line naming the key.
#pragma once
#include <string_view>

namespace Data {

// Far above anything play can reach (a level a day for a thousand years, a hint a minute for a
// year), and far enough below the int limit that adding any reward to it cannot overflow.
inline constexpr int kMostCount = 1'000'000;

// value + delta, kept within [least, kMostCount].
int AddCount(int value, int delta, int least = 0);

// The stored int under `key`, or `absent` when there is none; a value outside [least,
// kMostCount] reads as the nearest end, with a log line.
int ReadCount(std::string_view key, int absent, int least = 0);

}  // namespace Data
