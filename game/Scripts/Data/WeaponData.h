// One weapon of the catalogue "Data/WeaponDefine".
#pragma once
#include <cstdint>
#include <string>

struct WeaponData {
    static constexpr const char* kStartingID = "01";  // the weapon every player owns from the start

    std::string ID;          // "01", "02", ...: settings key of ownership, last element of its resource paths
    std::string Name;        // shown in the weapon entry
    std::string Money;       // price in coins, a decimal integer text
    std::int32_t Status = 0; // kept from the file; nothing uses it
};
