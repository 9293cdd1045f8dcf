// Cost of the tween phase per frame. The budget: 1,000 running tweens in at most 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// range(0) scale tweens, one per object, looping so that they keep running.
void BM_TweenFrame(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("item");
        Tweens::ScaleTo(go.transform(), {2, 2, 2}, 1.0f + 0.001f * i).SetEase(Ease::OutBack).SetLoops(-1);
    }
    auto& manager = engine.Service<TweenManager>();
    engine.Step();
    for (auto _ : state) manager.Advance(1.0 / 60.0);
    state.counters["tweens"] = manager.ActiveCount();
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same load as the bobbing hints use: endless two-step sequences.
void BM_SequenceFrame(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("hint");
        Transform& t = go.transform();
        Sequence::Create(&t)
            .Append(Tweens::LocalMoveTo(t, {0, 100, 0}, 0.5f).SetEase(Ease::InOutQuad))
            .Append(Tweens::LocalMoveTo(t, {0, 0, 0}, 0.5f).SetEase(Ease::InOutQuad))
            .SetLoops(-1);
    }
    auto& manager = engine.Service<TweenManager>();
    engine.Step();
    for (auto _ : state) manager.Advance(1.0 / 60.0);
    state.counters["sequences"] = manager.ActiveCount();
}
BENCHMARK(BM_SequenceFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
