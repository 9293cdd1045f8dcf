// One weapon of the catalogue "Data/WeaponDefine".
#pragma once
#include <cstdint>
#include <string>

// How a rifle behaves in the scope, each figure within its bounds. A record that leaves one out
// (an older catalogue leaves all three out) takes the starting rifle's.
struct RifleFigures {
    static constexpr float kMinZoom = 1.5f, kMaxZoom = 8;    // times the scope's opening view
    static constexpr float kMinScore = 0, kMaxScore = 100;   // Steadiness and Handling

    float Zoom = 3;         // the deepest zoom of the scope, times its opening view
    float Steadiness = 30;  // 0 sways the most, 100 the least
    float Handling = 35;    // 0 follows a drag slowest, 100 at once
};

struct WeaponData {
    static constexpr const char* kStartingID = "01";  // the weapon every player owns from the start

    std::string ID;          // "01", "02", ...: settings key of ownership, last element of its resource paths
    std::string Name;        // shown in the weapon entry
    std::string Money;       // price in coins, a decimal integer text
    std::int32_t Status = 0; // kept from the file; nothing uses it
    RifleFigures figures;    // "Zoom", "Steadiness", "Handling" in the file
};
