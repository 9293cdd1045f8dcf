/*
 * Moves a target along its waypoints, a little each frame. Start puts it on the first waypoint and
 * loads the wait set for that point. Each Update turns it towards the current waypoint, lets any
 * wait run out, and steps forward once the heading is close enough; arrival loads the next wait
 * and index. A held or downed target, or a path of fewer than two points, is left alone.
 */
#include "Scripts/ItemObject/AlienWalk.h"

#include <cmath>

#include "Scripts/ItemObject/Alien.h"
#include "Scripts/Props/BackAndForth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Compared with squared lengths, so it stands for a distance of 0.001 units.
constexpr float kArrived = 1e-6f;

// Gives the shorter signed turn, between -180 and 180. From 350 to 10 the difference is -340,
// which becomes 20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

void AlienWalk::Start() {
    alien_ = GetComponent<Alien>();
    yaw_ = transform().rotation().EulerAngles().y;
    // Missing waits become 0, so each waypoint has an entry.
    if (waits.size() < waypoints.size()) waits.resize(waypoints.size(), 0);
    if (!waypoints.empty()) {
        transform().SetPosition(waypoints.front());
        waitTimer = waits.front();
    }
    if (currentWaypointIndex >= static_cast<int>(waypoints.size())) currentWaypointIndex = 0;
}

float AlienWalk::TurnTowards(Vector3 heading, float maxDegrees) {
    heading.y = 0;
    if (heading.SqrMagnitude() < kArrived) return 0;
    // With x before z, yaw 0 faces +z and 90 faces +x. Only the horizontal direction counts, as y
    // was cleared above.
    const float wanted = std::atan2(heading.x, heading.z) * kRad2Deg;
    const float off = DeltaAngle(yaw_, wanted);
    const float step = std::fabs(off) <= maxDegrees ? off : std::copysign(maxDegrees, off);
    yaw_ += step;
    transform().SetRotation(Quaternion::Euler(0, yaw_, 0));
    // With 50 degrees to go and a limit of 3, it turns 3 and returns 47.
    return std::fabs(off - step);
}

void AlienWalk::Update() {
    if (waypoints.size() < 2 || held_) return;
    if (Alien* alien = alien_.Get(); alien && alien->IsDown()) return;
    if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size())) currentWaypointIndex = 0;

    const float dt = Time::deltaTime();
    const Vector3 target = waypoints[currentWaypointIndex];
    Transform& t = transform();
    // Stopped, it turns to face the way it will go next, so a pause reads as a look around.
    const float off = TurnTowards(target - t.position(), turnRate * dt);
    if (waitTimer > 0) {
        waitTimer -= dt;
        return;
    }
    // Within the limit it walks while still turning; beyond it, it turns on the spot.
    if (off > kFaceFirst) return;
    t.SetPosition(Vector3::MoveTowards(t.position(), target, speed * dt));
    if ((t.position() - target).SqrMagnitude() < kArrived) {
        // The wait belongs to the waypoint just reached, so it is read before NextWaypoint changes
        // the index.
        waitTimer = currentWaypointIndex < static_cast<int>(waits.size()) ? waits[currentWaypointIndex] : 0;
        NextWaypoint();
    }
}

void AlienWalk::NextWaypoint() {
    Props::StepBackAndForth(currentWaypointIndex, movingForward, static_cast<int>(waypoints.size()));
}
