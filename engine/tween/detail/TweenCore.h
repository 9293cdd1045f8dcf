// Internal: the clock, loops and callbacks shared by every tween and sequence. Game code uses
// Tween and Sequence, which hold one of these.
//
// Timeline of one core: `delay` seconds of waiting, then `loops` runs of LoopDuration() seconds
// (forever when loops is -1). The start values are read when the delay is over, once; a finished
// loop always ends exactly on its end value, and time left over from it runs on into the next.
#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // [Settings]
    float duration = 0;  // one loop, seconds
    Ease ease = Ease::OutQuad;
    float delay = 0;     // before the first loop only
    int loops = 1;       // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    void SetTarget(Object* target);  // the object it animates; it dies with it
    void SetOwner(Object* owner);    // an object it belongs to; it dies with it too

    // [State]
    enum class State { Waiting, Running, Completed, Killed };
    State state = State::Waiting;
    bool nested = false;           // driven by a sequence, not by the manager
    long long createdFrame = 0;

    bool IsActive() const { return state == State::Waiting || state == State::Running; }
    bool HasBegun() const { return begun_; }
    double Elapsed() const { return elapsed_; }
    double Span() const;           // delay and every loop; only for finite loops

    void Advance(double seconds);  // renders, loops, completes and calls back as due
    void Kill(bool complete);      // complete: jump to the end value and run the completion action
    void Rewind();                 // back to its start (a sequence's next loop); start values kept

    virtual bool Alive() const;    // target and owner (if any) still exist
    virtual bool Involves(const Object* object) const;  // object is its target or owner

protected:
    virtual double LoopDuration() const { return duration; }
    virtual void Begin() = 0;                         // the first run: read the start values
    virtual void Render(int loop, double local) = 0;  // the value at `local` seconds into `loop`
    virtual void RenderEnd(int loop) = 0;             // the exact end of `loop`
    virtual void NextLoop() {}                        // between two loops

private:
    void BeginOnce();
    void Finish();

    Handle<Object> target_;
    Handle<Object> owner_;
    const Object* targetKey_ = nullptr;  // for lookups by target; never dereferenced
    const Object* ownerKey_ = nullptr;
    double elapsed_ = 0;
    double loopStart_ = 0;  // time since the delay ended at which the current loop began
    int loop_ = 0;          // loops finished
    bool begun_ = false;
};

// Half a frame at 1000 frames a second: time sums that fall short of an end by rounding alone
// still reach it.
constexpr double kTweenEpsilon = 1e-5;

}  // namespace engine::detail
