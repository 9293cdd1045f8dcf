// Tweens: a value animated from where it is to an end value over a duration, along an easing
// curve, advanced once a frame by the engine (TweenManager). A Tween is a handle: copies name the
// same tween, and an empty handle is harmless to query or kill.
//
//   Tweens::ScaleTo(panel.transform(), Vector3::one(), 0.3f)
//       .SetEase(Ease::OutBack)
//       .OnComplete([this] { opened = true; });
//
// Rules every tween keeps:
//   - it starts from the target's value when it first runs, after its delay (unless From is set);
//   - it ends exactly on its end value; a tween of duration 0 completes on its first update;
//   - it dies with its target (and its owner, if it has one): once either is destroyed it
//     neither writes nor calls back again;
//   - tweens advance in the order they were made, so of two on the same value the later one
//     writes last in each frame.
// Time counts from the frame a tween is made in: made during a frame's updates, it takes its
// first step (of no time) in that frame's tween phase.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;

    // [Creation] The target is the object that owns the value (a Transform, a Component or a
    // GameObject), or null for a value that belongs to nothing. Types: float, int (interpolated,
    // then rounded), Vector2, Vector3, Color.
    template <class T>
    static Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);

    // [Settings] Set them right after creation, before the tween first runs.
    Tween& SetEase(Ease ease);                                       // default: Ease::OutQuad
    Tween& SetDelay(float seconds);                                  // before the first loop
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);   // -1: forever
    Tween& OnComplete(std::function<void()> action);                 // once, at the very end
    Tween& OnUpdate(std::function<void()> action);                   // after each step it writes
    Tween& SetOwner(Object* owner);                                  // dies with this object too
    Tween& From(float start);                                        // start here, not at the
    Tween& From(int start);                                          // target's value; the type
    Tween& From(Vector2 start);                                      // must be the tween's own
    Tween& From(Vector3 start);
    Tween& From(Color start);

    // [Control]
    void Kill(bool complete = false);  // complete: jump to the end and run the completion action
    bool IsActive() const;             // neither completed nor killed (nor dead with its target)
    bool IsPlaying() const;            // active and past its delay
    explicit operator bool() const { return static_cast<bool>(core_); }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    detail::TweenCore& Core() const;  // asserts that the handle is not empty

    std::shared_ptr<detail::TweenCore> core_;
    friend class Sequence;
};

extern template Tween Tween::To<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
extern template Tween Tween::To<int>(Object*, std::function<int()>, std::function<void(int)>, int, float);
extern template Tween Tween::To<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
extern template Tween Tween::To<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
extern template Tween Tween::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace engine
