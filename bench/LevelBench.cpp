// The level scene with the busiest shipped level: loading it, and one headless frame of play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BusiestLevel.h"
#include "Content/Scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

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
// Arguments: static colliders added far from the play (the cost of colliders that never move
// must be nil), and 1 to make the physics moved check visit every collider, as it must when
// another world holds the transforms' change log (the check before it followed the log).
void BM_HeadlessFrameBusiestLevel(benchmark::State& state) {
    std::unique_ptr<engine::Engine> holder;  // a world that takes the change log first
    if (state.range(1) == 1) {
        holder = std::make_unique<engine::Engine>();
        holder->Service<engine::PhysicsWorld>();
    }
    engine::Engine engine;
    bench::PrepareBusiestLevel();
    engine.LoadSceneNow(engine.BuildIndexOf(game::kGameSceneName));
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& go = engine::GameObject::Create("still");
        go.transform().SetPosition({static_cast<float>(i % 100) * 3.0f, -500.0f, static_cast<float>(i / 100) * 3.0f});
        go.AddComponent<engine::BoxCollider>();
    }
    engine.RunFrames(60);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Step();
    // What a whole 300-second level (18,000 frames) costs at this rate, in seconds.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    state.counters["level_300s_s"] = spent.count() / static_cast<double>(state.iterations()) * 300.0 * 60.0;
}
BENCHMARK(BM_HeadlessFrameBusiestLevel)
    ->ArgNames({"statics", "scan"})
    ->Args({0, 0})
    ->Args({8000, 0})
    ->Args({0, 1})
    ->Args({8000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
