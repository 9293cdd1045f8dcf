// What the two level hints share: finding the level's targets under the scene holder and
// choosing one that is still in the scene.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Random;
class Transform;
}  // namespace engine

namespace HintTargets {

// Where a hint aims at a target: the centre of its body collider (its own position, the feet,
// when it has none), so that a shot straight after the hint meets the body.
engine::Vector3 AimPointOf(engine::GameObject& target);

// The child "Target-UFO" of the level model placed under `cityPos`, found by the model's name
// "<catalogue name>(Clone)"; null (with a line tagged `tag`) when there is none.
engine::Transform* FindTargetHolder(engine::GameObject* cityPos, std::string_view tag);
std::vector<engine::Handle<engine::GameObject>> Children(engine::Transform* holder);

// A uniformly drawn target that is not hidden (a target counts until it is hidden after its
// hit, a saucer's passenger once it has been shown); null when every target is hidden, where
// drawing again and again would never end.
engine::GameObject* ChooseLive(const std::vector<engine::Handle<engine::GameObject>>& targets, engine::Random& random,
                               int* index = nullptr);

}  // namespace HintTargets
