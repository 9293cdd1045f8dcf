// Where the player stands and how far the view may turn: shared by the level scene (which puts
// the camera here), the look-around limits and the level files (whose targets must all be
// reachable from here). Angles in the engine's convention: yaw 0 looks along +z, positive yaw
// turns right; elevation is the angle above the horizon (negative: below, as the view's
// positive pitch looks down).
#pragma once
#include "engine/core/Math.h"

namespace game::level {

struct Vantage {
    // The camera's eye, on a rooftop platform above the vantage tower of every level.
    static constexpr engine::Vector3 kPosition{0, 20, 0};
    // The view at the start of a level: level and towards the city's centre.
    static constexpr float kStartPitch = 0;
    static constexpr float kStartYaw = 122.34f;

    // What dragging allows (the view's pitch is minus the drag angle).
    static constexpr float kMinYaw = 40, kMaxYaw = 200;
    static constexpr float kMinPitch = -40, kMaxPitch = 40;

    // Where targets may stand, a little inside the view's limits so that a target is never
    // half out of reach: bearing, elevation of its centre, and distance.
    static constexpr float kTargetMinYaw = 45, kTargetMaxYaw = 195;
    static constexpr float kTargetMinElevation = -35, kTargetMaxElevation = 10;
    static constexpr float kTargetMinDistance = 30, kTargetMaxDistance = 150;

    // The tower the player stands on: a square footprint centred below the eye, low enough
    // that its roof edge never hides the street below even at the steepest look down.
    static constexpr float kTowerHalfWidth = 3;
    static constexpr float kTowerHeight = 16;

    static engine::Quaternion StartRotation() { return engine::Quaternion::Euler(kStartPitch, kStartYaw, 0); }
};

}  // namespace game::level
