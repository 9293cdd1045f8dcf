// Stored date texts (sign-in days, the time of the last power refill) read back with
// DateTime::Parse and DateTime::ParseIso, under the system clock's zone rules and under a set clock.
//
// Invariants: every date read lies in the calendar's range with valid fields; ParseIso agrees
// with Parse; the lossless ISO text reads back to the same ticks and offset; the stored short
// text reads back to the same wall time, to the second.
#include <cstdlib>
#include <ctime>

#include "FuzzCheck.h"
#include "engine/core/DateTime.h"

using engine::DateTime;
using engine::WallClock;

namespace {

std::string Describe(const DateTime& dt) {
    return dt.ToIsoString() + " (ticks " + std::to_string(dt.Ticks()) + ", offset " +
           std::to_string(dt.OffsetMinutes()) + ")";
}

void CheckFields(const DateTime& dt) {
    FUZZ_CHECK(dt.Ticks() >= 0 && dt.Ticks() <= DateTime::kMaxTicks, Describe(dt));
    FUZZ_CHECK(std::abs(dt.OffsetMinutes()) <= DateTime::kMaxOffsetMinutes, Describe(dt));
    const auto made = DateTime::Make(dt.Year(), dt.Month(), dt.Day(), dt.Hour(), dt.Minute(), dt.Second(),
                                     dt.FractionTicks(), dt.OffsetMinutes());
    FUZZ_CHECK(made && made->Ticks() == dt.Ticks(), "fields do not rebuild the date: " + Describe(dt));
}

void CheckRoundTrips(const DateTime& dt) {
    const std::string iso = dt.ToIsoString();
    const auto isoBack = DateTime::ParseIso(iso);
    FUZZ_CHECK(isoBack && isoBack->Ticks() == dt.Ticks() && isoBack->OffsetMinutes() == dt.OffsetMinutes(),
               "ISO text does not read back: " + iso);

    // The short form has no fraction and no offset: the wall time comes back, to the second.
    const std::string stored = dt.ToDefaultString();
    const auto storedBack = DateTime::Parse(stored);
    FUZZ_CHECK(storedBack && storedBack->Ticks() == dt.Ticks() - dt.FractionTicks(),
               "stored text \"" + stored + "\" does not read back as " + Describe(dt));
}

void CheckReaders(std::string_view text) {
    const auto iso = DateTime::ParseIso(text);
    const auto any = DateTime::Parse(text);
    if (iso) {
        FUZZ_CHECK(any && any->Ticks() == iso->Ticks() && any->OffsetMinutes() == iso->OffsetMinutes(),
                   "Parse disagrees with ParseIso on \"" + std::string(text) + "\"");
    }
    if (any) {
        CheckFields(*any);
        CheckRoundTrips(*any);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    // A zone with summer time, so that texts without an offset meet the gaps and overlaps.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    WallClock::UseSystemClock();
    CheckReaders(text);
    WallClock::Set(DateTime(2026, 12, 23, 6, 21, 22, 0, -9 * 60 - 30));
    CheckReaders(text);
    WallClock::UseSystemClock();
    return 0;
}
