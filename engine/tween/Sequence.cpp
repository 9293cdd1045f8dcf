/*
 * Builds a timeline of tweens, pauses and callbacks through chained calls on one handle. Create
 * registers the sequence's core with the TweenManager like that of a plain tween; the timeline
 * calls then place each piece at a position the core reports. A tween added here must be fresh,
 * since from then on the sequence runs it instead of the manager.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/SequenceCore.h"

namespace engine {
namespace {

// The cast is unchecked: it relies on Create having made the core behind the Sequence handle.
detail::SequenceCore& Timeline(detail::TweenCore& core) {
    assert(!core.HasBegun() && "Sequence: add to a sequence only before it first runs (in the frame it was made)");
    return static_cast<detail::SequenceCore&>(core);
}

// With asserts compiled out, an empty or already nested tween is still turned away, and the caller
// leaves the timeline as it was.
bool Nestable(const std::shared_ptr<detail::TweenCore>& core) {
    assert(core && "Sequence: the tween handle is empty");
    if (!core) return false;
    assert(!core->nested && "Sequence: this tween is already in a sequence");
    assert(!core->HasBegun() && "Sequence: this tween has already started on its own");
    assert(core->loops >= 0 && "Sequence: a tween that loops forever has no end to append after");
    return !core->nested;
}

}  // namespace

Sequence Sequence::Create(Object* owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    core->SetOwner(owner);
    Engine::Current().Service<TweenManager>().Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(Tween tween) {
    auto& timeline = Timeline(Core());
    if (Nestable(tween.core_)) timeline.Add(timeline.End(), tween.core_);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto& timeline = Timeline(Core());
    // After Append of A (0.5 s) and B (1 s), joining C (2 s) starts it at 0.5, beside B; the next
    // Append then waits until 2.5.
    if (Nestable(tween.core_)) timeline.Add(timeline.LastStart(), tween.core_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A negative pause counts as none, so the end never moves back.
    Timeline(Core()).Extend(std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    auto& timeline = Timeline(Core());
    timeline.AddCallback(timeline.End(), std::move(action));
    return *this;
}

// Hides the Tween version to return a Sequence&, so Append can still follow in the chain.
Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    Tween::SetLoops(count, LoopType::Restart);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> action) {
    Tween::OnComplete(std::move(action));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> action) {
    Tween::OnUpdate(std::move(action));
    return *this;
}

}  // namespace engine
