/*
 * Translates the stored language and text size strings into enum values, reading the store at each
 * query instead of caching. An unknown string is logged and read as Chinese or Normal, but stays
 * in the store until a new choice replaces it. A chosen text size is stored and applied here,
 * while a language goes to game::UiText.
 */
#include "Scripts/UI/DisplaySettings.h"

#include <string>

#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace UI {
namespace {

constexpr const char* kNormal = "normal";
constexpr const char* kLarge = "large";

std::string Stored(const StoreKeys::StringKey& key) {
    return engine::PlayerPrefs::GetString(key.name, key.fallback);
}

void ReportUnknown(const StoreKeys::StringKey& key, const std::string& value) {
    engine::Debug::Log("SETTINGS: stored " + std::string(key.name) + " \"" + value + "\" is not a choice; \"" +
                       std::string(key.fallback) + "\" is used");
}

}  // namespace

game::Language DisplaySettings::StoredLanguage() {
    const std::string value = Stored(StoreKeys::Language);
    if (value == game::UiText::CodeOf(game::Language::English)) return game::Language::English;
    // English has already returned, so only a string matching neither code is reported; both cases
    // then give Chinese.
    if (value != game::UiText::CodeOf(game::Language::Chinese)) ReportUnknown(StoreKeys::Language, value);
    return game::Language::Chinese;
}

void DisplaySettings::ChooseLanguage(game::Language language) { game::UiText::SetLanguage(language); }

TextSize DisplaySettings::StoredTextSize() {
    const std::string value = Stored(StoreKeys::TextSize);
    if (value == kLarge) return TextSize::Large;
    if (value != kNormal) ReportUnknown(StoreKeys::TextSize, value);
    return TextSize::Normal;
}

void DisplaySettings::ChooseTextSize(TextSize size) {
    engine::PlayerPrefs::SetString(StoreKeys::TextSize.name, size == TextSize::Large ? kLarge : kNormal);
    // Normal passes 0 instead of skipping the call, otherwise a floor of 28 set earlier would
    // remain.
    engine::ui::Text::SetMinimumFontSize(size == TextSize::Large ? kLargeMinimumFontSize : 0);
}

void DisplaySettings::ApplyStored() {
    engine::ui::Text::SetMinimumFontSize(StoredTextSize() == TextSize::Large ? kLargeMinimumFontSize : 0);
}

}  // namespace UI
