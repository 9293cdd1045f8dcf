/*
 * Saturating arithmetic and range-checked reads for stored counts; neither function writes to the
 * store, so an out-of-range value stays there until a caller saves a new one.
 */
#include "Scripts/Data/Counters.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Data {

int AddCount(int value, int delta, int least) {
    // Summed in 64 bits because 2147483647 + 1 would overflow an int before the clamp could act;
    // here it comes back as 1000000.
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<int>(std::clamp<std::int64_t>(sum, least, kMostCount));
}

int ReadCount(std::string_view key, int absent, int least) {
    const std::string name(key);
    if (!engine::PlayerPrefs::HasKey(name)) return absent;
    const int stored = engine::PlayerPrefs::GetInt(name);
    const int count = std::clamp(stored, least, kMostCount);
    if (count != stored)
        engine::Debug::Log("STORE: stored " + name + " " + std::to_string(stored) + " is out of range; read as " +
                           std::to_string(count));
    return count;
}

}  // namespace Data
