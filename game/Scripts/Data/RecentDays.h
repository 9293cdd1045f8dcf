// How many rewards of one kind each recent calendar day has had, kept in the settings store as
// one text such as "2026/03/14=3;2027/03/17=1" (oldest first, at most kKeptDays days).
//
// The daily limits keep one stored day each (the sign-in's last claim, the free-coin tally's
// day). When a clock that was far ahead is set right, that day is replaced by today, and without
// a memory of the far day a return to it would open it a second time. This record is that
// memory: whatever moves a stored day, the count of a calendar day is looked up here.
//
// Bad text never blocks a reward for good: an entry that cannot be read is dropped with a log
// line, and a record longer than kMostBytes is read as empty.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Scripts/Data/StoreKeys.h"
#include "engine/core/DateTime.h"

namespace Data {

class RecentDays {
public:
    static constexpr int kKeptDays = 64;
    static constexpr size_t kMostBytes = 4096;

    explicit RecentDays(const StoreKeys::StringKey& storeKey) : key_(storeKey.name) {}

    int CountOn(const engine::DateTime& day) const;  // 0 for a day not in the record
    // Sets the count of that day, making it the newest entry, and stores the record (the caller
    // flushes the store with the reward it belongs to).
    void Record(const engine::DateTime& day, int count) const;

    // The text form, for tests and the store.
    using Entries = std::vector<std::pair<std::string, int>>;  // "yyyy/MM/dd", count
    static Entries Parse(std::string_view text, std::string& problem);
    static std::string Format(const Entries& entries);

private:
    Entries Load() const;
    std::string_view key_;
};

}  // namespace Data
