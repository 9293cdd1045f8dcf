// The final-shot bullet: the last target of a level is taken by a visible bullet that flies from
// the rifle to the point the shot aimed at and hits the target on contact. A bullet that passes
// its target's distance without touching it ends its flight and gives the player the scope back.
// The game runs in slow motion while it flies (GameClock); either end of the flight ends that.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class CapsuleCollider;
}

namespace ItemObject {

class Bullet : public engine::Component {
public:
    static constexpr float kSpeed = 20;        // units per second
    static constexpr float kMissMargin = 10;   // flown past the aimed distance before giving up
    static constexpr float kFlightTimeScale = 0.25f;  // the flight is shown at this speed
    static constexpr const char* kTargetTag = "Target-UFO";

    engine::Handle<engine::GameObject> latscamera;

    // Called by the shot that launched it: the distance to the aimed point, and the target's
    // collider with the size it had before the shot enlarged it, restored if the bullet misses.
    void Aim(float distance, engine::CapsuleCollider* target, float targetRadius, float targetHeight);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool Missed() const { return missed_; }

private:
    void EndMissedFlight();

    float maxDistance_ = -1;  // no limit until aimed
    float travelled_ = 0;
    engine::Handle<engine::CapsuleCollider> target_;
    float targetRadius_ = 0, targetHeight_ = 0;
    bool missed_ = false;
};

}  // namespace ItemObject
