// Internal: the timeline of a Sequence.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double at = 0;                      // seconds into the loop
        std::shared_ptr<TweenCore> tween;   // or
        std::function<void()> callback;
        bool done = false;                  // in the current loop
    };

    void Add(double at, std::shared_ptr<TweenCore> tween);
    void AddCallback(double at, std::function<void()> callback);
    void Extend(double seconds) { end_ += seconds; }
    double End() const { return end_; }
    double LastStart() const { return lastStart_; }

    bool Alive() const override;
    bool Involves(const Object* object) const override;

protected:
    double LoopDuration() const override { return end_; }
    void Begin() override {}
    void Render(int loop, double local) override;
    void RenderEnd(int loop) override { Render(loop, end_); }
    void NextLoop() override;

private:
    std::vector<Entry> entries_;  // by start time: appends only ever add at or after the last start
    double end_ = 0;
    double lastStart_ = 0;
};

}  // namespace engine::detail
