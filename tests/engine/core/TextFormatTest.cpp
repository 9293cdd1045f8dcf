/*
 * Checks the conversions between values and text: filling numbered patterns, writing floats and
 * doubles in their shortest form, and parsing numbers back. Most tests walk a table of inputs and
 * expected results. Failures matter as much as results: a bad pattern keeps its text and logs one
 * line, and a failed parse leaves its output untouched. Writing and parsing are also run against
 * each other on random bit patterns, which must come back unchanged.
 */
#include "engine/core/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/compat/BitCast.h"

namespace engine {
namespace {

// Holds the finished text, since Format already runs while the table is built. That lets each row
// pass arguments of other types and number.
struct FormatCase {
    std::string got;
    std::string expected;
};

TEST(TextFormatTest, FormatsItemsAsTheGameShowsThem) {
    // The number format is applied first and the alignment after it: "{0, 4:00}" turns 7 into "07"
    // and then pads it to "  07". A positive width pads on the left, a negative one on the right.
    // 2.25 is exact in binary and therefore a true tie, which tells rounding away from zero (2.3)
    // from rounding to even (2.2). The lowest integers are listed because they have no positive
    // counterpart of their type, so code that simply negates them would overflow.
    const FormatCase cases[] = {
        {Format("{0:00}:{1:00}", 5, 9), "05:09"},  // countdown
        {Format("{0:00}:{1:00}", 0, 0), "00:00"},
        {Format("{0:00}", 123), "123"},  // padding never cuts digits
        {Format("{0:00}", -5), "-05"},   // sign before the padding
        {Format("{0:000}", 7), "007"},
        {Format("{0}/3", 2), "2/3"},
        {Format("{1}{0}{1}", "a", std::string("b")), "bab"},
        {Format("Picture/Ailen/{0}/{1}", std::string_view("City"), 3), "Picture/Ailen/City/3"},
        {Format("{0}", 66.5f), "66.5"},
        {Format("{0}", 0.1f), "0.1"},  // the float's own shortest text, not 0.100000001
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", true), "True"},
        {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Format("{0:00}", std::numeric_limits<int>::min()), "-2147483648"},
        {Format("{0:0.0}", 2.25), "2.3"},  // half away from zero
        {Format("{0:0.0}", -2.25), "-2.3"},
        {Format("{0:F1}", 2.25f), "2.3"},
        {Format("{0:F2}", 2.675), "2.68"},  // rounds the text shown, not the binary neighbour below
        {Format("{0:F}", 3), "3.00"},
        {Format("{0:F0}", 9.5), "10"},
        {Format("{0:0.00}", 99.996), "100.00"},  // carry through every digit
        {Format("{0:00}", 2.5), "03"},
        {Format("{0:0}", -0.4), "0"},  // no "-0"
        {Format("{0:0.0}", 0.04), "0.0"},
        {Format("{0:#.##}", 1.5), "1.5"},
        {Format("{0:0.##}", 2.0), "2"},
        {Format("{0:D3}", 5), "005"},
        {Format("{0:D3}", -5), "-005"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N2}", -1234.5), "-1,234.50"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0, 4:00}]", 7), "[  07]"},
        {Format("{{{0}}}", 1), "{1}"},  // escaped braces around an item
        {Format("{0:00}", "text"), "text"},  // strings ignore the format
        {Format("{0:F1}", std::numeric_limits<double>::infinity()), "Infinity"},
        {Format("no items"), "no items"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormatTest, GoodPatternsLogNothing) {
    ScopedLogCapture log;
    // The text is dropped on purpose, as only the log counts here. The pattern mixes formats,
    // escaped braces and an alignment, and uses item 0 twice.
    Format("{0:00}:{1:00} {{x}} {0,3}", 1, 2);
    EXPECT_FALSE(log->Contains("FORMAT:"));
}

struct BadPattern {
    // Kept as a function and not as a finished text, so that the call happens inside the log
    // capture of its own case.
    std::function<std::string()> format;
    std::string expected;
    const char* why;
};

// A bad pattern comes from data (a label text, a template): the text stays readable, the call
// logs one line, and nothing crashes.
TEST(TextFormatTest, BadPatternKeepsTheItemTextAndLogsOneLine) {
    // A faulty item is copied as it stands and the rest of the pattern is still filled: "{0} {5}
    // {" with the argument 1 gives "1 {5} {". The index of twenty nines does not fit into 64 bits,
    // so it must be refused and not wrap round to an index that exists.
    const BadPattern cases[] = {
        {[] { return Format("{"); }, "{", "lone open brace"},
        {[] { return Format("{5}", 1); }, "{5}", "index out of range"},
        {[] { return Format("{0}"); }, "{0}", "no arguments at all"},
        {[] { return Format("a {0", 1); }, "a {0", "unclosed item"},
        {[] { return Format("x}"); }, "x}", "lone close brace"},
        {[] { return Format("{x}", 1); }, "{x}", "index is not a number"},
        {[] { return Format("{-1}", 1); }, "{-1}", "negative index"},
        {[] { return Format("{0:D2}", 1.5); }, "{0:D2}", "integer format on a float"},
        {[] { return Format("{0:Q}", 1); }, "{0:Q}", "unknown format"},
        {[] { return Format("{0} {5} {", 1); }, "1 {5} {", "several problems, still one line"},
        {[] { return Format("{ {0}", 7); }, "{ 7", "open brace before an item"},
        {[] { return Format("{99999999999999999999}", 1); }, "{99999999999999999999}", "huge index"},
        {[] { return Format("{0,99999}", 1); }, "{0,99999}", "huge alignment"},
        {[] { return Format("{0:F999}", 1.0); }, "{0:F999}", "huge precision"},
    };
    for (const auto& c : cases) {
        // A new capture for each case starts the count at zero, so a line logged by an earlier
        // case cannot hide a missing one.
        ScopedLogCapture log;
        EXPECT_EQ(c.format(), c.expected) << c.why;
        EXPECT_EQ(log->Count("FORMAT:"), 1) << c.why;
    }
}

TEST(TextFormatTest, FloatTextIsTheShortestReadableForm) {
    // The rows around the switch to an exponent are the ones to watch. 0.0001 stays plain and
    // 0.00001 becomes "1E-05"; 1e7 gets an exponent although 16777216 does not, because that value
    // needs all eight digits. Negative zero keeps its sign here, unlike in a Format item with the
    // pattern "0".
    const std::pair<float, const char*> cases[] = {
        {100.0f, "100"},
        {66.5f, "66.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},  // as many digits as the value needs: no exponent
        {123456789.0f, "1.2345679E+08"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatText(value), text);
    // Doubles stay plain for longer than floats: 1e14 is written out and 1e15 is the first power
    // of ten with an exponent.
    EXPECT_EQ(DoubleText(1e14), "100000000000000");
    EXPECT_EQ(DoubleText(1e15), "1E+15");
    EXPECT_EQ(DoubleText(0.1 + 0.2), "0.30000000000000004");
}

TEST(TextFormatTest, FloatAndDoubleTextReadBackBitForBit) {
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random numbers from a range, reach all magnitudes, both signs and the
        // subnormal values.
        const float f = engine::compat::BitCast<float>(static_cast<std::uint32_t>(rng()));
        // NaN has many bit patterns but a single text, so it cannot come back bit for bit;
        // infinities are left out as well.
        if (std::isfinite(f)) {
            float back = 0;
            ASSERT_TRUE(ParseFloat(FloatText(f), back)) << FloatText(f);
            // Compares bits because -0.0f == 0.0f holds, and a lost sign of zero would pass a
            // comparison of values.
            ASSERT_EQ(engine::compat::BitCast<std::uint32_t>(back), engine::compat::BitCast<std::uint32_t>(f)) << FloatText(f);
        }
        const double d = engine::compat::BitCast<double>(rng());
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_TRUE(ParseDouble(DoubleText(d), back)) << DoubleText(d);
            ASSERT_EQ(engine::compat::BitCast<std::uint64_t>(back), engine::compat::BitCast<std::uint64_t>(d)) << DoubleText(d);
        }
    }
}

TEST(TextFormatTest, ParseIntAcceptsOnlyWholeDecimalIntegersInRange) {
    // The lowest int is spelled -2147483647 - 1 because 2147483648 by itself does not fit into an
    // int. Blanks, tabs and line ends around the number are accepted, as are leading zeros.
    const std::pair<const char*, int> good[] = {
        {"42", 42}, {" -17 ", -17}, {"+5", 5}, {"\t007\n", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : good) {
        int out = 0;
        EXPECT_TRUE(ParseInt(text, out)) << text;
        EXPECT_EQ(out, value) << text;
    }
    // Includes the first value beyond each end of the range, and blanks or second signs inside the
    // number, which are refused although blanks around it are not.
    const char* bad[] = {"", " ", "2147483648", "-2147483649", "99999999999999999999", "12a", "1 2",
                         "+-1", "--1", "+", "-", "0x10", "1.0", "1e3", "one"};
    for (const char* text : bad) {
        // A value that no row could produce shows that a failed parse writes nothing, so a caller
        // can preset a default.
        int out = 1234;
        EXPECT_FALSE(ParseInt(text, out)) << text;
        EXPECT_EQ(out, 1234) << "output changed by a failed parse of " << text;
    }
}

TEST(TextFormatTest, ParseFloatAcceptsNumbersAndRefusesOverflowAndJunk) {
    // The two ends of the range differ: 1e-50 is too small and parses as zero, while 3.5e40 in the
    // list below is too large and fails. Infinity is accepted only when it is spelled out.
    const std::pair<const char*, float> good[] = {
        {"1.5", 1.5f},    {" -0.25 ", -0.25f}, {"1E-07", 1e-7f}, {"1e10", 1e10f},
        {".5", 0.5f},     {"5.", 5.0f},        {"+3", 3.0f},     {"1e-50", 0.0f},  // too small: zero
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"-Infinity", -std::numeric_limits<float>::infinity()},
    };
    for (const auto& [text, value] : good) {
        float out = 0;
        EXPECT_TRUE(ParseFloat(text, out)) << text;
        EXPECT_EQ(out, value) << text;
    }
    float nan = 0;
    EXPECT_TRUE(ParseFloat("NaN", nan));
    // NaN is unequal even to itself, so it would fail the EXPECT_EQ of the table and needs a check
    // of its own.
    EXPECT_TRUE(std::isnan(nan));

    // A comma is no decimal separator, and hexadecimal floats and the C++ suffix f are refused
    // too.
    const char* bad[] = {"", "  ", "abc", "1.2.3", "1e", "3.5e40", "-3.5e40", "1,5", "0x1p3", "+-1", "1f"};
    for (const char* text : bad) {
        float out = 12.5f;
        EXPECT_FALSE(ParseFloat(text, out)) << text;
        EXPECT_EQ(out, 12.5f) << "output changed by a failed parse of " << text;
    }
}

}  // namespace
}  // namespace engine
