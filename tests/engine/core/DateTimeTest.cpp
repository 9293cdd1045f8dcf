/*
 * Checks a calendar time made of 100 ns ticks and an offset from UTC, together with the
 * process-wide clock that supplies the present time. The text tests write values out and read them
 * back through a strict ISO parser and a general one, while the arithmetic tests cover leap days,
 * differences and the limits of the calendar. Parsing depends on the clock: text without an offset
 * takes the one the clock gives, so the fixture sets a known clock before each test. The last
 * tests switch to the system clock, and one of them also changes the process time zone.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

namespace engine {
namespace {

constexpr int kTestOffset = 8 * 60;  // texts without an offset read with the set clock's +08:00

// The wall clock is process-wide: every test starts from a set clock and leaves the system one.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::Set(DateTime(2026, 12, 23, 6, 21, 22, 0, kTestOffset)); }
    // Runs after a failed assertion too, so a set or shifted clock does not reach the next test.
    // Going back to the system clock also drops any shift made by Advance.
    void TearDown() override { WallClock::UseSystemClock(); }
};

// Fractions are in ticks of a ten-millionth of a second, so .5 is 5000000, and offsets are in
// signed minutes, so -05:30 is -330. The checks are not fatal: one run shows all the fields that
// differ, with the context naming the case.
void ExpectFields(const DateTime& dt, int y, int mo, int d, int h, int mi, int s, int frac, int offset,
                  const std::string& context) {
    EXPECT_EQ(dt.Year(), y) << context;
    EXPECT_EQ(dt.Month(), mo) << context;
    EXPECT_EQ(dt.Day(), d) << context;
    EXPECT_EQ(dt.Hour(), h) << context;
    EXPECT_EQ(dt.Minute(), mi) << context;
    EXPECT_EQ(dt.Second(), s) << context;
    EXPECT_EQ(dt.FractionTicks(), frac) << context;
    EXPECT_EQ(dt.OffsetMinutes(), offset) << context;
}

// All parts have a fixed width: year 1 is written 0001 and a single tick .0000001. The sign
// belongs to the whole offset, so -330 minutes becomes -05:30.
TEST_F(DateTimeTest, IsoTextHasSevenFractionDigitsAndASignedOffset) {
    EXPECT_EQ(DateTime(2026, 12, 23, 6, 21, 22, 1234567, 60).ToIsoString(), "2026-12-23T06:21:22.1234567+01:00");
    EXPECT_EQ(DateTime(2026, 1, 2, 3, 4, 5, 0, 0).ToIsoString(), "2026-01-02T03:04:05.0000000+00:00");
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, 1, -330).ToIsoString(), "0001-01-01T00:00:00.0000001-05:30");
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 9999999, 840).ToIsoString(), "9999-12-31T23:59:59.9999999+14:00");
}

TEST_F(DateTimeTest, IsoTextReadsBackExactlyForAnyTicksAndOffset) {
    // A fixed seed, so a failing value comes up again on the next run with the same library.
    std::mt19937_64 rng(2026);
    std::uniform_int_distribution<std::int64_t> ticks(0, DateTime::kMaxTicks);
    std::uniform_int_distribution<int> offset(-DateTime::kMaxOffsetMinutes, DateTime::kMaxOffsetMinutes);
    for (int i = 0; i < 20000; ++i) {
        // Dereferenced without a check: both numbers are drawn from the type's own limits, ends
        // included, and each such pair must be accepted.
        const DateTime dt = *DateTime::FromTicks(ticks(rng), offset(rng));
        const std::string text = dt.ToIsoString();
        const auto back = DateTime::ParseIso(text);
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(back->Ticks(), dt.Ticks()) << text;
        ASSERT_EQ(back->OffsetMinutes(), dt.OffsetMinutes()) << text;
        // The general parser has to take ISO text as well, down to the last tick.
        ASSERT_EQ(DateTime::Parse(text)->Ticks(), dt.Ticks()) << "general parser on " << text;
    }
}

// Short fractions are filled up on the right, so .123 is 1230000 ticks. An offset may be Z, hours
// with minutes, or hours alone (+05 is 300); without one the set clock's offset applies, and a
// missing time is midnight.
TEST_F(DateTimeTest, ParseIsoReadsCommonIsoForms) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s, frac, offset;
    };
    const Case cases[] = {
        {"2026-12-23T06:21:22Z", 2026, 12, 23, 6, 21, 22, 0, 0},
        {"2026-12-23t06:21:22z", 2026, 12, 23, 6, 21, 22, 0, 0},
        {"2026-12-23T06:21:22.5+01:00", 2026, 12, 23, 6, 21, 22, 5000000, 60},
        {"2026-12-23T06:21:22.123-0300", 2026, 12, 23, 6, 21, 22, 1230000, -180},
        {"2026-12-23T06:21:22.123456789+05", 2026, 12, 23, 6, 21, 22, 1234567, 300},  // cut, not rounded
        {"2026-12-23T06:21:22", 2026, 12, 23, 6, 21, 22, 0, kTestOffset},
        {"2026-12-23T06:21", 2026, 12, 23, 6, 21, 0, 0, kTestOffset},
        {"2026-12-23", 2026, 12, 23, 0, 0, 0, 0, kTestOffset},
        {"  2026-12-23T06:21:22Z  ", 2026, 12, 23, 6, 21, 22, 0, 0},
    };
    for (const auto& c : cases) {
        const auto dt = DateTime::ParseIso(c.text);
        ASSERT_TRUE(dt) << c.text;
        ExpectFields(*dt, c.y, c.mo, c.d, c.h, c.mi, c.s, c.frac, c.offset, c.text);
    }
    // The general parser accepts this same text, so the refusal belongs to ParseIso alone.
    EXPECT_FALSE(DateTime::ParseIso("12/23/2026 6:21:22 AM")) << "ParseIso is for ISO text only";
}

// The default text carries neither fraction nor offset. The round trip therefore draws whole
// seconds and uses the set clock's offset, which is the one Parse fills in; with another offset
// the last check would fail.
TEST_F(DateTimeTest, DefaultTextReadsBackToTheSameSecond) {
    EXPECT_EQ(DateTime(2026, 12, 23, 6, 21, 22, 1234567, 60).ToDefaultString(), "2026/12/23 06:21:22");
    EXPECT_EQ(DateTime(2026, 12, 23).ToDefaultString(), "2026/12/23 00:00:00");
    std::mt19937_64 rng(99);
    // The whole-number division rounds down, so multiplying back by the ticks of a second cannot
    // pass kMaxTicks.
    std::uniform_int_distribution<std::int64_t> seconds(0, DateTime::kMaxTicks / DateTime::kTicksPerSecond);
    for (int i = 0; i < 5000; ++i) {
        const DateTime dt = *DateTime::FromTicks(seconds(rng) * DateTime::kTicksPerSecond, kTestOffset);
        const auto back = DateTime::Parse(dt.ToDefaultString());
        ASSERT_TRUE(back) << dt.ToDefaultString();
        ASSERT_EQ(back->Ticks(), dt.Ticks()) << dt.ToDefaultString();
        ASSERT_EQ(back->OffsetMinutes(), kTestOffset);
    }
}

// The place of the year decides the order: 2026/1/2 and 1/2/2026 are both January 2. Without AM or
// PM the hour is on the 24-hour clock, so 23:59 is valid.
TEST_F(DateTimeTest, ParseReadsTheCommonForms) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
    };
    const Case cases[] = {
        {"2026/12/23 06:21:22", 2026, 12, 23, 6, 21, 22},
        {"2026/12/23", 2026, 12, 23, 0, 0, 0},
        {"2026/1/2 7:05", 2026, 1, 2, 7, 5, 0},
        {"2026-12-23", 2026, 12, 23, 0, 0, 0},
        {"2026-12-23 06:21:22", 2026, 12, 23, 6, 21, 22},
        {"0001-01-01", 1, 1, 1, 0, 0, 0},  // the sign-in record's "never"
        {"12/23/2026 6:21:22 AM", 2026, 12, 23, 6, 21, 22},
        {"12/23/2026 6:21:22 pm", 2026, 12, 23, 18, 21, 22},
        {"12/23/2026 12:05:00 AM", 2026, 12, 23, 0, 5, 0},  // 12 AM is midnight
        {"12/23/2026 12:05:00 PM", 2026, 12, 23, 12, 5, 0},  // 12 PM is noon
        {"1/2/2026 11:59:59 PM", 2026, 1, 2, 23, 59, 59},
        {"1/2/2026", 2026, 1, 2, 0, 0, 0},
        {"1/2/2026 23:59", 2026, 1, 2, 23, 59, 0},
    };
    for (const auto& c : cases) {
        const auto dt = DateTime::Parse(c.text);
        ASSERT_TRUE(dt) << c.text;
        ExpectFields(*dt, c.y, c.mo, c.d, c.h, c.mi, c.s, 0, kTestOffset, c.text);
    }
}

TEST_F(DateTimeTest, ParseRefusesUnreadableAndOutOfRangeText) {
    // These must fail in both parsers. A few blanks around a date are fine, but ten thousand are
    // refused. The last entry gives its length of 11 to keep the zero byte after the date; built
    // from a plain C string it would end before that byte and be a valid date.
    const std::string rejects[] = {
        "", "   ", "garbage", "2026", "2026-12", "2026-13-40", "2026-00-10", "2026-12-00", "2026-04-31",
        "2026-02-29", "1900-02-29", "0000-01-01", "10000-01-01", "2026-12-23T24:00:00", "2026-12-23T23:60:00",
        "2026-12-23T23:59:60", "2026-12-23T", "2026-12-23T06", "2026-12-23T06:21:22.", "2026-12-23T06:21:22+15:00",
        "2026-12-23T06:21:22+01:60", "2026-12-23T06:21:22+1", "2026-12-23garbage", "2026/12-23", "2026-12-23 6:21 XM",
        "13/01/2026", "12/32/2026", "12/23/26", "12/23/2026 13:00:00 PM", "12/23/2026 0:00:00 AM",
        "-2026-12-23", "2026-12-23 06:21:22 Z Z", std::string(10000, '1'), std::string(10000, ' ') + "2026-12-23",
        std::string("2026-12-23\0", 11),
    };
    for (const auto& text : rejects) {
        // The message shows the first 40 characters, as two of the texts are longer than 10000.
        EXPECT_FALSE(DateTime::Parse(text)) << '"' << text.substr(0, 40) << '"';
        EXPECT_FALSE(DateTime::ParseIso(text)) << '"' << text.substr(0, 40) << '"';
    }
}

// Years divisible by 100 are leap years when 400 divides them too: 1900 is not one, 2000 and 2400
// are. The constructor path, the parser and day arithmetic must all agree on this.
TEST_F(DateTimeTest, LeapDaysFollowTheGregorianRule) {
    const std::pair<int, bool> years[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true}, {2400, true}, {4, true}};
    for (const auto& [year, leap] : years) {
        EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
        EXPECT_EQ(DateTime::Make(year, 2, 29).has_value(), leap) << year;
        // Pads the year to four digits: 4 becomes 10004, and without its first character 0004.
        const std::string text = std::to_string(year + 10000).substr(1) + "-02-29";
        EXPECT_EQ(DateTime::Parse(text).has_value(), leap) << text;
        const DateTime dayAfter = DateTime(year, 2, 28).AddDays(1);
        EXPECT_EQ(dayAfter.Month(), leap ? 2 : 3) << year;
        EXPECT_EQ(dayAfter.Day(), leap ? 29 : 1) << year;
    }
}

// 10:00 at +01:00 and 09:00 at +00:00 are the same instant, so they are equal although their hours
// differ. Subtraction gives signed seconds with the fraction kept: 09:30:00.5 less 09:00 is
// 1800.5.
TEST_F(DateTimeTest, ComparisonsAndDifferencesAreBetweenInstants) {
    const DateTime berlin = *DateTime::ParseIso("2026-01-01T10:00:00+01:00");
    const DateTime london = *DateTime::ParseIso("2026-01-01T09:00:00+00:00");
    EXPECT_EQ(berlin, london);
    EXPECT_DOUBLE_EQ(berlin - london, 0.0);
    const DateTime later = *DateTime::ParseIso("2026-01-01T09:30:00.5+00:00");
    EXPECT_LT(berlin, later);
    EXPECT_DOUBLE_EQ(later - berlin, 1800.5);
    EXPECT_DOUBLE_EQ(berlin - later, -1800.5);
}

TEST_F(DateTimeTest, DateIsMidnightOfTheSameLocalDay) {
    // At -05:00 this moment is already December 24 in UTC. Cutting the UTC day instead of the
    // local one would give the wrong date.
    const DateTime dt(2026, 12, 23, 23, 59, 59, 9999999, -300);
    const DateTime midnight = dt.Date();
    ExpectFields(midnight, 2026, 12, 23, 0, 0, 0, 0, -300, "Date()");
    EXPECT_LT(midnight, dt);
    EXPECT_LT(DateTime(2026, 12, 22, 12, 0, 0, 0, -300).Date(), midnight);
}

TEST_F(DateTimeTest, AddingTimeIsExactAndStaysInTheCalendar) {
    const DateTime dt(2026, 12, 31, 23, 59, 59, 0, 60);
    ExpectFields(dt.AddSeconds(1.5), 2027, 1, 1, 0, 0, 0, 5000000, 60, "across the year");
    // One tick. A sum kept as seconds in a double would lose it, since around the year 2026
    // neighbouring doubles lie several microseconds apart.
    EXPECT_EQ(dt.AddSeconds(0.0000001).Ticks(), dt.Ticks() + 1);
    EXPECT_EQ(dt.AddSeconds(-86400.0).Day(), 30);
    EXPECT_EQ(dt.AddDays(-365).Year(), 2025);
    // NaN leaves the time as it is, while steps too large for the calendar stop at its first or
    // last tick.
    EXPECT_EQ(dt.AddSeconds(std::nan("")).Ticks(), dt.Ticks());
    EXPECT_EQ(dt.AddSeconds(1e300).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(dt.AddSeconds(-1e300).Ticks(), 0);
    // Two thousand million days are about 1.7 * 10^21 ticks, more than 64 bits hold, so the limit
    // has to act before a plain product could overflow.
    EXPECT_EQ(dt.AddDays(2000000000).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(dt.AddDays(-2000000000).Ticks(), 0);
}

TEST_F(DateTimeTest, SetClockMovesOnlyWhenAdvanced) {
    // Must repeat the time given in SetUp, as the differences below are measured from it.
    const DateTime start(2026, 12, 23, 6, 21, 22, 0, kTestOffset);
    EXPECT_FALSE(WallClock::IsSystemClock());
    EXPECT_EQ(WallClock::Now().Ticks(), start.Ticks());
    WallClock::Advance(90);
    EXPECT_DOUBLE_EQ(WallClock::Now() - start, 90.0);
    // A frame is 166666.67 ticks. Rounded to 166667 each time, 3600 frames would run 1200 ticks
    // ahead, so the clock has to carry the remainder along.
    for (int frame = 0; frame < 3600; ++frame) WallClock::AdvanceSimulated(1.0 / 60.0);
    // A minute of frames is a minute to the tick: no rounding piles up frame after frame.
    EXPECT_EQ(WallClock::Now().Ticks(), start.AddSeconds(150).Ticks());
    EXPECT_EQ(WallClock::Now().OffsetMinutes(), kTestOffset);
    EXPECT_EQ(WallClock::LocalOffsetMinutes(start.Ticks()), kTestOffset);
}

TEST_F(DateTimeTest, SystemClockFollowsRealTimeAndCanBeShifted) {
    // Works out the present time without WallClock, as the reference for it. A microsecond is 10
    // ticks, and the ticks of 1970 move the count to the calendar's own start.
    auto realUtcTicks = [] {
        const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
        const auto unixEpoch = DateTime(1970, 1, 1).Ticks();
        return unixEpoch + std::chrono::duration_cast<std::chrono::microseconds>(since1970).count() * 10;
    };
    WallClock::UseSystemClock();
    EXPECT_TRUE(WallClock::IsSystemClock());
    // The two clocks are read one after the other, so up to 5 s between them is accepted.
    EXPECT_NEAR(static_cast<double>(WallClock::Now().UtcTicks() - realUtcTicks()), 0.0, 5.0 * DateTime::kTicksPerSecond);
    // Simulated time moves a set clock but must leave the system clock alone; Advance shifts both.
    WallClock::AdvanceSimulated(3600);  // real time runs by itself
    EXPECT_NEAR(static_cast<double>(WallClock::Now().UtcTicks() - realUtcTicks()), 0.0, 5.0 * DateTime::kTicksPerSecond);
    WallClock::Advance(3600);
    EXPECT_NEAR(static_cast<double>(WallClock::Now().UtcTicks() - realUtcTicks()), 3600.0 * DateTime::kTicksPerSecond,
                5.0 * DateTime::kTicksPerSecond);
    // Choosing the system clock again clears the hour's shift.
    WallClock::UseSystemClock();
    EXPECT_NEAR(static_cast<double>(WallClock::Now().UtcTicks() - realUtcTicks()), 0.0, 5.0 * DateTime::kTicksPerSecond);
}

// A script's "clock +SECONDS" may ask for any number: either clock must stop at the calendar's
// first or last second (as a set date cannot lie outside it) and come back from there.
TEST_F(DateTimeTest, HugeClockStepsStopAtTheCalendarsEnds) {
    const struct {
        const char* what;
        bool systemClock;
        double step;
        int year;  // where the clock reads after the step
    } cases[] = {
        // Two steps of 10^10 s are 634 years: past what the system clock's nanoseconds hold.
        {"set clock forward", false, 1e10, 2660},    {"set clock back", false, -1e10, 1393},
        {"set clock far forward", false, 1e300, 9999}, {"set clock far back", false, -1e300, 1},
        {"system clock forward", true, 1e10, 2660},  {"system clock back", true, -1e10, 1393},
        {"system clock far forward", true, 1e300, 9999}, {"system clock far back", true, -1e300, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts afresh: this call drops the shift left by the row before, and Set
        // replaces the clock altogether.
        if (c.systemClock) WallClock::UseSystemClock();
        else WallClock::Set(DateTime(2026, 12, 23, 6, 21, 22, 0, kTestOffset));
        WallClock::Advance(c.step);
        WallClock::Advance(c.step);  // a second step must not overflow the first
        const DateTime end = WallClock::Now();
        EXPECT_EQ(end.Year(), c.year);
        // Steps back towards the middle of the calendar. If the clock had kept the full 10^300 s
        // and cut it off on reading, it would still stand at the end and the difference would be
        // 0.
        WallClock::Advance(c.step > 0 ? -86400.0 : 86400.0);
        EXPECT_NEAR(std::fabs(WallClock::Now() - end), 86400.0, 5.0) << "a day's step back from the end is a day";
    }
}

// Restores the process time zone, which the system clock reads.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; the destructor does the same after putting the old
        // value back.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from a TZ set to an empty text; the
    // destructor then removes the variable.
    std::optional<std::string> old_;
};

TEST_F(DateTimeTest, TextWithoutOffsetTakesTheSystemZoneRuleOfThatDay) {
    // Without the zone's file the C library could not apply Berlin's rules, and the offsets below
    // would not hold.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no time zone data";
    // Set before the clock and the parser are asked for an offset. It is undone at the end of the
    // test body, before TearDown.
    ScopedTimeZone berlin("Europe/Berlin");
    WallClock::UseSystemClock();
    EXPECT_EQ(DateTime::Parse("2026/01/15 12:00:00")->OffsetMinutes(), 60);
    EXPECT_EQ(DateTime::Parse("2026/07/15 12:00:00")->OffsetMinutes(), 120);  // summer time
    EXPECT_EQ(DateTime::Parse("2026/07/15 12:00:00")->Hour(), 12) << "the wall time is kept as written";
    const DateTime now = WallClock::Now();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The C library's local time is the reference here. Its tm_gmtoff is in seconds east of UTC,
    // hence the division to minutes.
    EXPECT_EQ(now.OffsetMinutes(), local.tm_gmtoff / 60);
    EXPECT_EQ(now.Hour(), local.tm_hour);
}

}  // namespace
}  // namespace engine
