// The level scene with the busiest shipped level: loading it, and one headless frame of play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "BusiestLevel.h"
#include "Content/Scenes/SceneBuilders.h"
#include "engine/core/Engine.h"

namespace {

// Scene, level file and physics: from the request to the first frame of play.
void BM_LoadBusiestLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        bench::PrepareBusiestLevel();
        int index = engine.BuildIndexOf(game::kGameSceneName);
        state.ResumeTiming();
        engine.LoadSceneNow(index);
        engine.Step();
    }
}
BENCHMARK(BM_LoadBusiestLevel)->Unit(benchmark::kMillisecond);

// One fixed 1/60 s frame while the level runs: countdown, saucers, cars, idle motion, physics.
void BM_HeadlessFrameBusiestLevel(benchmark::State& state) {
    engine::Engine engine;
    bench::PrepareBusiestLevel();
    engine.LoadSceneNow(engine.BuildIndexOf(game::kGameSceneName));
    engine.RunFrames(60);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Step();
    // What a whole 300-second level (18,000 frames) costs at this rate, in seconds.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    state.counters["level_300s_s"] = spent.count() / static_cast<double>(state.iterations()) * 300.0 * 60.0;
}
BENCHMARK(BM_HeadlessFrameBusiestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
