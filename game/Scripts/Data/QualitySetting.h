// The player's graphics quality ("auto", "low" or "high", stored under StoreKeys::Quality) and
// the renderer it steers. Read at start; the settings panel changes it.
#pragma once
#include <string>
#include <string_view>

namespace QualitySetting {

// Hands the stored choice to the renderer; a value the game does not know is logged and read
// as the fallback (the store keeps it untouched).
void ApplyStored();
// Stores and applies a choice; false, with nothing changed, for a value other than the three.
bool Set(std::string_view choice);
std::string Stored();  // the stored choice as the renderer reads it

}  // namespace QualitySetting
