#include "engine/tween/detail/TweenCore.h"

#include <algorithm>

namespace engine::detail {
namespace {
// A loop far shorter than a frame must not make one frame spin through thousands of loops.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

void TweenCore::SetTarget(Object* target) {
    target_ = Handle<Object>(target);
    targetKey_ = target;
}

void TweenCore::SetOwner(Object* owner) {
    owner_ = Handle<Object>(owner);
    ownerKey_ = owner;
}

bool TweenCore::Alive() const {
    return (!targetKey_ || target_) && (!ownerKey_ || owner_);
}

bool TweenCore::Involves(const Object* object) const {
    return object && (object == targetKey_ || object == ownerKey_);
}

double TweenCore::Span() const {
    return delay + LoopDuration() * std::max(loops, 1);
}

void TweenCore::BeginOnce() {
    if (begun_) return;
    begun_ = true;
    state = State::Running;
    Begin();
}

void TweenCore::Advance(double seconds) {
    if (!IsActive()) return;
    if (!Alive()) {  // its object is gone: stop without touching anything or calling back
        state = State::Killed;
        return;
    }
    elapsed_ += seconds;
    double sinceStart = elapsed_ - delay;
    if (sinceStart < -kTweenEpsilon) return;
    BeginOnce();
    if (!IsActive()) return;

    const double length = LoopDuration();
    for (int wraps = 0;; ++wraps) {
        double local = sinceStart - loopStart_;
        if (local + kTweenEpsilon < length) {
            Render(loop_, std::max(local, 0.0));
            break;
        }
        RenderEnd(loop_);
        if (!IsActive()) return;
        ++loop_;
        loopStart_ += length;
        if (loops >= 0 && loop_ >= loops) {
            Finish();
            return;
        }
        NextLoop();
        if (!IsActive()) return;
        if (length <= kTweenEpsilon || wraps + 1 >= kMaxLoopsPerStep) {
            // A loop of no length takes one step each; beyond the cap, the rest of the time is dropped.
            loopStart_ = sinceStart;
            break;
        }
    }
    if (onUpdate) onUpdate();
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) return;
    if (!complete || !Alive()) {
        state = State::Killed;
        return;
    }
    BeginOnce();
    if (!IsActive()) return;
    RenderEnd(loops < 0 ? loop_ : loops - 1);
    if (IsActive()) Finish();
}

void TweenCore::Rewind() {
    elapsed_ = 0;
    loopStart_ = 0;
    loop_ = 0;
    if (state == State::Completed) state = State::Running;
}

void TweenCore::Finish() {
    state = State::Completed;
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

}  // namespace engine::detail
