// Text formatting and number parsing that behave the same on every platform and in every locale.
//
// Format() takes composite patterns of the form "{index[,alignment][:format]}":
//   "{0}"          default text of the argument
//   "{0:00}"       at least as many integer digits as there are zeros ("05", "-05", "123")
//   "{0:0.0}"      custom digits: '0' always shown, '#' only when significant, one '.'
//   "{0:F1}"       fixed point with 1 decimal (F alone: 2); "{0:D3}" integers with at least 3 digits
//   "{0,5}"        right-aligned in 5 columns, "{0,-5}" left-aligned
//   "{{" and "}}"  literal braces
// Rounding to fewer digits goes half away from zero on the shortest decimal text of the value,
// so 2.5 with "00" gives "03" and 2.675 with "F2" gives "2.68". A value that rounds to zero
// loses its minus sign ("-0.4" with "0" gives "0"). Strings ignore format strings.
// An item that cannot be formatted (unclosed brace, index out of range, unknown format) is
// copied to the result as written, and the call logs one "FORMAT:" line.
//
// FloatText() writes the shortest text that reads back to the same float. Fixed notation is used
// unless the decimal exponent e (value = d.ddd x 10^e) is below -4 or reaches max(7, digits)
// (15 for doubles): then "1E-07", "1.5E+10" (mantissa digits, 'E', sign, at least two digits).
// Integers have no ".0"; special values are "NaN", "Infinity", "-Infinity"; negative zero is "-0".
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument of Format(), kept by value so that temporaries are safe.
class FormatArg {
public:
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}

    // Formats the argument with a format string ("" for the default text); false when the
    // format string does not apply to this kind of value.
    bool AppendTo(std::string& out, std::string_view formatSpec) const;

private:
    std::variant<std::int64_t, bool, float, double, std::string> value_;
};

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(pattern, list);
}

std::string FloatText(float v);     // shortest round-trip text of a 32-bit float
std::string DoubleText(double v);   // same rule for doubles (fixed up to 15 integer digits)

// Whole-text parsers: blanks around the number are allowed, nothing else. On failure `out` is
// left unchanged and the result is false.
bool ParseInt(std::string_view text, int& out);        // optional sign, decimal digits, 32-bit range
bool ParseFloat(std::string_view text, float& out);    // decimal or exponent form, "NaN", "Infinity"
bool ParseDouble(std::string_view text, double& out);  // same for doubles

}  // namespace engine
