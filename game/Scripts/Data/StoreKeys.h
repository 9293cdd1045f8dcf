// Every key the game keeps in the settings store, with the type it is stored as and the value a
// missing key reads as. Code reads and writes a key through these names, never a spelled string,
// so a key is renamed, documented or searched for in one place.
//
//   engine::PlayerPrefs::GetFloat(StoreKeys::LookSensitivity.name, StoreKeys::LookSensitivity.fallback);
#pragma once
#include <cstdint>
#include <string_view>

namespace StoreKeys {

struct IntKey {
    std::string_view name;
    std::int32_t fallback;
};
struct FloatKey {
    std::string_view name;
    float fallback;
};
struct StringKey {
    std::string_view name;
    std::string_view fallback;
};

// [SECTION] Progress, weapons and hints

inline constexpr IntKey SavePro{"SavePro", 0};              // the next level to enter; 0 is taken as 1
inline constexpr IntKey Information{"Information", 0};      // information hints held
inline constexpr IntKey Radar{"Radar", 0};                  // radar hints held
inline constexpr StringKey Equip{"Equip", ""};              // equipped weapon ID; readers take "" as "01"

// Each weapon's ownership is stored under its catalogue ID ("01", "02", ...): 2 = bought, absent
// or 0 = not bought. Weapon "01" counts as owned without an entry.
constexpr IntKey WeaponOwnership(std::string_view weaponId) { return {weaponId, 0}; }

// [SECTION] Coins and physical power

inline constexpr StringKey SaveMoney{"SaveMoney", ""};      // decimal balance; absent: the bar shows 100
inline constexpr IntKey SavePhysical{"SavePhysical", 0};    // power units; absent: the bar shows full power
inline constexpr StringKey QuitTime{"QuitTime", ""};        // ISO date-time of the last power save or quit
inline constexpr FloatKey NumTime{"NumTime", 0.0f};         // seconds after QuitTime until power is full

// [SECTION] Free-coin videos

inline constexpr IntKey SavemoneyCount{"SavemoneyCount", 0};  // videos counted today
inline constexpr StringKey SavecurrTime{"SavecurrTime", ""};  // the day of that count; absent: a new day
inline constexpr StringKey SavemoneyDays{"SavemoneyDays", ""};  // recent days' counts, so a clock set
                                                                // back cannot hand out a day again

// [SECTION] Daily sign-in

inline constexpr StringKey SignInData{"SignInData", ""};    // the sign-in record as JSON; absent: fresh
inline constexpr StringKey SignInDays{"SignInDays", ""};    // recent days claimed, as SavemoneyDays

// [SECTION] Player settings added beside the sound switches

inline constexpr FloatKey LookSensitivity{"LookSensitivity", 1.0f};   // 1.0 = the tuned default
inline constexpr FloatKey ScopeSensitivity{"ScopeSensitivity", 1.0f}; // 1.0 = the tuned default
inline constexpr IntKey InvertY{"InvertY", 0};                        // 0 or 1
inline constexpr StringKey Language{"Language", "zh"};                // "zh" or "en"
inline constexpr StringKey TextSize{"TextSize", "normal"};            // "normal" or "large"
inline constexpr StringKey Quality{"Quality", "auto"};                // "auto", "low" or "high"

// [SECTION] Every key besides the weapons' ownership keys
//
// A weapon's ownership is stored under its catalogue ID, so an ID equal to one of these would
// overwrite that key at a purchase: the catalogue refuses such a weapon. A key added above (or
// anywhere) joins this list.
inline constexpr std::string_view kNonWeaponKeys[] = {
    SavePro.name, Information.name, Radar.name, Equip.name, SaveMoney.name, SavePhysical.name, QuitTime.name,
    NumTime.name, SavemoneyCount.name, SavecurrTime.name, SavemoneyDays.name, SignInData.name, SignInDays.name,
    LookSensitivity.name, ScopeSensitivity.name, InvertY.name, Language.name, TextSize.name, Quality.name,
};

constexpr bool IsNonWeaponKey(std::string_view key) {
    for (std::string_view taken : kNonWeaponKeys)
        if (taken == key) return true;
    return false;
}

}  // namespace StoreKeys
