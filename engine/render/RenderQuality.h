// How much the renderer spends on the 3D image: antialiasing and the scale it is drawn at
// before it is stretched to the window (the UI is always drawn at the window's own size).
// "high" and "low" fix the level; "auto" starts at "medium", watches the frame times the run
// loop reports and steps down when frames miss the budget, up again when there is room. Below
// "low" it has one more step of its own, "lowest" (half the window's size), for a machine that
// still misses the budget at low; a player who fixes "low" keeps three quarters. One per engine.
//
// The budget is at most one frame in two hundred over 33 ms. Auto keeps a tally of misses that
// ebbs at that rate: a one-off long frame (a panel's first showing, a scene switch) is forgiven
// within seconds, a steady share above the budget piles up and steps down (a machine that
// misses every frame within a few frames, one that misses 1 % within about ten seconds). A level
// that missed the budget is not tried again in the run: each try costs seen hitches, and a quiet
// moment (the victory panel) is no proof of room in the busy ones.
//
//   RenderQuality::Current().SetMode(QualityMode::Auto);
//   quality.ObserveFrame(frameMilliseconds);   // once a frame, from the run loop
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class QualityMode { Auto, Low, High };

struct QualityLevel {
    const char* name;
    int msaaSamples;    // 0: no antialiasing
    float renderScale;  // of the 3D image against the window, 0 < scale <= 1
};

class RenderQuality {
public:
    static constexpr QualityLevel kLevels[] = {
        {"lowest", 0, 0.5f}, {"low", 0, 0.75f}, {"medium", 0, 1.0f}, {"high", 4, 1.0f}};
    static constexpr int kLevelCount = 4;
    static constexpr int kLowest = 0, kLow = 1, kMedium = 2, kHigh = 3;

    // [Budget] what auto aims for, in milliseconds of a frame's own work
    static constexpr double kBudgetMs = 33.0;     // a frame over this is a visible hitch
    static constexpr double kMissShare = 0.005;   // ... allowed for one frame in two hundred
    static constexpr double kMissesTolerated = 3; // one-off misses in a row that are forgiven
    static constexpr int kSettleFrames = 30;      // a run's first 3D frames, a level being built
    static constexpr int kSettleAfterChange = 4;  // the frames a change pays for its new targets
    static constexpr int kWindowFrames = 60;      // room to step up is judged a second at a time:
    static constexpr double kRoomMs = 14.0;       // ... its 90th percentile under this, no misses

    static RenderQuality& Current();  // of the running engine
    // "auto", "low" or "high"; nullopt for anything else.
    static std::optional<QualityMode> ParseMode(std::string_view text);
    static const char* NameOf(QualityMode mode);

    void SetMode(QualityMode mode);  // a fixed mode takes its level at once
    QualityMode mode() const { return mode_; }
    int level() const { return level_; }
    const QualityLevel& settings() const { return kLevels[level_]; }

    // [Auto] The frame's own work in milliseconds (not the sleep that paces the loop).
    void ObserveFrame(double milliseconds);

private:
    void ChangeLevel(int level, const char* why);

    QualityMode mode_ = QualityMode::Auto;
    int level_ = kMedium;
    int failures_[kLevelCount] = {};
    int settle_ = kSettleFrames;
    double misses_ = 0;  // the tally: +1 a miss, ebbing by kMissShare a frame
    std::vector<float> window_;
};

}  // namespace engine
