/*
 * Creates value tweens and changes them through shared handles. To fills a core with getter,
 * setter and end value and gives it to the TweenManager, which shares ownership and advances it,
 * so a tween runs on after its handle is dropped. The settings write straight into that core and
 * need a filled handle; Kill and the queries also accept an empty one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine {
namespace {

// A handle does not know its value type, so the cast finds it at run time. From(1) on a float
// tween picks the int overload, fails the cast and, without asserts, changes nothing.
template <class T>
void SetStart(detail::TweenCore& core, T start) {
    auto* value = dynamic_cast<detail::ValueTween<T>*>(&core);
    assert(value && "Tween::From: the start value's type differs from the tween's value type");
    assert(!core.HasBegun() && "Tween::From: the tween has already read its start value");
    if (!value) return;
    value->from = start;
    value->hasFrom = true;
}

}  // namespace

// The type_identity_t parameters take no part in deduction: T comes from endValue alone, which
// lets callers pass plain lambdas.
template <class T>
Tween Tween::To(Object* target, std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    assert(setter && "Tween::To needs a setter");
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = endValue;
    // A negative duration becomes 0, which completes on the first update.
    core->duration = std::max(duration, 0.0f);
    core->SetTarget(target);
    Engine::Current().Service<TweenManager>().Add(core);
    return Tween(core);
}

// The template body is visible only here, so a new value type needs a line here and a matching
// extern one in the header.
template Tween Tween::To<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(Object*, std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

detail::TweenCore& Tween::Core() const {
    assert(core_ && "This Tween handle is empty: make tweens with Tween::To, Tweens::... or Sequence::Create");
    return *core_;
}

Tween& Tween::SetEase(Ease ease) {
    Core().ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Core().delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    assert(count >= -1 && "Tween::SetLoops: the count is -1 (forever) or at least 0");
    // A count of 0 still runs once; with asserts off, -5 becomes -1, forever.
    Core().loops = count == 0 ? 1 : std::max(count, -1);
    Core().loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    // Holds one action: a second call replaces the first.
    Core().onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    Core().onUpdate = std::move(action);
    return *this;
}

Tween& Tween::SetOwner(Object* owner) {
    Core().SetOwner(owner);
    return *this;
}

Tween& Tween::From(float start) { SetStart(Core(), start); return *this; }
Tween& Tween::From(int start) { SetStart(Core(), start); return *this; }
Tween& Tween::From(Vector2 start) { SetStart(Core(), start); return *this; }
Tween& Tween::From(Vector3 start) { SetStart(Core(), start); return *this; }
Tween& Tween::From(Color start) { SetStart(Core(), start); return *this; }

void Tween::Kill(bool complete) {
    // Stops the tween for every copy of the handle; the manager drops it from its list at the end
    // of a pass.
    if (core_) core_->Kill(complete);
}

// The target may have died since the last pass, so the state alone is not enough and Alive is
// asked too.
bool Tween::IsActive() const { return core_ && core_->IsActive() && core_->Alive(); }

bool Tween::IsPlaying() const { return IsActive() && core_->state == detail::TweenCore::State::Running; }

}  // namespace engine
