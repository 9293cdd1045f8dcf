/*
 * Picks the rendering quality level, fixed by the mode or, in auto, steered by frame times.
 * ObserveFrame steps down when late frames pile up and steps up after a full window of quick ones;
 * both go through ChangeLevel, which restarts the measurements.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

RenderQuality& RenderQuality::Current() { return Engine::Current().Service<RenderQuality>(); }

std::optional<QualityMode> RenderQuality::ParseMode(std::string_view text) {
    if (text == "auto") return QualityMode::Auto;
    if (text == "low") return QualityMode::Low;
    if (text == "high") return QualityMode::High;
    return std::nullopt;
}

const char* RenderQuality::NameOf(QualityMode mode) {
    switch (mode) {
        case QualityMode::Low: return "low";
        case QualityMode::High: return "high";
        default: return "auto";
    }
}

void RenderQuality::SetMode(QualityMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // A new mode forgets past failures, so auto may try those levels again.
    std::fill(std::begin(failures_), std::end(failures_), 0);
    if (mode == QualityMode::Low) ChangeLevel(kLow, "set low");
    else if (mode == QualityMode::High) ChangeLevel(kHigh, "set high");
    else ChangeLevel(kMedium, "set auto");
}

void RenderQuality::ChangeLevel(int level, const char* why) {
    // Reset even when the level stays the same, so a mode change also starts measuring afresh.
    settle_ = kSettleAfterChange;
    misses_ = 0;
    window_.clear();
    if (level == level_) return;
    level_ = level;
    Debug::Log(std::string("RENDER: quality ") + kLevels[level].name + " (" + why + ")");
}

void RenderQuality::ObserveFrame(double ms) {
    if (mode_ != QualityMode::Auto || !std::isfinite(ms)) return;
    // The first frames still pay for the level being built, those right after a change for it.
    if (settle_ > 0) {
        --settle_;
        return;
    }
    const bool missed = ms > kBudgetMs;
    // Each frame drains kMissShare and a late one adds 1, so scattered misses fade while a lasting
    // higher share builds up.
    misses_ = std::max(0.0, misses_ - kMissShare) + (missed ? 1 : 0);
    if (misses_ > kMissesTolerated && level_ > kLowest) {
        ++failures_[level_];
        ChangeLevel(level_ - 1, "frames over budget");
        return;
    }
    window_.push_back(static_cast<float>(ms));
    if (static_cast<int>(window_.size()) < kWindowFrames) return;
    std::sort(window_.begin(), window_.end());
    // After sorting, nine tenths of the way in: entry 90 of a window of 100.
    const double p90 = window_[window_.size() * 9 / 10];
    const bool anyMissed = window_.back() > kBudgetMs;
    window_.clear();
    // A level that once failed is not tried again until the mode changes, which stops auto from
    // swinging between two levels.
    if (p90 < kRoomMs && !anyMissed && level_ < kHigh && failures_[level_ + 1] == 0)
        ChangeLevel(level_ + 1, "room in the budget");
}

}  // namespace engine
