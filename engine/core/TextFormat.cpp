/*
 * Fills patterns such as "{0,6:F2}" with arguments, and parses text back into numbers. FormatArgs
 * scans the pattern, ParseItem splits an item into index, alignment and spec, and
 * FormatArg::AppendTo writes the argument by its type. Numbers with a spec pass through Decimal to
 * AppendFixed; without one, integers print directly and floating values go through AppendGeneral.
 * A bad item stays in the output as written, and a call logs just its first problem.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/compat/FloatChars.h"

namespace engine {
namespace {

// [SECTION] Decimal digits
// Every number is laid out from its decimal digits, so integers and floats share one rounding
// and padding path and no locale can creep in: value = 0.digits x 10^point.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty means zero
    int point = 0;       // digits before the decimal point (may be <= 0 or > digits.size())
};

// Dropping a leading zero must lower the point to keep the value: "0012" with point 0 becomes "12"
// with point -2, still 0.0012. Trailing zeros carry no value, so the point stays.
void Normalize(Decimal& d) {
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    d.point -= static_cast<int>(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating through uint64 keeps INT64_MIN exact.
    const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    // The point is taken before the trailing zeros go: 1200 ends as "12" with point 4.
    d.point = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Shortest digits that read back to the same value (finite values only).
template <class F>
Decimal FromFloating(F v) {
    // A double needs at most 24 characters in this form, sign and exponent included, so the buffer
    // cannot run out.
    char buf[64];
    const auto res = compat::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const auto e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exponent = 0;
    // from_chars takes no plus sign, so the parse starts after it, while a minus is left for it to
    // read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // Scientific text has one digit before its point, Decimal has none, hence the 1: 1250 arrives
    // as "1.25e+03" and becomes "125" with point 4.
    d.point = exponent + 1;
    Normalize(d);
    return d;
}

// Rounds half away from zero so that fraction digits beyond `fracDigits` are gone.
void RoundTo(Decimal& d, int fracDigits) {
    // The number of stored digits that survive. For 12.345 at two places it is 2 + 2 = 4, so the
    // fifth digit, '5', decides and "1234" rounds up to "1235".
    const int keep = d.point + fracDigits;
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // The carry ran off the front, as every kept digit was a nine or none was kept. 9.97
            // at one place goes from "99" to "00" to "100" with point 2, which is 10; 0.7 at no
            // places becomes "1" with point 1.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    Normalize(d);
}

// Negative positions reach the whole digits. Places outside the stored digits read as '0', which
// restores the zeros Normalize removed: "12" with point 4 reads 1, 2, 0, 0 from position -4 to -1.
char DigitAt(const Decimal& d, int position) {  // position 0 = first digit after the point
    const int index = d.point + position;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

struct Layout {
    int minInt = 1;
    // Must not exceed maxFrac, because AppendFixed passes both to std::clamp as its bounds.
    int minFrac = 0;
    int maxFrac = 0;
    bool groups = false;  // thousands separators
};

void AppendFixed(std::string& out, Decimal d, const Layout& layout) {
    // Rounding works on this function's own copy and comes before the sign, so -0.004 under F2 has
    // no digits left and prints as 0.00 without a minus.
    RoundTo(d, layout.maxFrac);
    if (d.negative && !d.digits.empty()) out.push_back('-');
    std::string whole;
    for (int i = -std::max(d.point, 0); i < 0; ++i) whole.push_back(DigitAt(d, i));
    if (static_cast<int>(whole.size()) < layout.minInt) whole.insert(0, static_cast<std::size_t>(layout.minInt) - whole.size(), '0');
    // Commas go in from the right so that earlier positions stay valid: 1234567 becomes 1234,567
    // and then 1,234,567. Zero padding is already in place and gets grouped too.
    if (layout.groups)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), 1, ',');
    out += whole;
    // 0.05 is "5" with point -1, so 1 - (-1) = 2 fraction digits matter. F3 raises that to 3 and
    // DigitAt supplies the last zero.
    const int significantFrac = std::max(static_cast<int>(d.digits.size()) - d.point, 0);
    const int fracCount = std::clamp(significantFrac, layout.minFrac, layout.maxFrac);
    if (fracCount > 0) {
        out.push_back('.');
        for (int i = 0; i < fracCount; ++i) out.push_back(DigitAt(d, i));
    }
}

// The general (default) text: fixed unless the exponent is out of the readable range.
void AppendGeneral(std::string& out, const Decimal& d, bool negative, int precisionLimit) {
    // Written before the zero test, so negative zero gives "-0" here, although AppendFixed would
    // drop its sign.
    if (negative) out.push_back('-');
    if (d.digits.empty()) {
        out.push_back('0');
        return;
    }
    const int n = static_cast<int>(d.digits.size());
    // A value with more digits than the limit stays fixed as long as its point lies within them.
    // With limit 7, 12345678 is fixed but 10000000 becomes 1E+07; at the small end 0.0001 (point
    // -3) is fixed and 0.00001 becomes 1E-05.
    if (d.point > std::max(n, precisionLimit) || d.point < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        const int exponent = d.point - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) out.push_back('0');
        out += e;
        return;
    }
    // The minus is already in the output, so the copy goes on without one.
    Decimal positive = d;
    positive.negative = false;
    // The fraction limit is large enough that nothing gets rounded, and halving it keeps the sum
    // of point and fracDigits in RoundTo from overflowing.
    AppendFixed(out, positive, Layout{1, 0, std::numeric_limits<int>::max() / 2, false});
}

template <class F>
std::string FloatingText(F v, int precisionLimit) {
    // NaN and infinities must leave before FromFloating, which counts on finding an exponent in
    // the text.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    std::string out;
    AppendGeneral(out, FromFloating(v), std::signbit(v), precisionLimit);
    return out;
}

// [SECTION] Format strings
constexpr int kMaxPrecision = 99;   // keeps a typo like "F999999" from building huge texts
// ParseItem refuses wider alignments while still reading their digits, which also keeps the width
// from overflowing.
constexpr int kMaxAlignment = 1000;

// "F2", "D3", "N0": one letter and up to two digits.
std::optional<std::pair<char, int>> StandardFormat(std::string_view spec) {
    // An empty result sends AppendNumber on to CustomFormat. The length limit allows two digits at
    // most, so precision cannot pass 99.
    if (spec.empty() || spec.size() > 3 || !std::isalpha(static_cast<unsigned char>(spec[0]))) return std::nullopt;
    // -1 means no precision was given, which differs from an explicit 0: "F" shows two decimals,
    // "F0" none.
    int precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (char c : spec.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    return std::pair{static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0]))), precision};
}

// "00", "0.0", "#.##": zeros are always shown, '#' only when significant.
std::optional<Layout> CustomFormat(std::string_view spec) {
    // minInt starts at 0 here, not at the usual 1, so "#.##" writes 0.5 as ".5" while "0.##"
    // writes "0.5".
    Layout layout{0, 0, 0, false};
    bool afterPoint = false;
    int placeholders = 0;
    for (char c : spec) {
        if (c == '.') {
            if (afterPoint) return std::nullopt;
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                // Both symbols count, and the last '0' sets the minimum: "0.0#" gives one to two
                // fraction digits, "0.#0" exactly two. A '#' before the point is accepted but
                // changes nothing.
                ++placeholders;
                if (c == '0') layout.minFrac = placeholders;
            } else if (c == '0') {
                ++layout.minInt;
            }
        } else {
            return std::nullopt;
        }
    }
    layout.maxFrac = placeholders;
    if (layout.minInt > kMaxPrecision || layout.maxFrac > kMaxPrecision) return std::nullopt;
    return layout;
}

// Returns false when the spec does not suit the number; FormatArgs then puts the item's own text
// in the output.
bool AppendNumber(std::string& out, const Decimal& d, bool isInteger, std::string_view spec) {
    if (const auto standard = StandardFormat(spec)) {
        const auto [kind, precision] = *standard;
        if (precision > kMaxPrecision) return false;
        switch (kind) {
            case 'F': {
                const int frac = precision < 0 ? 2 : precision;
                AppendFixed(out, d, Layout{1, frac, frac, false});
                return true;
            }
            case 'N': {
                const int frac = precision < 0 ? 2 : precision;
                AppendFixed(out, d, Layout{1, frac, frac, true});
                return true;
            }
            case 'D':
                if (!isInteger) return false;
                // Precision is the least number of digits, so 7 under D3 is 007 and -7 is -007.
                // The minimum of 1 makes zero print as "0" under "D" and "D0".
                AppendFixed(out, d, Layout{std::max(precision, 1), 0, 0, false});
                return true;
            default:
                return false;
        }
    }
    const auto layout = CustomFormat(spec);
    if (!layout) return false;
    AppendFixed(out, d, *layout);
    return true;
}

// [SECTION] Pattern items
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    // A view into the pattern, so an Item must not outlive the pattern's text.
    std::string_view spec;
};

std::optional<Item> ParseItem(std::string_view body) {  // text between the braces
    Item item;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < body.size() && body[i] == ' ') ++i;
    };
    // No blanks are skipped before the index: "{ 0}" is refused, while "{0 , 5 :F2}" is accepted.
    const std::size_t digitsStart = i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
        // Tested before each further digit, so a long run of digits cannot overflow the index.
        if (item.index > 1000000) return std::nullopt;
        item.index = item.index * 10 + static_cast<std::size_t>(body[i++] - '0');
    }
    if (i == digitsStart) return std::nullopt;
    skipBlanks();
    if (i < body.size() && body[i] == ',') {
        ++i;
        skipBlanks();
        const bool left = i < body.size() && body[i] == '-';
        if (left) ++i;
        const std::size_t widthStart = i;
        int width = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            width = width * 10 + (body[i++] - '0');
            if (width > kMaxAlignment) return std::nullopt;
        }
        if (i == widthStart) return std::nullopt;
        item.alignment = left ? -width : width;
        skipBlanks();
    }
    if (i < body.size()) {
        if (body[i] != ':') return std::nullopt;
        // The rest is taken as it stands, later colons and blanks included. "{0:}" gives an empty
        // spec, the same as having none.
        item.spec = body.substr(i + 1);
    }
    return item;
}

// Pads only what was appended from start on and never shortens it. 3.14 with alignment 6 gets two
// blanks in front, with -6 two behind. Width counts chars, so a multi-byte UTF-8 character counts
// more than once.
void Align(std::string& out, std::size_t start, int alignment) {
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    const std::size_t length = out.size() - start;
    if (length >= width) return;
    if (alignment > 0)
        out.insert(start, width - length, ' ');
    else
        out.append(width - length, ' ');
}

std::string Excerpt(std::string_view text) {
    constexpr std::size_t kMax = 120;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

bool FormatArg::AppendTo(std::string& out, std::string_view spec) const {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                out += v;  // strings take no format string
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "True" : "False";
                return true;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                if (spec.empty()) {
                    out += std::to_string(v);
                    return true;
                }
                return AppendNumber(out, FromInteger(v), true, spec);
            } else {
                // Floats keep their own path below, since 0.1f widened to double would print as
                // 0.10000000149011612.
                if (spec.empty() || !std::isfinite(v)) {
                    // Non-finite values have no digits to lay out; every format shows their name.
                    out += std::is_same_v<T, float> ? FloatText(static_cast<float>(v)) : DoubleText(static_cast<double>(v));
                    return true;
                }
                return AppendNumber(out, FromFloating(v), false, spec);
            }
        },
        value_);
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    std::string problem;  // the first one only: one log line per call
    auto note = [&](std::string what) {
        if (problem.empty()) problem = std::move(what);
    };

    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            // A lone '}' and a doubled one both print a single brace; only the lone one is noted
            // as a problem.
            out.push_back('}');
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                i += 2;
            } else {
                note("unmatched '}'");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // Looks for either brace, because a '{' found first means the current one was never
        // closed. Only that one character is then copied and the scan goes on behind it, so "{a
        // {0}" with argument 5 still gives "{a 5".
        const std::size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] == '{') {
            note("unclosed '{'");
            out.push_back('{');
            ++i;
            continue;
        }
        const std::string_view itemText = pattern.substr(i, close - i + 1);
        // Moves past the item before any check, so each failure below can simply continue without
        // reading it again.
        i = close + 1;
        const auto item = ParseItem(itemText.substr(1, itemText.size() - 2));
        if (!item) {
            note("bad item " + std::string(itemText));
            out += itemText;
            continue;
        }
        if (item->index >= args.size()) {
            note("item " + std::string(itemText) + " has no argument (" + std::to_string(args.size()) + " given)");
            out += itemText;
            continue;
        }
        // Marks where this value begins, both for cutting off a failed attempt and for Align. With
        // 3.14159, "{0,6:F2}" appends "3.14" here and Align makes it "  3.14".
        const std::size_t start = out.size();
        if (!args[item->index].AppendTo(out, item->spec)) {
            out.resize(start);
            note("format '" + std::string(item->spec) + "' does not apply to argument " + std::to_string(item->index));
            out += itemText;
            continue;
        }
        Align(out, start, item->alignment);
    }
    if (!problem.empty()) Debug::Log("FORMAT: " + problem + " in \"" + Excerpt(pattern) + "\"");
    return out;
}

// The 7 and the 15 choose when the exponent form starts, not how many digits show: ten million is
// 1E+07 as a float but 10000000 as a double.
std::string FloatText(float v) { return FloatingText(v, 7); }
std::string DoubleText(double v) { return FloatingText(v, 15); }

// [SECTION] Parsing
namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlanks);
    // Blank text comes back empty, which StripPlus then refuses for the parsers.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// from_chars takes no '+' sign; one is accepted here, but not "+-1".
bool StripPlus(std::string_view& text) {
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        return !text.empty() && text[0] != '-' && text[0] != '+';
    }
    return !text.empty();
}

template <class F>
bool ParseFloating(std::string_view text, F& out) {
    text = TrimBlanks(text);
    if (!StripPlus(text)) return false;
    F value{};
    const char* end = text.data() + text.size();
    const auto res = compat::from_chars(text.data(), end, value);
    // The number must use up the whole text, so "1.5x" fails. The test also holds for out-of-range
    // values, where from_chars still moves past the digits.
    if (res.ptr != end) return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Too small to tell from zero is still a number; too large for the type is refused.
        long double wide = 0;
        // Reading again in a wider type tells the two range errors apart: for a float, "1e-60" is
        // below 1 and ends as 0, while "1e60" is refused.
        const auto wideRes = compat::from_chars(text.data(), end, wide);
        if (wideRes.ec != std::errc() || std::fabs(wide) >= 1) return false;
        value = static_cast<F>(wide);
    } else if (res.ec != std::errc()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
    text = TrimBlanks(text);
    if (!StripPlus(text)) return false;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // Overflow shows in the error code and leftover text in the pointer: "2147483648" fails by the
    // first, "12.5" by the second. On failure out keeps its old value.
    if (res.ec != std::errc() || res.ptr != end) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

}  // namespace engine
