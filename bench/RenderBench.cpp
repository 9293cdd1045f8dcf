// Cost of one rendered frame of the city through the whole engine path: collecting the scene from
// its objects, the lit shader with fog, the sky and the overlay, at 1080 x 1920.
// Budget: at most 1.3 x the bare GL program (BareGL.h) on the same driver, swap included, and at
// most 2 ms of the engine's own CPU time to build and submit the frame.
// BM_RenderEngineVersusBare draws the two frames in turn, so that both see the same machine load;
// its `ratio` (of medians) is the figure to hold against the budget. BM_RenderLevelVersusBare
// does the same for the busiest level of the game. The argument is the quality level
// (RenderQuality: 2 high, with 4 x antialiasing; 1 medium, without); the bare program then does
// the same multisampling and resolve.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BareGL.h"
#include "BusiestLevel.h"
#include "Content/Scenes/SceneBuilders.h"
#include "RenderBenchCity.h"
#include "engine/render/RenderQuality.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void SetQuality(int level) {
    RenderQuality::Current().SetMode(level == RenderQuality::kHigh  ? QualityMode::High
                                     : level == RenderQuality::kLow ? QualityMode::Low
                                                                    : QualityMode::Auto);
}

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

// Draws the engine's frame and the bare program's copy of its triangles in turn, each up to its
// swap and until the pixels are there.
void CompareWithBare(benchmark::State& state, SceneRenderer& scene, RenderDevice& device, Window& window, int objects) {
    RenderFrame frame;
    scene.Build(frame);
    device.Render(frame);  // textures and buffers reach the driver before the timing starts
    device.Finish();
    bench::BareGlCity bare(frame, frame.msaaSamples);
    std::vector<double> engineMs, bareMs;
    double engineSubmit = 0, bareSubmit = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene.Build(frame);
        device.Render(frame);
        engineSubmit += Ms(Clock::now() - start);
        window.Swap();
        device.Finish();
        engineMs.push_back(Ms(Clock::now() - start));

        start = Clock::now();
        bare.Draw();
        bareSubmit += Ms(Clock::now() - start);
        window.Swap();
        glFinish();
        bareMs.push_back(Ms(Clock::now() - start));
    }
    const double n = static_cast<double>(state.iterations());
    const double engineMedian = Median(engineMs), bareMedian = Median(bareMs);
    state.counters["engine_ms"] = engineMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["ratio"] = engineMedian / bareMedian;
    state.counters["submit_ms"] = engineSubmit / n;
    state.counters["bare_submit_ms"] = bareSubmit / n;
    state.counters["bare_triangles"] = bare.triangles();
    state.counters["msaa"] = frame.msaaSamples;
    ReportFrame(state, device, objects);
}

void BM_RenderEngineVersusBare(benchmark::State& state) {
    if (!HaveCity(state)) return;
    bench::RenderBenchCity& city = *bench::RenderBenchCity::Get();
    SetQuality(static_cast<int>(state.range(0)));
    CompareWithBare(state, SceneRenderer::Current(), *city.device, *city.window, city.objects);
    SetQuality(RenderQuality::kMedium);
}
BENCHMARK(BM_RenderEngineVersusBare)->Arg(RenderQuality::kHigh)->Arg(RenderQuality::kMedium)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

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
    options.msaaSamples = 0;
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
        SetQuality(static_cast<int>(state.range(0)));
        level.RunFrames(120);
        int objects = 0;
        level.ForEachRoot([&](GameObject& root) {
            objects += static_cast<int>(root.GetComponentsInChildren<MeshRenderer>().size());
        });
        CompareWithBare(state, level.Service<SceneRenderer>(), *device, *window, objects);
    }
    device.reset();
    window.reset();
    city.window->MakeCurrent();
    Screen::SetResolution(city.window->drawableWidth(), city.window->drawableHeight());
}
BENCHMARK(BM_RenderLevelVersusBare)->Arg(RenderQuality::kHigh)->Arg(RenderQuality::kMedium)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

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
