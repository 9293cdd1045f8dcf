// Where the player stands and looks from: each place has its own vantage (the eye, the direction
// a level starts looking in and the perch under the feet), and a level file may set its own.
// Shared by the level scene (which puts the camera here), the look-around limits and the level
// files (whose targets must all be reachable from here). Angles in the engine's convention: yaw 0
// looks along +z, positive yaw turns right; elevation is the angle above the horizon (negative:
// below, as the view's positive pitch looks down).
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace game::level {

// What the player stands on.
//   Tower     a small tower with a platform under the eye (the old town's perch)
//   Highrise  the edge of an office tower's roof, a helipad and a mast behind
//   Crane     the cab of a gantry crane, its boom out over the view
//   Garden    the front of a roof garden: lawn, planters and a pergola behind
//   Mesa      the rim of a rock plateau
enum class Perch { Tower, Highrise, Crane, Garden, Mesa };

struct Vantage {
    engine::Vector3 eye{0, 20, 0};
    float yaw = 122.34f;    // the view at the start of a level
    float elevation = 0;    // of that view; negative looks down
    Perch perch = Perch::Tower;

    // Where the horizontal view may turn: fixed for every vantage, so a level's start direction
    // and its targets keep to these bearings (the view's pitch is minus the drag angle).
    static constexpr float kMinYaw = 40, kMaxYaw = 200;
    static constexpr float kMinPitch = -40, kMaxPitch = 40;
    // Where a level may start looking.
    static constexpr float kStartMinElevation = -30, kStartMaxElevation = 10;

    // Where targets may stand, a little inside the view's limits so that a target is never
    // half out of reach: bearing, elevation of its centre, and distance.
    static constexpr float kTargetMinYaw = 45, kTargetMaxYaw = 195;
    static constexpr float kTargetMinElevation = -35, kTargetMaxElevation = 10;
    static constexpr float kTargetMinDistance = 30, kTargetMaxDistance = 150;

    // Bounds of a level file's own vantage: inside the city's central blocks, above its street.
    static constexpr float kMaxEyeOffset = 60, kMinEyeHeight = 6, kMaxEyeHeight = 90;

    // The old town's tower: a square footprint centred below the eye, low enough that its roof
    // edge never hides the street below even at the steepest look down.
    static constexpr float kTowerHalfWidth = 3;
    static constexpr float kTowerBelowEye = 4;  // the platform covers the rest
    static constexpr float kStandingEye = 1.7f;  // above what the player stands on

    engine::Vector3 Forward() const;   // the start direction, level with the horizon
    engine::Quaternion StartRotation() const { return engine::Quaternion::Euler(-elevation, yaw, 0); }
    // Bearing, elevation and distance of a point as seen from the eye.
    float BearingTo(engine::Vector3 point) const;   // 0 ... 360
    float ElevationTo(engine::Vector3 point) const;

    static std::optional<Perch> PerchNamed(std::string_view name);
    static const char* NameOf(Perch perch);
};

}  // namespace game::level
