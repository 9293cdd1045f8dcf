/*
 * Picks the rifle figures through a chain of fallbacks and maps a score linearly onto sway or
 * follow time, where a higher score gives a smaller result.
 */
#include "Scripts/Aim/EquippedRifle.h"

#include <algorithm>

#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"

namespace EquippedRifle {
namespace {

float Score01(float score) {
    if (!(score >= RifleFigures::kMinScore)) return 0;  // NaN too
    return std::min(score, RifleFigures::kMaxScore) / RifleFigures::kMaxScore;
}

// Matches the ID field, not the map's key, hence the scan; the result points into the catalogue's
// own entry.
const WeaponData* WeaponWithID(const std::string& id) {
    for (const auto& [key, weapon] : Manager::DataManager::Instance().weaponlist)
        if (weapon.ID == id) return &weapon;
    return nullptr;
}

}  // namespace

RifleFigures Figures() {
    if (const WeaponData* equipped = WeaponWithID(Manager::GameManager::Instance().Weaton())) return equipped->figures;
    if (const WeaponData* starting = WeaponWithID(WeaponData::kStartingID)) return starting->figures;
    return {};
}

float SwayDegrees(float steadiness) {
    // A score share of 0.5 gives 0.40 - 0.36 * 0.5 = 0.22 degrees.
    return kMostSwayDegrees + (kLeastSwayDegrees - kMostSwayDegrees) * Score01(steadiness);
}

float FollowSeconds(float handling) {
    return kSlowestFollowSeconds + (kFastestFollowSeconds - kSlowestFollowSeconds) * Score01(handling);
}

}  // namespace EquippedRifle
