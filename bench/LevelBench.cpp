// The level scene with the busiest shipped level: loading it, and one headless frame of play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "Content/GameModule.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"

namespace {

constexpr int kBusiestLevel = 10;  // the most targets, saucers, cars and colliders

void PrepareGame(engine::Engine& engine) {
    engine::Resources::SetRoot(std::filesystem::path(SNIPER_SOURCE_DIR) / "game/Resources");
    engine::Screen::SetResolution(1080, 1920);
    game::RegisterGame();
    Manager::DataManager::Instance().LoadData_weaton();
    auto& state = Manager::GameManager::Instance();
    state.SetSavePro(kBusiestLevel);
    state.SetScenes("关卡" + std::to_string(kBusiestLevel));
    (void)engine;
}

// Scene, level file and physics: from the request to the first frame of play.
void BM_LoadBusiestLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        PrepareGame(engine);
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
    PrepareGame(engine);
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
