// Walks a target back and forth along its path (0, 1, ..., n-1, n-2, ..., 0, 1, ...), as a car
// drives its street, but at a walker's pace: it turns on the spot before each leg, and may stop
// at a waypoint for a while (to look around, or to crouch behind cover out of the player's
// sight). A target that has been hit walks no more: the ragdoll is physics' business then.
// While the final shot's bullet flies at it, it holds still, so a shot that was on it when fired
// lands (at a walker's pace it would otherwise be metres away by the time the bullet arrives).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class Alien;

class AlienWalk : public engine::Component {
public:
    static constexpr float kFaceFirst = 20;   // degrees: farther off its heading it turns before walking
    static constexpr float kHideSeconds = 3;  // a stop this long is a hiding place, behind cover

    // [Fields] set by the level builder
    std::vector<engine::Vector3> waypoints;  // the feet's path, world positions
    std::vector<float> waits;                // seconds stopped on arriving at each waypoint
    float speed = 1.5f;                      // units per second
    float turnRate = 180;                    // degrees per second
    int currentWaypointIndex = 1;            // the waypoint walked to (it starts on the first)
    bool movingForward = true;
    float waitTimer = 0;                     // seconds still to stand where it is

    bool IsWaiting() const { return waitTimer > 0; }
    // Stops (or lets go of) the walk where it is, waits and turns included.
    void HoldStill(bool hold) { held_ = hold; }
    bool IsHeld() const { return held_; }

    void Start() override;
    void Update() override;

private:
    void NextWaypoint();
    // Turns the yaw towards `heading` by at most `maxDegrees`; how far it still is off, in degrees.
    float TurnTowards(engine::Vector3 heading, float maxDegrees);

    engine::Handle<Alien> alien_;
    float yaw_ = 0;
    bool held_ = false;
};
