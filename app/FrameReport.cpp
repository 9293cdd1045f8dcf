#include "FrameReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

FrameReport::FrameReport(Print print, bool eachScene) : print_(std::move(print)), eachScene_(eachScene) {}

void FrameReport::BeginFrame() { frameStart_ = std::chrono::steady_clock::now(); }

void FrameReport::EndFrame(engine::Engine& engine) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
    const std::string& scene = engine.activeScene().name();
    stats_.Record(scene, ms);
    lastFrameMs_ = ms;
    // Memory as each scene opens, so that growth from level to level shows in the report.
    if (eachScene_ && scene != lastScene_) {
        lastScene_ = scene;
        print_("MEMORY: scene=" + scene + " " + ProcessMemory::Read().Describe() + "\n");
    }
}

void FrameReport::PrintSoFar() const {
    for (const std::string& line : stats_.ReportLines()) print_(line + "\n");
    print_("MEMORY: " + ProcessMemory::Read().Describe() + "\n");
}

ProcessMemory ProcessMemory::Read() {
    ProcessMemory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream words(line);
        std::string key;
        double kib = 0;
        if (!(words >> key >> kib)) continue;
        if (key == "VmRSS:") m.residentMiB = kib / 1024;
        if (key == "VmHWM:") m.peakMiB = kib / 1024;
    }
    return m;
}

std::string ProcessMemory::Describe() const {
    if (residentMiB < 0) return "rss=unknown";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "rss=%.1fMB peak=%.1fMB", residentMiB, peakMiB);
    return buffer;
}

std::string FrameReport::Json() const {
    const engine::FrameStats::Summary all = stats_.RunSummary();
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%lld,\"medianMs\":%.3f,\"p95Ms\":%.3f,\"p99Ms\":%.3f,\"worstMs\":%.3f,\"over33\":%lld}",
                  all.count, all.median, all.p95, all.p99, all.worst, all.over33);
    return buf;
}
