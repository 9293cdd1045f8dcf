// Floating-point to_chars / from_chars. Where the standard library has them they are used as
// they are; libc++ before 14 (the browser build's) has none, and the portable versions below
// take their place. Stored texts depend on these digits, so the portable versions give the same
// bytes: the shortest digits that read back to the same value, in the form the standard picks.
#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine::compat {

// Shortest round-trip text, "%e" or "%f" form as std::to_chars(first, last, value) chooses.
std::to_chars_result PortableToChars(char* first, char* last, float value);
std::to_chars_result PortableToChars(char* first, char* last, double value);
// The same in scientific form, as std::to_chars(first, last, value, std::chars_format::scientific).
std::to_chars_result PortableToCharsScientific(char* first, char* last, float value);
std::to_chars_result PortableToCharsScientific(char* first, char* last, double value);
// The general format of std::from_chars: no leading blanks, no '+', no hexadecimal.
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, long double& value);

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
using std::from_chars;  // the integer overloads, which libc++ 13 has
using std::to_chars;
template <class F, class = std::enable_if_t<std::is_floating_point_v<F>>>
std::to_chars_result to_chars(char* first, char* last, F value) {
    return PortableToChars(first, last, value);
}
// Scientific is the one format this code asks for by name.
template <class F, class = std::enable_if_t<std::is_floating_point_v<F>>>
std::to_chars_result to_chars(char* first, char* last, F value, std::chars_format format) {
    if (format != std::chars_format::scientific) return {last, std::errc::invalid_argument};
    return PortableToCharsScientific(first, last, value);
}
template <class F, class = std::enable_if_t<std::is_floating_point_v<F>>>
std::from_chars_result from_chars(const char* first, const char* last, F& value) {
    return PortableFromChars(first, last, value);
}
#else
using std::from_chars;
using std::to_chars;
#endif

}  // namespace engine::compat
