/*
 * Turns the stored text into a list of day and count pairs and back, handling the whole record on
 * each call. Record loads, replaces, trims and stores, while CountOn loads and searches. An object
 * holds just the key and caches nothing, so separate objects on one key work from the same stored
 * text. The list is in order of recording, not of the calendar, and trimming takes from its front.
 */
#include "Scripts/Data/RecentDays.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Data {
namespace {

// The calendar date of a moment, whatever UTC offset it carries.
std::string DayText(const engine::DateTime& day) {
    char text[16];
    // Zero padding gives the ten-character form that IsDayText demands, so days can be matched as
    // plain text.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.Year(), day.Month(), day.Day());
    return text;
}

bool IsDayText(std::string_view text) {
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    // The shape alone is not enough: 2026/13/01 passes the digit test, so the date parser has the
    // last word.
    return engine::DateTime::Parse(std::string(text) + " 00:00:00").has_value();
}

}  // namespace

RecentDays::Entries RecentDays::Parse(std::string_view text, std::string& problem) {
    Entries entries;
    if (text.size() > kMostBytes) {
        problem = "the record is " + std::to_string(text.size()) + " bytes long";
        return entries;
    }
    while (!text.empty()) {
        const size_t end = std::min(text.find(';'), text.size());
        const std::string_view entry = text.substr(0, end);
        // Steps over the separator as well; the min covers the last entry, where no ';' follows
        // and end + 1 would run past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t equals = entry.find('=');
        int count = -1;
        const std::string_view day = entry.substr(0, equals);
        const std::string_view number = equals == std::string_view::npos ? "" : entry.substr(equals + 1);
        const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), count);
        // The number must be used up to its end, so "3x" is refused, and an entry without '='
        // fails because its number is empty.
        if (!IsDayText(day) || error != std::errc() || at != number.data() + number.size() || count < 0) {
            problem = "the entry \"" + std::string(entry) + "\" cannot be read";
            continue;
        }
        // A day named twice keeps its later count and place:
        // "2026/03/14=1;2026/03/15=2;2026/03/14=3" leaves the 15th with 2, then the 14th with 3.
        std::erase_if(entries, [&](const auto& e) { return e.first == day; });
        entries.emplace_back(std::string(day), count);
    }
    if (entries.size() > static_cast<size_t>(kKeptDays))
        entries.erase(entries.begin(), entries.end() - kKeptDays);
    return entries;
}

std::string RecentDays::Format(const Entries& entries) {
    std::string text;
    for (const auto& [day, count] : entries) {
        if (!text.empty()) text += ';';
        text += day + "=" + std::to_string(count);
    }
    return text;
}

RecentDays::Entries RecentDays::Load() const {
    if (!engine::PlayerPrefs::HasKey(key_)) return {};
    const std::string stored = engine::PlayerPrefs::GetString(key_);
    std::string problem;
    Entries entries = Parse(stored, problem);
    if (!problem.empty()) engine::Debug::Log("DAYS: stored " + std::string(key_) + ": " + problem + "; left out");
    return entries;
}

int RecentDays::CountOn(const engine::DateTime& day) const {
    const std::string wanted = DayText(day);
    for (const auto& [entryDay, count] : Load())
        if (entryDay == wanted) return count;
    return 0;
}

void RecentDays::Record(const engine::DateTime& day, int count) const {
    Entries entries = Load();
    const std::string text = DayText(day);
    // Removing the day and appending it again makes it the newest, so the trim below cannot drop
    // it; a 65th day pushes out the first entry instead.
    std::erase_if(entries, [&](const auto& e) { return e.first == text; });
    entries.emplace_back(text, std::max(count, 0));
    if (entries.size() > static_cast<size_t>(kKeptDays))
        entries.erase(entries.begin(), entries.end() - kKeptDays);
    engine::PlayerPrefs::SetString(key_, Format(entries));
}

}  // namespace Data
