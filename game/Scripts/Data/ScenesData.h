// One level of the catalogue "Data/SceneDefine", keyed there by its number as text.
#pragma once
#include <cstdint>
#include <string>

struct ScenesData {
    // No level holds more targets than this (its file is refused), so no Count may be larger.
    static constexpr std::int32_t kMaxCount = 40;

    std::string Name;        // resource name of the level model, "Scenes/" + Name; level 1 is "关卡1"
    std::int32_t Count = 0;  // targets to destroy to win
};
