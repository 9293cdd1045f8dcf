// A target of the level: an alien whose body parts are rigid bodies held still (kinematic) while
// it lives and its animator runs. A hit throws it as a ragdoll along the line of fire, paints it
// with the hurt material, counts for the level (the counter, the chain rating and its time
// bonus) and hides it three seconds later.
//
// A target counts once: a hit on a target that is already down does nothing and returns false,
// so the shooter treats it as a miss.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class MeshRenderer;
class Rigidbody;
struct Material;
}  // namespace engine

class Alien : public engine::Component {
public:
    static constexpr float kImpulse = 10;        // along the line of fire, on every body part
    static constexpr float kHideSeconds = 3;     // from the hit to "DestroySelf"

    // [Fields]
    int cnn = 0;                                             // place under "Target-UFO"
    engine::Handle<engine::Animator> animator;               // found on the target at start
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;  // found at start
    std::shared_ptr<engine::Material> newMaterial;           // the hurt look
    engine::Handle<engine::MeshRenderer> skinnedMeshRenderer;  // whose first slot gets newMaterial

    int Cun() const { return cnn; }
    void SetCun(int value) { cnn = value; }

    Alien();

    void Start() override;

    // Resolves one hit from direction `go`; false (and nothing happens) when the target is down.
    bool HitXiaoG(engine::Vector3 go);
    void DoShooting(engine::Vector3 go);
    void DisableRagdoll();
    bool IsDown() const { return down_; }

private:
    void ReplaceFirstMaterial();
    float RateHit();  // moves the chain rating on; the seconds the hit earns
    void DestroySelf();

    bool down_ = false;
};
