/*
 * Forwards each static settings call to one process-wide store. Current picks the target anew on
 * every call, so installing or forgetting a store takes effect at once for all callers.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

PrefsStore* installed = nullptr;

// Created on first use and then kept, so values written here are found again whenever no store is
// installed; they are not copied into a store installed later.
PrefsStore& Fallback() {
    // Never destroyed: game code may still write during static destruction at exit.
    static PrefsStore* const store = PrefsStore::CreateMemoryOnly().release();
    return *store;
}

}  // namespace

void PlayerPrefs::Install(PrefsStore* store) { installed = store; }

PrefsStore& PlayerPrefs::Current() { return installed ? *installed : Fallback(); }

// Called from the store's destructor. The comparison matters when several stores exist: destroying
// one that is not installed must leave the current one in place.
void PlayerPrefs::Forget(const PrefsStore* store) {
    if (installed == store) installed = nullptr;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().Save(); }

}  // namespace engine
