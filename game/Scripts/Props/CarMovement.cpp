#include "Scripts/Props/CarMovement.h"

#include "Scripts/Props/BackAndForth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr float kArrived = 9.9999994e-11f;
}

void CarMovement::Update() {
    if (waypoints.empty()) return;
    // An index out of the path (an edited field) starts the path over rather than reading past it.
    if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size()))
        currentWaypointIndex = 0;
    Transform* waypoint = waypoints[currentWaypointIndex].Get();
    if (!waypoint) return;  // its anchor was destroyed: park
    const Vector3 target = waypoint->position();
    Transform& t = transform();
    Vector3 heading = target - t.position();
    heading.y = 0;
    if (heading.SqrMagnitude() >= kArrived)
        t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(heading), rotationSpeed * Time::deltaTime()));
    t.SetPosition(Vector3::MoveTowards(t.position(), target, speed * Time::deltaTime()));
    if ((t.position() - target).SqrMagnitude() < kArrived) NextWaypoint();
}

void CarMovement::NextWaypoint() {
    Props::StepBackAndForth(currentWaypointIndex, movingForward, static_cast<int>(waypoints.size()));
}
