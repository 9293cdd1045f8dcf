// Local date and time with its UTC offset, to 100 ns, and the injectable wall clock.
//
// A DateTime is the local wall time (ticks of 100 ns since 0001-01-01 00:00, proleptic
// Gregorian calendar, years 1 to 9999) plus the offset from UTC that applied to it. Comparisons
// and differences are between instants, so two texts written under different offsets still
// compare by when they happened; Ticks() and OffsetMinutes() give the exact stored fields.
//
// Text forms:
//   ToIsoString()      "2026-12-23T06:21:22.1234567+01:00": lossless, always seven fraction
//                      digits and a signed offset (never "Z")
//   ToDefaultString()  "2026/12/23 06:21:22" (yyyy/MM/dd HH:mm:ss): the short form that is
//                      stored for dates and days; no fraction, no offset
//   ParseIso()         yyyy-MM-dd[THH:mm[:ss[.f...]][Z|+hh:mm|+hhmm|+hh]]; fraction digits past the
//                      seventh are cut off
//   Parse()            the ISO forms, then year-first "yyyy/M/d" or "yyyy-M-d" and US "M/d/yyyy",
//                      each with an optional time "H:mm[:ss[.f...]]" and an optional "AM"/"PM"
//                      (hours 1-12 then); blanks around the text are ignored
// A text without an offset takes the local offset of the wall clock at that time. Every parser
// answers std::nullopt for text it cannot read or for values out of range (month 13, 30 February,
// hour 24, offset beyond 14:00).
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int kMaxOffsetMinutes = 14 * 60;

    DateTime() = default;  // 0001-01-01 00:00:00 +00:00
    // Asserts that the fields are valid; use Make() for values that come from data.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int fractionTicks = 0, int offsetMinutes = 0);
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0, int fractionTicks = 0, int offsetMinutes = 0);
    static std::optional<DateTime> FromTicks(std::int64_t localTicks, int offsetMinutes);

    // [SECTION] Fields
    std::int64_t Ticks() const { return ticks_; }  // local wall time
    int OffsetMinutes() const { return offsetMinutes_; }
    std::int64_t UtcTicks() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int FractionTicks() const;  // 0 to 9'999'999 within the second

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month out of 1..12

    // [SECTION] Arithmetic (results stay within years 1 to 9999; a NaN amount changes nothing)
    DateTime Date() const;                     // midnight of the same day, same offset
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    friend double operator-(const DateTime& a, const DateTime& b);  // seconds between the instants
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.UtcTicks() == b.UtcTicks(); }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.UtcTicks() <=> b.UtcTicks();
    }

    // [SECTION] Text
    std::string ToIsoString() const;
    std::string ToDefaultString() const;
    static std::optional<DateTime> ParseIso(std::string_view text);
    static std::optional<DateTime> Parse(std::string_view text);

private:
    static DateTime Raw(std::int64_t ticks, int offsetMinutes);
    DateTime WithTicks(std::int64_t ticks) const;  // clamped to the calendar's range

    std::int64_t ticks_ = 0;
    int offsetMinutes_ = 0;
};

// The local date and time as the game sees it. By default the system clock (with an optional
// shift); tests and automation scripts set it to a fixed moment that then moves only with the
// simulated time of the engine's frames, so a run is reproducible.
class WallClock {
public:
    static DateTime Now();
    static void Set(DateTime now);              // a set clock from now on
    static void Advance(double seconds);        // moves either clock (the system clock by a shift)
    static void AdvanceSimulated(double seconds);  // each frame's duration; moves a set clock only
    static void UseSystemClock();               // real local time, shift removed
    static bool IsSystemClock();
    // The offset to give a local wall time read without one: the set clock's offset, or the
    // system's time zone rule for that moment.
    static int LocalOffsetMinutes(std::int64_t localTicks);
};

}  // namespace engine
