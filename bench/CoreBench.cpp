// The engine's frame loop with many live components, each with a per-frame callback.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// 10,000 components on 1,000 objects of 10 components each, under 10 parents.
void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int p = 0; p < 10; ++p) {
        engine::GameObject& parent = engine::GameObject::Create("parent");
        for (int o = 0; o < 100; ++o) {
            engine::GameObject& go = engine::GameObject::Create("object", &parent);
            for (int c = 0; c < 10; ++c) go.AddComponent<Spinner>();
        }
    }
    engine.Step();  // runs every Start
    for (auto _ : state) engine.Step();
    state.counters["per_component_ns"] =
        benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
