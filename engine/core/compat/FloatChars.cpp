/*
 * Converts floating-point numbers to and from text through printf and the strto family, with the
 * interface and result types of std::to_chars and std::from_chars. Writing finds the shortest
 * scientific text that reads back to the same value, derives a plain decimal from it where wanted,
 * and copies the chosen text into the caller's range. Reading first measures how much of the input
 * belongs to a number and converts just that part. The public overloads at the end forward to the
 * shared templates.
 */
#include "engine/core/compat/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine::compat {

namespace {

// Shortest "%.*e" text of v that reads back to v; printf rounds correctly, so the first
// precision that round-trips also gives the nearest digits of that length.
template <class F>
std::string ShortestScientific(F v) {
    // Precision counts digits after the point, so these limits mean 9 and 17 significant digits,
    // which suffice for any float or double; the last try therefore needs no check.
    constexpr int kMaxPrecision = sizeof(F) == sizeof(float) ? 8 : 16;
    char buf[64];
    for (int p = 0;; ++p) {
        // For 1.5, precision 0 gives "2e+00", which reads back as 2, so precision 1 is tried and
        // "1.5e+00" is kept.
        std::snprintf(buf, sizeof buf, "%.*e", p, static_cast<double>(v));
        if (p >= kMaxPrecision) break;
        F back = 0;
        // A float is read back directly as a float; going through double would round twice.
        if constexpr (sizeof(F) == sizeof(float)) back = std::strtof(buf, nullptr);
        else back = std::strtod(buf, nullptr);
        if (back == v) break;
    }
    return buf;
}

std::string NonFinite(double v) {
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // A NaN compares false with everything, so its sign has to come from the sign bit.
    return std::signbit(v) ? "-nan" : "nan";
}

// "-d.ddde+XX" as a plain decimal: the digits moved by the exponent. An integer with more places
// than shortest digits is written with its exact digits (as "%.0f"), not padded with zeros, as
// the standard library does.
std::string FixedFromScientific(const std::string& sci, double exact) {
    std::string sign, digits;
    std::size_t i = 0;
    if (sci[0] == '-') {
        sign = "-";
        i = 1;
    }
    const std::size_t e = sci.find('e');
    for (; i < e; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());
    // "1.5e-03" has digits 15 and exponent -3: two zeros follow "0.", giving "0.0015".
    if (exponent < 0) return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // The float 1073741824 has the shortest form "1.0737418e+09": 8 digits for 10 places. Padding
    // would give 1073741800, so the value itself is printed. The buffer holds the longest double,
    // 309 digits with sign and terminator.
    if (n <= exponent + 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", exact);
        return buf;
    }
    // "1.234e+02" has digits 1234 and exponent 2, so three digits go before the point: "123.4".
    return sign + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

std::to_chars_result Emit(char* first, char* last, const std::string& text) {
    // When the text does not fit, nothing is written. On success no terminator is added; the
    // returned pointer marks the end.
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class F>
std::to_chars_result Plain(char* first, char* last, F v) {
    if (!std::isfinite(v)) return Emit(first, last, NonFinite(v));
    if (v == 0) return Emit(first, last, std::signbit(v) ? "-0" : "0");
    const std::string sci = ShortestScientific(v);
    const std::string fixed = FixedFromScientific(sci, static_cast<double>(v));
    // 10000 ties with "1e+04" at five characters and stays fixed, while 100000 is longer than
    // "1e+05" and becomes scientific.
    return Emit(first, last, fixed.size() <= sci.size() ? fixed : sci);  // a tie goes to fixed
}

template <class F>
std::to_chars_result Scientific(char* first, char* last, F v) {
    if (!std::isfinite(v)) return Emit(first, last, NonFinite(v));
    if (v == 0) return Emit(first, last, std::signbit(v) ? "-0e+00" : "0e+00");
    return Emit(first, last, ShortestScientific(v));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be given in lower case, as only the input is folded. Input that ends before the
// word does is no match.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

// The length of the number at p in from_chars' general form, 0 when there is none.
std::size_t MatchDecimal(const char* p, const char* last) {
    const char* q = p;
    bool digits = false;
    while (q != last && IsDigit(*q)) ++q, digits = true;
    if (q != last && *q == '.') {
        ++q;
        while (q != last && IsDigit(*q)) ++q, digits = true;
    }
    // One digit on either side of the point is enough: "5." and ".5" match, "." alone does not.
    if (!digits) return 0;
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r != last && (*r == '+' || *r == '-')) ++r;
        // The exponent counts only with a digit in it; for "1e+" the match ends after the "1".
        if (r != last && IsDigit(*r)) {
            while (r != last && IsDigit(*r)) ++r;
            q = r;
        }
    }
    return static_cast<std::size_t>(q - p);
}

template <class F>
F ParseText(const char* text, char** end) {
    // Each type gets its own conversion, so the decimal text is rounded once, straight to the
    // target type.
    if constexpr (sizeof(F) == sizeof(float)) return std::strtof(text, end);
    else if constexpr (sizeof(F) == sizeof(double)) return std::strtod(text, end);
    else return std::strtold(text, end);
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWithNoCase(p, last, "inf")) {
        // "inf" is also the start of "infinity", so the longer word is tried before settling for
        // three characters.
        const char* end = StartsWithNoCase(p, last, "infinity") ? p + 8 : p + 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {end, std::errc()};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        const char* end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (IsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))) ++q;
            // The bracketed part is consumed only when it is closed; "nan(ab" ends after "nan".
            if (q != last && *q == ')') end = q + 1;
        }
        value = negative ? -std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::quiet_NaN();
        return {end, std::errc()};
    }
    const std::size_t n = MatchDecimal(p, last);
    // A leading '+' or blank ends up here too, since only '-' is skipped; value stays untouched.
    if (n == 0) return {first, std::errc::invalid_argument};
    // The copy supplies the terminator strto needs and cuts the text at the match. For "0x10" only
    // "0" is converted, where strto would have gone on to read hexadecimal.
    const std::string text(first, p + n);
    // The strto functions set errno on error but do not clear it on success, so an old ERANGE
    // would be mistaken for this call's.
    errno = 0;
    const F parsed = ParseText<F>(text.c_str(), nullptr);
    // Out of range is a value that overflowed or fell to zero; a subnormal result stands.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p + n, std::errc::result_out_of_range};
    value = parsed;
    return {p + n, std::errc()};
}

}  // namespace

std::to_chars_result PortableToChars(char* f, char* l, float v) { return Plain(f, l, v); }
std::to_chars_result PortableToChars(char* f, char* l, double v) { return Plain(f, l, v); }
std::to_chars_result PortableToCharsScientific(char* f, char* l, float v) { return Scientific(f, l, v); }
std::to_chars_result PortableToCharsScientific(char* f, char* l, double v) { return Scientific(f, l, v); }
std::from_chars_result PortableFromChars(const char* f, const char* l, float& v) { return Parse(f, l, v); }
std::from_chars_result PortableFromChars(const char* f, const char* l, double& v) { return Parse(f, l, v); }
std::from_chars_result PortableFromChars(const char* f, const char* l, long double& v) { return Parse(f, l, v); }

}  // namespace engine::compat
