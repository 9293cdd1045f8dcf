// Builds one target: an alien about 1.7 units tall (big head with big dark eyes, two antennae
// with glowing tips, a small body) in a green or purple skin. The object is tagged
// "Target-UFO" and carries the Alien component, a capsule collider around the whole body, an
// animator with idle loops, and six ragdoll parts (head, torso, arms, legs) as child objects,
// each with its own renderer, collider and kinematic rigid body, tied together by joints.
#pragma once
#include <memory>
#include <string>

#include "Content/Level/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace game::level {

struct AlienSkin {
    engine::Color skin, glow, suit;
};

class AlienBuilder {
public:
    static constexpr const char* kTag = "Target-UFO";
    static constexpr float kCapsuleRadius = 0.42f;
    static constexpr float kCapsuleHeight = 1.8f;

    // A target with the given look, standing at the object's origin (the caller places it).
    static engine::GameObject& Build(engine::GameObject& parent, const std::string& name, const AlienLook& look,
                                     float idlePhase);
    // The colours of a skin by name; false for an unknown name (green is then used).
    static bool SkinByName(const std::string& name, AlienSkin* out);
    // The glowing look of a hit target, shared by every target.
    static std::shared_ptr<engine::Material> HurtMaterial();
};

}  // namespace game::level
