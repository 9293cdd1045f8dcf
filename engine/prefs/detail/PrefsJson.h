// The text form of a whole settings store, shared by export (dump-prefs) and import (--prefs):
// one JSON object, keys sorted, whose member form gives each value's kind:
//   text  -> JSON string                      "SaveMoney": "250"
//   int   -> JSON integer (no point, no exponent)  "SavePhysical": 5
//   float -> JSON number with a point or an exponent  "NumTime": 3600.0
// Floats are written with the fewest digits that read back to the same 32-bit value.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValue.h"

namespace engine::detail {

std::string WritePrefsJson(const PrefsMap& values);

// Every member, or nullopt with error naming the first offending member or position. Nesting is
// refused at its first level, so input of any depth costs no stack.
std::optional<PrefsMap> ReadPrefsJson(std::string_view text, std::string* error);

}  // namespace engine::detail
