// A sequence: tweens, pauses and actions laid out on one timeline and run as one tween.
//
//   Sequence::Create(this)
//       .Append(Tweens::AnchorPosYTo(rect, y + 100, 0.5f))
//       .Append(Tweens::AnchorPosYTo(rect, y, 0.5f))
//       .SetLoops(-1);
//
// Each tween in it reads its start value when the sequence first reaches it; a loop starts the
// whole timeline again from its beginning, with the same start values. The sequence dies with
// its owner and with the target of any tween in it. Build it completely before it first runs
// (that is, in the frame it was made); a tween put into a sequence is no longer run on its own.
#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create(Object* owner = nullptr);

    // [Timeline]
    Sequence& Append(Tween tween);                         // starts when everything before ends
    Sequence& Join(Tween tween);                           // starts with the last appended tween
    Sequence& AppendInterval(float seconds);               // a pause
    Sequence& AppendCallback(std::function<void()> action);  // runs when the timeline gets here

    // [Settings] as for a tween; a sequence runs its timeline without an ease of its own.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int count);  // -1: forever; each loop restarts from the beginning
    Sequence& OnComplete(std::function<void()> action);
    Sequence& OnUpdate(std::function<void()> action);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
