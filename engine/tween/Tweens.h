// Ready-made tweens of common values, and killing by target.
// Anchored positions of UI rect transforms (ui::RectTransform) are in engine/tween/UiTweens.h.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace Tweens {

Tween ScaleTo(Transform& transform, Vector3 endScale, float duration);        // local scale
Tween LocalMoveTo(Transform& transform, Vector3 endPosition, float duration);  // local position

// Values that belong to no object: each step hands the value to onValue. With an owner, the
// tween dies with it.
Tween FloatTo(float from, float to, float duration, std::function<void(float)> onValue, Object* owner = nullptr);
Tween IntTo(int from, int to, float duration, std::function<void(int)> onValue, Object* owner = nullptr);

// Kills every tween (and every sequence holding one) whose target or owner is target; returns
// how many. complete: each jumps to its end and runs its completion action first.
int KillAll(const Object& target, bool complete = false);

}  // namespace Tweens
}  // namespace engine
