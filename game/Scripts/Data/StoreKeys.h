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

// [SECTION] Player settings added beside the sound switches

inline constexpr FloatKey LookSensitivity{"LookSensitivity", 1.0f};   // 1.0 = the tuned default
inline constexpr FloatKey ScopeSensitivity{"ScopeSensitivity", 1.0f}; // 1.0 = the tuned default
inline constexpr IntKey InvertY{"InvertY", 0};                        // 0 or 1
inline constexpr StringKey Language{"Language", "zh"};                // "zh" or "en"
inline constexpr StringKey TextSize{"TextSize", "normal"};            // "normal" or "large"
inline constexpr StringKey Quality{"Quality", "auto"};                // "auto", "low" or "high"

}  // namespace StoreKeys
