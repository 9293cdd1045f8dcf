/*
 * Plays a loop by walking the entries in start order, running the callbacks that are due and
 * feeding each nested tween the time it lacks. The done flags and the nested tweens' own clocks
 * carry progress between frames; NextLoop resets both.
 */
#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    end_ = std::max(end_, at + tween->Span());
    lastStart_ = at;
    tween->nested = true;
    entries_.push_back({at, std::move(tween), {}, false});
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    entries_.push_back({at, nullptr, std::move(callback), false});
}

bool SequenceCore::Alive() const {
    if (!TweenCore::Alive()) return false;
    return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.tween || e.tween->Alive(); });
}

bool SequenceCore::Involves(const Object* object) const {
    if (TweenCore::Involves(object)) return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.tween && e.tween->Involves(object); });
}

void SequenceCore::Render(int /*loop*/, double local) {
    // By index: an action may kill this sequence, and then nothing after it runs.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.done) continue;
        // Entries are in start order, so the first one not yet due ends the walk.
        if (local + kTweenEpsilon < e.at) break;
        if (e.callback) {
            e.done = true;
            e.callback();
        } else {
            TweenCore& t = *e.tween;
            // The step is what the tween's own clock lacks: at local 1.5, with a start of 1.0 and
            // 0.2 elapsed, it is 0.3.
            t.Advance(std::max(local - e.at - t.Elapsed(), 0.0));
            if (!t.IsActive()) e.done = true;
        }
        if (!IsActive()) return;
    }
}

void SequenceCore::NextLoop() {
    for (auto& e : entries_) {
        e.done = false;
        if (e.tween) e.tween->Rewind();
    }
}

}  // namespace engine::detail
