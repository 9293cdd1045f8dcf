// From the start of the program to a main menu that takes presses, and the loading behind it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "Content/GameModule.h"
#include "Content/ShippedPictures.h"
#include "Scripts/Managers/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/core/Screen.h"

namespace {

void UseShippedResources() {
    engine::Resources::SetRoot(std::filesystem::path(SNIPER_SOURCE_DIR) / "game/Resources");
}

// The catalogues and the templates the menu needs: the profile bar and the main menu.
void BM_LoadCataloguesAndMenuTemplates(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        engine::Engine engine;
        engine::Screen::SetResolution(1080, 1920);
        engine::Resources::ClearCache();
        game::RegisterGame();
        Manager::DataManager::Instance().LoadData_weaton();
        for (const char* path : {"UI-Prefabs/SystemUIPrefabs/Start", "UI-Prefabs/SystemUIPrefabs/StartmainPanel"})
            engine::GameObject::Instantiate(engine::Resources::LoadTemplate(path));
    }
}
BENCHMARK(BM_LoadCataloguesAndMenuTemplates)->Unit(benchmark::kMillisecond);

// Wall time on a real-time clock until the start button is on screen and active, the boot's
// progress bar (which fills in no less than two seconds) included.
void BM_StartToInteractiveMenu(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        engine::Engine::Options options;
        options.fixedStep = false;
        engine::Engine engine(options);
        engine::Screen::SetResolution(1080, 1920);
        engine::Resources::ClearCache();
        game::RegisterGame();
        engine.LoadSceneNow(0);
        auto last = begin;
        while (!engine::GameObject::Find("StartmainPanel(Clone)/startBut")) {
            auto now = std::chrono::steady_clock::now();
            engine.StepDelta(std::chrono::duration<double>(now - last).count());
            last = now;
            if (now - begin > std::chrono::seconds(30)) break;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        state.counters["wall_s"] = seconds;
    }
}
BENCHMARK(BM_StartToInteractiveMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The pictures the game draws in code: painting them all (what start-up and the first victory
// panel did) against reading the files made from them (what they do now).
void BM_PaintAllPictures(benchmark::State& state) {
    const auto pictures = game::AllPaintedPictures();
    for (auto _ : state)
        for (const auto& picture : pictures) benchmark::DoNotOptimize(picture.paint().pixels.data());
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_PaintAllPictures)->Unit(benchmark::kMillisecond);

void BM_ReadAllShippedPictures(benchmark::State& state) {
    const auto folder = std::filesystem::path(SNIPER_SOURCE_DIR) / "game/Resources" / game::kShippedPictureFolder;
    const auto pictures = game::AllPaintedPictures();
    for (auto _ : state)
        for (const auto& picture : pictures) benchmark::DoNotOptimize(engine::Image::LoadPng(folder / (picture.name + ".png")));
}
BENCHMARK(BM_ReadAllShippedPictures)->Unit(benchmark::kMillisecond);

}  // namespace
