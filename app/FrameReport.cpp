/*
 * Times the frames of the run loop and prints what it finds. The loop calls BeginFrame, then
 * StepDone if it has a swap to time, then EndFrame, which files the duration under the active
 * scene and keeps the frame if it is among the slowest. With eachScene set, EndFrame also prints a
 * line as each scene opens and, once, the start-up times. Process age and memory come from /proc,
 * with a fallback clock for the first and "unknown" for the second.
 */
#include "FrameReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace {
const auto kProgramStarted = std::chrono::steady_clock::now();  // the fallback's zero
}  // namespace

double SecondsSinceProcessStart() {
#if defined(__linux__)
    // /proc/self/stat's 22nd field: the start in clock ticks after boot. The name in field 2
    // may hold blanks, so the fields are counted from its closing parenthesis.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Searched from the end, because the name may itself hold a closing parenthesis.
    const auto close = text.rfind(')');
    timespec now{};
    const long ticks = sysconf(_SC_CLK_TCK);
    // The boot clock keeps counting while the system sleeps, as the start field does, so the two
    // can be subtracted. With 100 ticks a second, a field of 12345 means 123.45 s after boot; read
    // at 125.00 s, the process is 1.55 s old.
    if (close != std::string::npos && ticks > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        std::istringstream fields(text.substr(close + 1));
        std::string field;
        // The text after the parenthesis begins with field 3, so the count does too.
        for (int n = 3; n <= 22 && fields >> field; ++n)
            if (n == 22) {
                const double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
                return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
            }
    }
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStarted).count();
}

FrameReport::FrameReport(Print print, bool eachScene) : print_(std::move(print)), eachScene_(eachScene) {}

void FrameReport::WatchStartUp(std::function<bool()> interactive) { interactive_ = std::move(interactive); }

void FrameReport::NoteWindowOpened(double secondsSinceProcessStart) { windowAt_ = secondsSinceProcessStart; }

void FrameReport::BeginFrame() {
    frameStart_ = std::chrono::steady_clock::now();
    // Cleared for each frame, so a loop that does not call StepDone, such as the headless one,
    // gets step and swap times of 0 and not those of an old mark.
    stepMarked_ = false;
}

void FrameReport::StepDone() {
    stepDone_ = std::chrono::steady_clock::now();
    stepMarked_ = true;
}

void FrameReport::EndFrame(engine::Engine& engine) {
    using Ms = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    double ms = Ms(now - frameStart_).count();
    const std::string& scene = engine.activeScene().name();
    stats_.Record(scene, ms);
    lastFrameMs_ = ms;
    // The list is sorted slowest first, so back() is the frame to beat. The size test comes first
    // because back() on an empty list is undefined. Frames that would not be kept skip the work of
    // collecting details.
    if (slowest_.size() < kSlowestKept || ms > slowest_.back().ms) {
        SlowFrame slow{scene, engine.frameCount(), ms};
        if (stepMarked_) {
            slow.stepMs = Ms(stepDone_ - frameStart_).count();
            slow.swapMs = Ms(now - stepDone_).count();
        }
        if (auto* renderer = engine.FindService<engine::SceneRenderer>()) {
            slow.drawMs = renderer->lastDrawMs();
            slow.buildMs = renderer->lastBuildMs();
            if (renderer->device()) slow.uploads = renderer->device()->LastStats().uploads;
        }
        KeepIfSlow(std::move(slow));
    }
    // When and with how much memory each scene opens: start-up time and growth from level to
    // level show in the report.
    if (eachScene_ && scene != lastScene_) {
        // Only the previous name is remembered, so a scene that is left and opened again is
        // printed again.
        lastScene_ = scene;
        char at[64];
        std::snprintf(at, sizeof at, " at=%.3fs\n", SecondsSinceProcessStart());
        print_("OPENED: scene=" + scene + at);
        print_("MEMORY: scene=" + scene + " " + ProcessMemory::Read().Describe() + "\n");
    }
    if (eachScene_ && interactive_) ReportStartUp();
}

void FrameReport::ReportStartUp() {
    // The -1 it starts with means not set yet: only the first frame to get here fixes the time.
    if (shownAt_ < 0) shownAt_ = SecondsSinceProcessStart();
    if (!interactive_()) return;
    const double now = SecondsSinceProcessStart();
    // Without the callback EndFrame no longer comes here, which is what keeps the line to one
    // printing.
    interactive_ = nullptr;
    char line[128];
    // A headless run notes no window, so that figure is left out.
    if (windowAt_ >= 0)
        std::snprintf(line, sizeof line, "STARTUP: window=%.3fs shown=%.3fs interactive=%.3fs\n", windowAt_, shownAt_, now);
    else
        std::snprintf(line, sizeof line, "STARTUP: shown=%.3fs interactive=%.3fs\n", shownAt_, now);
    print_(line);
}

void FrameReport::KeepIfSlow(SlowFrame frame) {
    // Finds the first kept frame that is quicker than the new one. With 50, 40, 40 and 30 ms kept,
    // a new 40 goes in just before the 30, so the order holds and older frames stay ahead of equal
    // ones.
    auto at = std::upper_bound(slowest_.begin(), slowest_.end(), frame.ms,
                               [](double ms, const SlowFrame& kept) { return ms > kept.ms; });
    slowest_.insert(at, std::move(frame));
    if (slowest_.size() > kSlowestKept) slowest_.pop_back();
}

void FrameReport::PrintSoFar() const {
    for (const std::string& line : stats_.ReportLines()) print_(line + "\n");
    for (const SlowFrame& f : slowest_) {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, " frame=%lld ms=%.1f step=%.1f draw=%.1f build=%.1f swap=%.1f uploads=%d\n",
                      f.frame, f.ms, f.stepMs, f.drawMs, f.buildMs, f.swapMs, f.uploads);
        print_("SLOWEST: scene=" + f.scene + buffer);
    }
    print_("MEMORY: " + ProcessMemory::Read().Describe() + "\n");
}

ProcessMemory ProcessMemory::Read() {
    ProcessMemory m;
    // Where this file does not exist the loop reads nothing and both figures stay -1.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream words(line);
        std::string key;
        double kib = 0;
        // Lines whose second word is not a number are skipped. One that counts looks like "VmRSS:
        // 135578 kB", which gives 132.4 MiB.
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
