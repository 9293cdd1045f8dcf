// The game's texts in the player's language. Every text the UI shows is looked up by a key such as
// "menu.start" in one table per language, shipped as Text/zh.json and Text/en.json under the
// resources (a copy of both is built into the game, for runs without a resource folder). Chinese
// is the default and the fallback: a key missing from the English table shows its Chinese text,
// and a key missing from both shows the key itself, with one tagged log line.
//
//   label.SetText(UiText::Get("menu.start"));
//   label.SetText(UiText::Format("hud.level", {std::to_string(level)}));  // "{0}" in the table
//
// The language is stored under StoreKeys::Language; SetLanguage changes it at once: labels that
// carry a LocalizedText redraw themselves in the next frame.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class Language { Chinese, English };

class UiText {
public:
    // [Lookup]
    static std::string Get(std::string_view key);
    static std::string Format(std::string_view key, std::initializer_list<std::string> args);
    static bool IsKey(std::string_view text);  // a key of the Chinese table

    // [Language]
    static Language Current();                 // as stored; an unknown value reads as Chinese
    static void SetLanguage(Language language);  // stores it and redraws every localized label
    static int Version();                      // changes with every language change or reload
    static const char* CodeOf(Language language);  // "zh", "en"

    // [Tables]
    static std::vector<std::string> Keys(Language language);
    static std::string Lookup(Language language, std::string_view key);  // empty when absent
    static void Reload();  // reads the tables again (a new resource root)
};

}  // namespace game
