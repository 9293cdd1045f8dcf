// Drives an object back and forth along a path of waypoints (0, 1, ..., n-1, n-2, ..., 0, 1, ...),
// turning smoothly towards the waypoint it drives to.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CarMovement : public engine::Component {
public:
    std::vector<engine::Handle<engine::Transform>> waypoints;  // the path
    float speed = 5;                // units per second
    int currentWaypointIndex = 0;   // the waypoint being driven to
    bool movingForward = true;      // direction along the path
    float rotationSpeed = 5;        // turning rate factor

    void Update() override;

private:
    void NextWaypoint();
};
