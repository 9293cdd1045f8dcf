// The portable number texts stand in for the standard ones in the browser build; stored texts
// and shown numbers depend on them, so they must give the standard's bytes exactly.
#include "engine/core/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/core/compat/BitCast.h"

namespace engine::compat {
namespace {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// No standard floating-point charconv to compare with here; the browser build runs the
// round-trip tests of TextFormat instead.
#else
template <class F>
std::string StdText(F v, bool scientific) {
    // to_chars writes no terminating zero, so the text is built from the returned end pointer.
    char buf[128];
    auto r = scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                        : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class F>
std::string PortableText(F v, bool scientific) {
    // A failed conversion becomes the text "<error>", which no number prints as, so it shows up as
    // an ordinary mismatch in the comparison.
    char buf[128];
    auto r = scientific ? PortableToCharsScientific(buf, buf + sizeof buf, v) : PortableToChars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}

template <class F>
void ExpectSameText(F v) {
    // Texts are compared, not values, so "-0" and "0" count as different and a NaN can be checked
    // too. ASSERT leaves only this helper, and the calling test goes on with its next value.
    for (bool scientific : {false, true}) ASSERT_EQ(PortableText(v, scientific), StdText(v, scientific)) << v;
}

TEST(FloatCharsTest, PortableTextMatchesTheStandardLibraryByteForByte) {
    // The edges where the choice between fixed and scientific form, or the digit count, flips.
    const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 0.30000000000000004, 3600, 1e5, 99999, 123456,
                              1e-4, 1e-5, 0.001, 1e15, 1e16, 1e21, 1e22, 5e-324, 2.2250738585072014e-308,
                              std::numeric_limits<double>::max(), 66.5, 2.25, 1.0 / 3.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double d : doubles) {
        ExpectSameText(d);
        // The float form needs its own shortest digits: 0.1f must print as "0.1", not as the
        // digits of the double it widens to, 0.10000000149011612.
        ExpectSameText(static_cast<float>(d));
    }
    // The fixed seed gives the same sequence on each run, so a mismatch can be reproduced.
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over all exponents, and so reach very large and very small
        // values, subnormals and NaNs that random decimals would hardly ever hit.
        ExpectSameText(BitCast<float>(static_cast<std::uint32_t>(rng())));
        ExpectSameText(BitCast<double>(rng()));
        // Short decimals, the kind the game stores (prices, sensitivities, seconds).
        const double shortOne = static_cast<double>(rng() % 2000000) / std::pow(10.0, static_cast<int>(rng() % 8));
        ExpectSameText(shortOne);
        ExpectSameText(static_cast<float>(shortOne));
    }
}
#endif

// One text to parse and what must come back. The value is compared only when ec reports success,
// and consumed is skipped for invalid_argument, so the zeros in those rows are fillers.
struct ParseCase {
    const char* what;
    const char* text;
    std::errc ec;
    // Characters read, counted from the start of the text: "7.25kg" gives 4, and "2e+" gives 1
    // because an exponent without digits is not part of the number.
    std::size_t consumed;
    double value;
};

TEST(FloatCharsTest, PortableParseTakesTheStandardGeneralForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const ParseCase cases[] = {
        {"plain", "1.5", std::errc(), 3, 1.5},
        {"negative exponent", "-25e-1", std::errc(), 6, -2.5},
        {"point first", ".5", std::errc(), 2, 0.5},
        {"point last", "5.", std::errc(), 2, 5.0},
        {"exponent without digits stops before e", "2e", std::errc(), 1, 2.0},
        {"exponent with bare sign stops before e", "2e+", std::errc(), 1, 2.0},
        {"trailing text stops the number", "7.25kg", std::errc(), 4, 7.25},
        {"infinity", "-Infinity", std::errc(), 9, -inf},
        {"inf", "inf", std::errc(), 3, inf},
        {"no plus sign", "+1", std::errc::invalid_argument, 0, 0},
        {"no leading blank", " 1", std::errc::invalid_argument, 0, 0},
        {"no digits", "-.", std::errc::invalid_argument, 0, 0},
        {"hexadecimal reads as its zero", "0x10", std::errc(), 1, 0.0},
        {"overflow", "1e999", std::errc::result_out_of_range, 5, 0},
        {"underflow to zero", "1e-999", std::errc::result_out_of_range, 6, 0},
    };
    for (const ParseCase& c : cases) {
        const std::string text = c.text;
        double value = 0;
        auto r = PortableFromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(r.ec, c.ec) << c.what;
        // A number out of range is still read to its end: "1e999" must report all 5 characters, so
        // that a caller can carry on behind it.
        if (c.ec != std::errc::invalid_argument) EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.consumed) << c.what;
        if (c.ec == std::errc()) EXPECT_EQ(value, c.value) << c.what;
    }
    // NaN is kept out of the table because it never equals itself, so the value comparison there
    // would fail. The number ends after "nan" and "(123)", 3 + 5 = 8 characters, and leaves the x.
    // Parsing into a float also covers the other type.
    const std::string nan = "nan(123)x";
    float f = 0;
    auto r = PortableFromChars(nan.data(), nan.data() + nan.size(), f);
    EXPECT_TRUE(std::isnan(f));
    EXPECT_EQ(r.ptr, nan.data() + 8);
}

}  // namespace
}  // namespace engine::compat
