// Cost of one rendered frame of the city through the whole engine path: collecting the scene from
// its objects, the lit shader with fog, the sky and the overlay, at 1080 x 1920.
// Budget: at most 1.5 x the bare GL program (BareGL.h) on the same driver, and at most 2 ms of
// the engine's own CPU time to build and submit the frame.
// BM_RenderEngineVersusBare draws the two frames in turn, so that both see the same machine load;
// its `ratio` is the figure to hold against the budget. BM_RenderLevelVersusBare does the same
// for the busiest level of the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BareGL.h"
#include "BusiestLevel.h"
#include "Content/Scenes/SceneBuilders.h"
#include "RenderBenchCity.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool HaveCity(benchmark::State& state) {
    if (bench::RenderBenchCity::Get()) return true;
    state.SkipWithError(("no GL context: " + bench::RenderBenchCity::Error()).c_str());
    return false;
}

void ReportFrame(benchmark::State& state, const RenderDevice& device, int objects) {
    const RenderDevice::Stats& stats = device.LastStats();
    state.counters["triangles"] = stats.triangles;
    state.counters["draws"] = stats.drawCalls;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["uploads"] = stats.uploads;  // in the last frame: should be 0
    state.counters["objects"] = objects;
    state.counters["culled"] = SceneRenderer::Current().culledLastFrame();
}

void BM_RenderEngineCity(benchmark::State& state) {
    if (!HaveCity(state)) return;
    bench::RenderBenchCity& city = *bench::RenderBenchCity::Get();
    RenderFrame frame;
    SceneRenderer& scene = SceneRenderer::Current();
    double submit = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.Build(frame);
        city.device->Render(frame);
        submit += Ms(Clock::now() - start);
        city.device->Finish();  // the frame counts until the pixels are there
    }
    state.counters["submit_ms"] = submit / state.iterations();
    ReportFrame(state, *city.device, city.objects);
}
BENCHMARK(BM_RenderEngineCity)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Draws the engine's frame and the bare program's copy of its triangles in turn.
void CompareWithBare(benchmark::State& state, SceneRenderer& scene, RenderDevice& device, int objects) {
    RenderFrame frame;
    scene.Build(frame);
    device.Render(frame);  // textures and buffers reach the driver before the timing starts
    device.Finish();
    bench::BareGlCity bare(frame);
    double engineMs = 0, engineSubmit = 0, bareMs = 0, bareSubmit = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene.Build(frame);
        device.Render(frame);
        engineSubmit += Ms(Clock::now() - start);
        device.Finish();
        engineMs += Ms(Clock::now() - start);

        start = Clock::now();
        bare.Draw();
        bareSubmit += Ms(Clock::now() - start);
        glFinish();
        bareMs += Ms(Clock::now() - start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = engineMs / bareMs;
    state.counters["submit_ms"] = engineSubmit / n;
    state.counters["bare_submit_ms"] = bareSubmit / n;
    state.counters["bare_triangles"] = bare.triangles();
    ReportFrame(state, device, objects);
}

void BM_RenderEngineVersusBare(benchmark::State& state) {
    if (!HaveCity(state)) return;
    bench::RenderBenchCity& city = *bench::RenderBenchCity::Get();
    CompareWithBare(state, SceneRenderer::Current(), *city.device, city.objects);
}
BENCHMARK(BM_RenderEngineVersusBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// The busiest shipped level as the player sees it in the naked-eye view, two seconds in: the
// generated city, the targets, saucers and cars, the rifle and the level's overlay. It runs in
// an engine and a hidden window of its own, as in the game, where one scene at a time uses the
// context: on Mesa's software rasteriser a context that still holds the benchmark city's
// mipmapped facade draws the level about 10 % slower, which says nothing about the engine.
void BM_RenderLevelVersusBare(benchmark::State& state) {
    if (!HaveCity(state)) return;
    bench::RenderBenchCity& city = *bench::RenderBenchCity::Get();
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    options.width = bench::RenderBenchCity::kWidth;
    options.height = bench::RenderBenchCity::kHeight;
    options.vsync = false;
    auto window = Window::Create(options, &error);
    auto device = window ? RenderDevice::Create(&error) : nullptr;
    if (!device) {
        state.SkipWithError(("no second GL context: " + error).c_str());
        city.window->MakeCurrent();
        return;
    }
    {
        Engine level;
        bench::PrepareBusiestLevel();
        Screen::SetResolution(window->drawableWidth(), window->drawableHeight());
        level.LoadSceneNow(level.BuildIndexOf(game::kGameSceneName));
        level.RunFrames(120);
        int objects = 0;
        level.ForEachRoot([&](GameObject& root) {
            objects += static_cast<int>(root.GetComponentsInChildren<MeshRenderer>().size());
        });
        CompareWithBare(state, level.Service<SceneRenderer>(), *device, objects);
    }
    device.reset();
    window.reset();
    city.window->MakeCurrent();
    Screen::SetResolution(city.window->drawableWidth(), city.window->drawableHeight());
}
BENCHMARK(BM_RenderLevelVersusBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// The scene walk alone: the engine's share of submit_ms that does not depend on the driver.
void BM_RenderCollectCity(benchmark::State& state) {
    if (!HaveCity(state)) return;
    RenderFrame frame;
    SceneRenderer& scene = SceneRenderer::Current();
    for (auto _ : state) {
        scene.Build(frame);
        benchmark::DoNotOptimize(frame.items.data());
    }
    state.counters["items"] = static_cast<double>(frame.items.size());
}
BENCHMARK(BM_RenderCollectCity)->Unit(benchmark::kMicrosecond);

}  // namespace
