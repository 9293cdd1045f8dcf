/*
 * Answers text lookups from two language tables held in one shared state. Lookups go through
 * Loaded, which reads both tables on first use, after Reload, or when the resource root has
 * changed, and raises the version each time. SetLanguage raises the same version, so a caller that
 * compares Version() with the number it last saw learns of new tables and of a new language alike.
 * The chosen language is not cached here; Current reads it from the store.
 */
#include "Scripts/Data/UiText.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Scripts/Data/ShippedText.h"
#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct Tables {
    Table chinese;
    Table english;
    bool loaded = false;
    std::uint64_t rootVersion = 0;  // of the resource root they were read from
    int version = 0;
    // Keys already logged by Get. A reload does not empty it, so a missing key is logged once per
    // run and not on every frame that shows it.
    std::set<std::string, std::less<>> reportedMissing;
};

Tables& State() {
    static Tables tables;
    return tables;
}

// A table is a flat JSON object of key -> text. Entries that are not texts are dropped one by
// one; a file that is no JSON object gives nothing, so the shipped copy is used instead.
Table Parse(std::string_view text, std::string_view source) {
    Table table;
    // The final false turns exceptions off: broken JSON comes back as a discarded value, which is
    // not an object and so takes the branch below.
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object()) {
        engine::Debug::Log("TEXT: " + std::string(source) + " is not a JSON object of texts; it is ignored");
        return table;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            table.emplace(key, value.get<std::string>());
        else
            engine::Debug::Log("TEXT: " + std::string(source) + ": \"" + key + "\" is not a text; it is ignored");
    }
    return table;
}

Table LoadTable(const char* path, std::string_view shipped) {
    if (std::optional<std::string> text = engine::Resources::LoadText(path)) {
        Table table = Parse(*text, path);
        // The choice is between whole tables: a file with a single usable text is taken as it is,
        // and keys it lacks are not filled in from the shipped copy.
        if (!table.empty()) return table;
    }
    return Parse(shipped, "the built-in copy of " + std::string(path));
}

Tables& Loaded() {
    Tables& t = State();
    // Asked by every text on screen each frame: a number to compare, not a path to build.
    const std::uint64_t rootVersion = engine::Resources::RootVersion();
    if (t.loaded && t.rootVersion == rootVersion) return t;
    // Replaces the tables in place, which ends any iterator or reference into the old ones; Lookup
    // and Get therefore return copies of the text.
    t.chinese = LoadTable("Text/zh", ShippedChineseTable());
    t.english = LoadTable("Text/en", ShippedEnglishTable());
    t.loaded = true;
    t.rootVersion = rootVersion;
    ++t.version;
    return t;
}

const Table& TableOf(Tables& t, Language language) { return language == Language::English ? t.english : t.chinese; }

}  // namespace

// [SECTION] Lookup

std::string UiText::Lookup(Language language, std::string_view key) {
    Tables& t = Loaded();
    const Table& table = TableOf(t, language);
    auto it = table.find(key);
    // No second language and no log here, unlike Get: an absent key gives an empty string, and so
    // does a key whose text is empty.
    return it == table.end() ? std::string() : it->second;
}

std::string UiText::Get(std::string_view key) {
    Tables& t = Loaded();
    // The current language is tried first and Chinese second, so a key missing from the English
    // table still shows a text before the bare key is used.
    for (Language language : {Current(), Language::Chinese}) {
        const Table& table = TableOf(t, language);
        if (auto it = table.find(key); it != table.end()) return it->second;
    }
    if (t.reportedMissing.insert(std::string(key)).second)
        engine::Debug::Log("TEXT: no text for \"" + std::string(key) + "\"; the key is shown");
    return std::string(key);
}

std::string UiText::Format(std::string_view key, std::initializer_list<std::string> args) {
    std::string text = Get(key);
    int index = 0;
    for (const std::string& arg : args) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted text; otherwise an argument that contains its own
        // mark, such as "{0}" passed as the first one, would be replaced without end.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
            text.replace(at, mark.size(), arg);
    }
    return text;
}

bool UiText::IsKey(std::string_view text) {
    const Table& chinese = Loaded().chinese;
    return chinese.find(text) != chinese.end();
}

// [SECTION] Language

Language UiText::Current() {
    const std::string code =
        engine::PlayerPrefs::GetString(StoreKeys::Language.name, StoreKeys::Language.fallback);
    // Any stored code other than "en", an unknown one included, reads as Chinese.
    return code == CodeOf(Language::English) ? Language::English : Language::Chinese;
}

void UiText::SetLanguage(Language language) {
    engine::PlayerPrefs::SetString(StoreKeys::Language.name, CodeOf(language));
    // Both languages are held at once, so a switch needs no reload, only a new version number.
    ++State().version;
}

// Goes through Loaded, so merely asking for the version also picks up a changed resource root.
int UiText::Version() { return Loaded().version; }

const char* UiText::CodeOf(Language language) { return language == Language::English ? "en" : "zh"; }

// [SECTION] Tables

std::vector<std::string> UiText::Keys(Language language) {
    std::vector<std::string> keys;
    for (const auto& entry : TableOf(Loaded(), language)) keys.push_back(entry.first);
    return keys;
}

// Reads nothing itself; the next call that goes through Loaded fetches both tables and raises the
// version.
void UiText::Reload() { State().loaded = false; }

}  // namespace game
