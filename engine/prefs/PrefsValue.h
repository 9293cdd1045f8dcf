// What one key of the settings store holds: exactly one of three kinds, fixed by the last write.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<std::int32_t, float, std::string>;

// Keys in byte order: exports come out sorted and lookups take a string_view.
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;
using PrefsKeySet = std::set<std::string, std::less<>>;

}  // namespace engine
