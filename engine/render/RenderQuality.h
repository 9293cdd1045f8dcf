// How much the renderer spends on the 3D image: antialiasing and the scale it is drawn at
// before it is stretched to the window (the UI is always drawn at the window's own size).
// "high" and "low" fix the level; "auto" starts in the middle, watches the frame times the run
// loop reports and steps down when frames miss the budget, up again when there is room. A level
// that missed the budget twice is not tried again in the run, so auto settles instead of
// swinging; frames that plainly miss (the median of a quarter second) step down without waiting
// for the second to end. One per engine.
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
    static constexpr QualityLevel kLevels[] = {{"low", 0, 0.75f}, {"medium", 0, 1.0f}, {"high", 4, 1.0f}};
    static constexpr int kLevelCount = 3;
    static constexpr int kLow = 0, kMedium = 1, kHigh = 2;

    // [Budget] what auto aims for, in milliseconds of a frame's own work
    static constexpr int kWindowFrames = 60;      // judged a second at a time
    static constexpr int kQuickFrames = 15;       // ... but a quarter second whose median misses
                                                  //     the budget steps down at once
    static constexpr int kSettleFrames = 30;      // after a change, before judging again
    static constexpr double kBudgetMs = 33.0;     // the 90th percentile must stay under this
    static constexpr double kRoomMs = 14.0;       // ... and under this to try a level up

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
    std::vector<float> window_;
};

}  // namespace engine
