// The camera of the final shot. It starts where the player's eye is, with the scope's zoom, and
// glides into a place just behind and above the bullet while the flight runs in slow motion;
// it never goes behind the eye, so the rifle and the roof around the player stay out of view.
// When the bullet has struck, it holds on the hit for a moment, then glides back into the
// player's eye and hands over without a cut.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace ItemObject {

class BulletCamera : public engine::Component {
public:
    static constexpr float kBack = 2.2f;          // behind the bullet, once it is that far out
    static constexpr float kLift = 0.3f;          // above its line
    static constexpr float kLead = 4.0f;          // looks this far ahead of the bullet
    static constexpr float kChaseFieldOfView = 30;
    static constexpr float kGlideIn = 0.5f;       // seconds (real time) from the eye to the chase
    static constexpr float kHold = 0.5f;          // on the hit
    static constexpr float kGlideBack = 0.6f;     // back into the eye

    enum class Phase { Follow, Hold, Return, Done };

    // Takes the camera off the bullet so that it outlives the flight.
    // `rifle` (the player's weapon, may be null) is hidden until the camera hands back.
    static BulletCamera* Attach(engine::GameObject& chaseCamera, engine::GameObject& bullet, engine::Camera& eye,
                                engine::GameObject* rifle);
    void OnDestroy() override;

    Phase phase() const { return phase_; }
    void Update() override;

private:
    void Follow(float dt);
    void Place(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView);
    void HandBack();

    engine::Handle<engine::GameObject> bullet_;
    engine::Handle<engine::Camera> eye_;
    engine::Handle<engine::Camera> self_;
    engine::Handle<engine::GameObject> rifle_;  // hidden while this camera shows
    Phase phase_ = Phase::Follow;
    float phaseTime_ = 0;
    float followTime_ = 0;
    engine::Vector3 lastBullet_;
    engine::Vector3 heldPosition_;
    engine::Quaternion heldRotation_;
    float heldFieldOfView_ = kChaseFieldOfView;
};

}  // namespace ItemObject
