/*
 * Converts between calendar fields, 100 ns ticks and text, and supplies the current local time.
 * Fields become a day count and then ticks in DateTime::Make, which also does the range checks;
 * the getters reverse the path through CivilOf. The parsers fill a Fields record through a Reader,
 * and Build hands it to Make. A text without an offset makes Build ask WallClock for one, so
 * parsing depends on the clock's current mode. That mode and its data sit in one static
 * ClockState, which is read and changed without locking.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithms).
constexpr std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Integer division rounds toward zero; subtracting 399 first makes negative years round down
    // to their 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself: y is 1969, era 4, doy 306 and doe 135080, so 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. The last day of an era, doe
    // 146096, gives (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    // Months 1 and 2 belong to the next calendar year, undoing the March start. Day 11016 gives
    // era 4, yoe 399, mp 11 and d 29, hence 2000-02-29.
    return {static_cast<int>(yoe + era * 400) + (m <= 2), m, d};
}

// constexpr: dates built during static initialisation of other files need it already.
constexpr std::int64_t kEpochDay = DaysFromCivil(1, 1, 1);  // day 0 of the ticks

// Plain division is enough because stored ticks are not negative.
Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::kTicksPerDay + kEpochDay); }

std::int64_t ClampTicks(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, DateTime::kMaxTicks); }

// [SECTION] Text reading
// A cursor over the text; each form is read as a whole or not at all.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // The '\0' at the end matches no digit, blank or expected letter, so the reading methods need
    // no end check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    bool TakeNoCase(char upper) {
        if (std::toupper(static_cast<unsigned char>(Peek())) != upper) return false;
        ++pos_;
        return true;
    }
    int SkipBlanks() {
        int n = 0;
        while (Peek() == ' ' || Peek() == '\t') ++pos_, ++n;
        return n;
    }
    // Between minDigits and maxDigits decimal digits; -1 when fewer are there.
    int Number(int minDigits, int maxDigits) {
        int value = 0, count = 0;
        while (count < maxDigits && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        // Digits already read stay consumed on failure; the callers then give up the whole form
        // instead of going back.
        return count >= minDigits ? value : -1;
    }
    // Fraction digits as ticks; digits past the seventh are read and dropped.
    int FractionTicks() {
        int ticks = 0, count = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            if (count < 7) ticks = ticks * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        if (count == 0) return -1;
        // Pads to seven digits so that the value counts ticks: ".5" becomes 5000000 and ".1234"
        // becomes 1234000.
        for (; count < 7; ++count) ticks *= 10;
        return ticks;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    // Empty means the text named no offset, which Build treats differently from an explicit zero.
    std::optional<int> offsetMinutes;
};

constexpr std::size_t kMaxTextLength = 64;  // far longer than any date form

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// "Z", "+hh:mm", "+hhmm" or "+hh".
bool ReadOffset(Reader& r, Fields& f) {
    if (r.TakeNoCase('Z')) {
        f.offsetMinutes = 0;
        return true;
    }
    // Noted before the sign is taken, since Take moves past it.
    const bool negative = r.Peek() == '-';
    if (!r.Take('+') && !r.Take('-')) return false;
    const int hours = r.Number(2, 2);
    if (hours < 0) return false;
    int minutes = 0;
    if (r.Take(':')) {
        minutes = r.Number(2, 2);
        if (minutes < 0) return false;
    } else if (!r.AtEnd()) {
        // Without a colon, whatever is left must start with two minute digits, so "+0130" is read
        // and "+01x" is refused.
        minutes = r.Number(2, 2);
        if (minutes < 0) return false;
    }
    if (minutes > 59) return false;
    const int total = hours * 60 + minutes;
    // "+14:00" makes 840 and passes; "+14:01" makes 841 and is refused.
    if (total > DateTime::kMaxOffsetMinutes) return false;
    f.offsetMinutes = negative ? -total : total;
    return true;
}

// "H:mm[:ss[.f...]]"; strict ISO asks for two hour digits.
bool ReadTime(Reader& r, Fields& f, bool twoDigitHour) {
    f.hour = r.Number(twoDigitHour ? 2 : 1, 2);
    if (f.hour < 0 || !r.Take(':')) return false;
    f.minute = r.Number(2, 2);
    if (f.minute < 0) return false;
    if (r.Take(':')) {
        f.second = r.Number(2, 2);
        if (f.second < 0) return false;
        if (r.Take('.') || r.Take(',')) {
            f.fraction = r.FractionTicks();
            if (f.fraction < 0) return false;
        }
    }
    return true;
}

// " AM" / "PM" after a time turns hours 1-12 into 0-23; anything else out of range stays invalid.
bool ReadMeridiem(Reader& r, Fields& f) {
    r.SkipBlanks();
    const bool am = r.TakeNoCase('A');
    const bool pm = !am && r.TakeNoCase('P');
    // No marker is not an error: the hour stays on the 24-hour scale, and the text that follows is
    // left for the caller to judge.
    if (!am && !pm) return true;
    if (!r.TakeNoCase('M')) return false;
    if (f.hour < 1 || f.hour > 12) return false;
    // The remainder turns 12 into 0 first: 12 AM becomes 0, 12 PM becomes 12 and 5 PM becomes 17.
    f.hour = f.hour % 12 + (pm ? 12 : 0);
    return true;
}

std::optional<DateTime> Build(const Fields& f) {
    const int offset = f.offsetMinutes.value_or(0);
    auto dt = DateTime::Make(f.year, f.month, f.day, f.hour, f.minute, f.second, f.fraction, offset);
    // A failed check or an explicit offset ends here. Otherwise the ticks were made with offset 0
    // and serve as the local time whose offset is looked up; the result keeps those ticks and
    // changes the offset alone.
    if (!dt || f.offsetMinutes) return dt;
    return DateTime::FromTicks(dt->Ticks(), WallClock::LocalOffsetMinutes(dt->Ticks()));
}

std::optional<DateTime> ReadIso(std::string_view text) {
    Reader r(text);
    Fields f;
    f.year = r.Number(4, 4);
    if (f.year < 0 || !r.Take('-')) return std::nullopt;
    f.month = r.Number(2, 2);
    if (f.month < 0 || !r.Take('-')) return std::nullopt;
    f.day = r.Number(2, 2);
    if (f.day < 0) return std::nullopt;
    if (r.TakeNoCase('T')) {
        if (!ReadTime(r, f, true)) return std::nullopt;
        if (!r.AtEnd() && !ReadOffset(r, f)) return std::nullopt;
    }
    // Left-over text refuses the form, which lets Parse try the looser ones: "2026-12-23 6:21"
    // fails here and is then read by ReadYearFirst.
    if (!r.AtEnd()) return std::nullopt;
    return Build(f);
}

// Optional " time [AM|PM] [offset]" after a date.
bool ReadOptionalTime(Reader& r, Fields& f, bool allowT) {
    if (r.AtEnd()) return true;
    // A date and its time need a separator: a 'T' where the form allows it, or at least one blank.
    if (!(allowT && r.TakeNoCase('T')) && r.SkipBlanks() == 0) return false;
    if (!ReadTime(r, f, false) || !ReadMeridiem(r, f)) return false;
    r.SkipBlanks();
    if (!r.AtEnd() && !ReadOffset(r, f)) return false;
    return r.AtEnd();
}

std::optional<DateTime> ReadYearFirst(std::string_view text) {
    Reader r(text);
    Fields f;
    f.year = r.Number(4, 4);
    const char sep = r.Peek();
    // Taking the same character again after the month refuses mixed forms such as "2026/1-2".
    if (f.year < 0 || (sep != '/' && sep != '-') || !r.Take(sep)) return std::nullopt;
    f.month = r.Number(1, 2);
    if (f.month < 0 || !r.Take(sep)) return std::nullopt;
    f.day = r.Number(1, 2);
    if (f.day < 0 || !ReadOptionalTime(r, f, sep == '-')) return std::nullopt;
    return Build(f);
}

std::optional<DateTime> ReadMonthFirst(std::string_view text) {
    Reader r(text);
    Fields f;
    f.month = r.Number(1, 2);
    if (f.month < 0 || !r.Take('/')) return std::nullopt;
    f.day = r.Number(1, 2);
    if (f.day < 0 || !r.Take('/')) return std::nullopt;
    f.year = r.Number(4, 4);
    if (f.year < 0 || !ReadOptionalTime(r, f, false)) return std::nullopt;
    return Build(f);
}

}  // namespace

// [SECTION] Construction and fields
DateTime DateTime::Raw(std::int64_t ticks, int offsetMinutes) {
    // Checks nothing; callers must pass ticks from 0 to kMaxTicks and an offset within the limit.
    DateTime dt;
    dt.ticks_ = ticks;
    dt.offsetMinutes_ = offsetMinutes;
    return dt;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int fractionTicks,
                   int offsetMinutes) {
    const auto made = Make(year, month, day, hour, minute, second, fractionTicks, offsetMinutes);
    assert(made && "DateTime: field out of range (use DateTime::Make for values read from data)");
    // Where assertions are compiled out, invalid fields leave the default value, 0001-01-01
    // 00:00:00 +00:00.
    if (made) *this = *made;
}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second,
                                       int fractionTicks, int offsetMinutes) {
    // The month needs no test of its own: for month 13 DaysInMonth answers 0, and a day of 1 or
    // more exceeds that.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
    if (std::abs(offsetMinutes) > kMaxOffsetMinutes) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day) - kEpochDay;
    const std::int64_t ticks = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                               second * kTicksPerSecond + fractionTicks;
    return Raw(ticks, offsetMinutes);
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t localTicks, int offsetMinutes) {
    if (localTicks < 0 || localTicks > kMaxTicks || std::abs(offsetMinutes) > kMaxOffsetMinutes) return std::nullopt;
    return Raw(localTicks, offsetMinutes);
}

// The result may lie outside the calendar's tick range: 0001-01-01 00:00 at +01:00 gives
// -36000000000. It serves comparisons and differences and must not be passed to Raw.
std::int64_t DateTime::UtcTicks() const { return ticks_ - offsetMinutes_ * kTicksPerMinute; }
int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks_ % kTicksPerMinute / kTicksPerSecond); }
int DateTime::FractionTicks() const { return static_cast<int>(ticks_ % kTicksPerSecond); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// [SECTION] Arithmetic
DateTime DateTime::WithTicks(std::int64_t ticks) const { return Raw(ClampTicks(ticks), offsetMinutes_); }

DateTime DateTime::Date() const { return Raw(ticks_ - ticks_ % kTicksPerDay, offsetMinutes_); }

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    // Clamped in double first: a huge amount must not overflow the integer sum.
    const double limit = static_cast<double>(kMaxTicks);
    // With the amount held to one calendar length either way, the sum below stays within 64 bits,
    // and WithTicks then brings it back into range.
    const double delta = std::clamp(seconds * static_cast<double>(kTicksPerSecond), -limit, limit);
    return WithTicks(ticks_ + std::llround(delta));
}

DateTime DateTime::AddDays(int days) const {
    // One day more than the calendar holds is enough to reach either end from anywhere, so
    // clamping the day count loses nothing.
    constexpr std::int64_t kMaxDays = kMaxTicks / kTicksPerDay + 1;  // keeps the product in range
    return WithTicks(ticks_ + std::clamp<std::int64_t>(days, -kMaxDays, kMaxDays) * kTicksPerDay);
}

double operator-(const DateTime& a, const DateTime& b) {
    // Subtracted as integers first, because a double cannot hold every tick count of this size
    // exactly.
    return static_cast<double>(a.UtcTicks() - b.UtcTicks()) / static_cast<double>(DateTime::kTicksPerSecond);
}

// [SECTION] Text
std::string DateTime::ToIsoString() const {
    const Civil c = CivilOf(ticks_);
    // The sign is printed separately because the hour part alone would lose it: -30 minutes has 0
    // hours and must read "-00:30".
    const int offset = std::abs(offsetMinutes_);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", c.year, c.month, c.day, Hour(),
                  Minute(), Second(), FractionTicks(), offsetMinutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
    return buf;
}

std::string DateTime::ToDefaultString() const {
    const Civil c = CivilOf(ticks_);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                  Second());
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // Refuses very long input before Trim scans it; up to 256 characters may come in, of which 64
    // may remain after trimming.
    if (text.size() > kMaxTextLength * 4) return std::nullopt;
    text = Trim(text);
    if (text.empty() || text.size() > kMaxTextLength) return std::nullopt;
    return ReadIso(text);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (text.size() > kMaxTextLength * 4) return std::nullopt;
    text = Trim(text);
    if (text.empty() || text.size() > kMaxTextLength) return std::nullopt;
    if (auto iso = ReadIso(text)) return iso;
    if (auto yearFirst = ReadYearFirst(text)) return yearFirst;
    // Tried last, with the month leading: "03/04/2026" is 4 March.
    return ReadMonthFirst(text);
}

// [SECTION] WallClock
namespace {

struct ClockState {
    bool system = true;
    double systemShiftSeconds = 0;  // system mode: Advance() moves the real clock by this much
    DateTime setAt;                 // set mode: the moment given to Set()
    double setElapsedSeconds = 0;   // set mode: time moved since, kept apart to avoid rounding drift
};

ClockState& Clock() {
    // Created on first use, so the clock also works while other files' static objects are being
    // initialised.
    static ClockState state;
    return state;
}

DateTime SystemNow(double shiftSeconds) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const auto shift = std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(shiftSeconds));
    // Summed in ticks: a shift of centuries overflows the system clock's nanoseconds.
    const std::int64_t unixTicks =
        (std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()) + shift).count();
    std::int64_t seconds = unixTicks / DateTime::kTicksPerSecond;
    std::int64_t fraction = unixTicks % DateTime::kTicksPerSecond;
    // Division rounds toward zero, so a time before 1970 can leave a negative fraction. For -1
    // tick, seconds 0 and fraction -1 become seconds -1 and fraction 9999999.
    if (fraction < 0) fraction += DateTime::kTicksPerSecond, --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A 32-bit time_t (the browser's) ends in 2038: a later moment must not wrap to the past.
    if (static_cast<std::int64_t>(t) == seconds && localtime_r(&t, &local)) {
        // A leap second (tm_sec 60) is shown as the last second of the minute.
        const auto dt = DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(fraction),
                                       static_cast<int>(local.tm_gmtoff / 60));
        // Make refuses a local year past 9999 or an offset beyond 14 hours; the UTC path below
        // then answers.
        if (dt) return *dt;
    }
    // No time zone rules (or a clock beyond year 9999): UTC still tells the right instant.
    const std::int64_t ticks = ClampTicks(unixTicks - (DaysFromCivil(1, 1, 1) * DateTime::kTicksPerDay));
    // The optional is never empty here, since the ticks were clamped and offset 0 is allowed.
    return *DateTime::FromTicks(ticks, 0);
}

}  // namespace

DateTime WallClock::Now() {
    const ClockState& c = Clock();
    if (c.system) return SystemNow(c.systemShiftSeconds);
    // Worked out from the set moment on each call, so rounding to ticks does not add up over many
    // frames. The set moment's offset is kept.
    return c.setAt.AddSeconds(c.setElapsedSeconds);
}

void WallClock::Set(DateTime now) {
    ClockState& c = Clock();
    c.system = false;
    c.setAt = now;
    c.setElapsedSeconds = 0;
}

void WallClock::Advance(double seconds) {
    if (std::isnan(seconds)) return;
    ClockState& c = Clock();
    if (!c.system) {
        // Lands on the calendar's first or last moment, as a set clock would, and moves from
        // there: a step back after a huge step forward is a step back from the year 9999.
        c.setAt = Now().AddSeconds(seconds);
        // The elapsed time is now part of setAt and would count twice if kept. Set at 10:00:00
        // with 5 seconds elapsed, Advance(10) stores 10:00:15 and 0.
        c.setElapsedSeconds = 0;
        return;
    }
    // The shift keeps the system clock inside the calendar (years 1 to 9999).
    const double nowUnix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double firstUnix = -62135596800.0;   // 0001-01-01T00:00:00Z
    const double lastUnix = 253402300799.0;    // 9999-12-31T23:59:59Z
    // The limits are relative to the present moment. Time running on past the last one is caught
    // by the clamp in SystemNow.
    c.systemShiftSeconds = std::clamp(c.systemShiftSeconds + seconds, firstUnix - nowUnix, lastUnix - nowUnix);
}

void WallClock::AdvanceSimulated(double seconds) {
    ClockState& c = Clock();
    // The system clock moves by itself and is left alone. A NaN is refused because it would stay
    // in the sum from then on.
    if (!c.system && !std::isnan(seconds)) c.setElapsedSeconds += seconds;
}

// Replacing the whole state drops the shift, the set moment and the elapsed time together.
void WallClock::UseSystemClock() { Clock() = ClockState{}; }

bool WallClock::IsSystemClock() { return Clock().system; }

int WallClock::LocalOffsetMinutes(std::int64_t localTicks) {
    const ClockState& c = Clock();
    const DateTime now = Now();
    // A set clock answers with its own offset for any date, so parsed texts do not depend on the
    // machine's time zone.
    if (!c.system) return now.OffsetMinutes();
    // Offset 0 is a placeholder, used just to split the ticks into fields; the clamp guarantees a
    // value.
    const auto wall = DateTime::FromTicks(std::clamp<std::int64_t>(localTicks, 0, DateTime::kMaxTicks), 0);
    std::tm local{};
    local.tm_year = wall->Year() - 1900;
    local.tm_mon = wall->Month() - 1;
    local.tm_mday = wall->Day();
    local.tm_hour = wall->Hour();
    local.tm_min = wall->Minute();
    local.tm_sec = wall->Second();
    local.tm_isdst = -1;  // let the zone rules decide whether summer time applies
    const std::time_t t = std::mktime(&local);
    std::tm check{};
    // mktime turns the local fields into an instant, and localtime_r reports the offset in force
    // then, such as 7200 seconds for 120 minutes. If either fails, the present offset stands in.
    if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &check)) return now.OffsetMinutes();
    const int offset = static_cast<int>(check.tm_gmtoff / 60);
    return std::abs(offset) <= DateTime::kMaxOffsetMinutes ? offset : now.OffsetMinutes();
}

}  // namespace engine
