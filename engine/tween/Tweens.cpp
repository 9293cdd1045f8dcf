/*
 * Wraps common values as getter and setter pairs for Tween::To, with the transform as the target
 * where there is one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

// The getters and setters may hold the raw pointer: a tween never calls them once its target
// has been destroyed.

Tween ScaleTo(Transform& transform, Vector3 endScale, float duration) {
    Transform* t = &transform;
    return Tween::To<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, endScale, duration);
}

Tween LocalMoveTo(Transform& transform, Vector3 endPosition, float duration) {
    Transform* t = &transform;
    return Tween::To<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, endPosition, duration);
}

Tween FloatTo(float from, float to, float duration, std::function<void(float)> onValue, Object* owner) {
    // There is no getter to read a start from, so From must supply it; ValueTween::Begin would
    // otherwise start at the end value.
    return Tween::To<float>(nullptr, nullptr, std::move(onValue), to, duration).From(from).SetOwner(owner);
}

Tween IntTo(int from, int to, float duration, std::function<void(int)> onValue, Object* owner) {
    // Steps are rounded to the nearest integer: from 0 to 10 at an eased 0.26 hands over 3.
    return Tween::To<int>(nullptr, nullptr, std::move(onValue), to, duration).From(from).SetOwner(owner);
}

int KillAll(const Object& target, bool complete) {
    // Only looks the manager up, so a kill before any tween exists doesn't create one.
    auto* manager = Engine::Current().FindService<TweenManager>();
    return manager ? manager->KillAll(&target, complete) : 0;
}

}  // namespace engine::Tweens
