// The settings store as game code reaches it: static calls on the store the app installed.
// Before Install, or after Install(nullptr), calls go to a private memory-only store, so code
// that runs without a data folder (tests, tools) works and nothing it writes reaches a file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

class PlayerPrefs {
public:
    // The store stays owned by the caller; it uninstalls itself when destroyed.
    static void Install(PrefsStore* store);
    static PrefsStore& Current();

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();  // see PrefsStore::Save

private:
    friend class PrefsStore;
    static void Forget(const PrefsStore* store);  // uninstalls store if it is the current one
};

}  // namespace engine
