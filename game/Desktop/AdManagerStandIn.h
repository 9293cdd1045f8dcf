// The desktop stand-in for the phone's Java ad manager, registered with the Java bridge under the
// ad manager's class name. It answers every member the ad bridge calls, in one of four modes:
//   simulated    ads are ready; a rewarded video runs for five seconds (an overlay through the
//                presenter, or five seconds of frames without one) and counts as watched only
//                when it ran to the end; interstitials show until closed (or for one frame)
//   instant      ads are ready; every ad closes on the next frame and every video is watched
//   unavailable  no ad is ever ready or shown
//   failing      every call, the constructor included, throws a JavaException
// While an ad shows the game loses input focus, and regains it when the ad closes. Both focus
// changes happen at the start of a frame, never inside the call that showed the ad, as on the
// phone, where the ad's activity takes the screen after the call has returned.
//
// Automation can queue one-off answers for the next requests: "ready" / "unavailable" answer the
// next rewarded-readiness question, "watch" / "skip" decide the next video, which then closes on
// the next frame. Analytics events are appended as JSON lines to a file set by the app.
#pragma once
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Desktop/AdPresenter.h"
#include "engine/platform/JavaBridge.h"

namespace engine {
class Engine;
}

namespace game {

enum class AdMode { Simulated, Instant, Unavailable, Failing };

std::optional<AdMode> ParseAdMode(std::string_view word);  // "simulated", "instant", ...
std::string_view NameOf(AdMode mode);

class AdManagerStandIn : public std::enable_shared_from_this<AdManagerStandIn> {
public:
    static constexpr const char* kClassName = "com.pendrakel.orbitwall.dustlance.AdManager";
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr const char* kScriptVerb = "ad";  // "ad ready|unavailable|watch|skip"

    // [Registration] A fresh stand-in replaces any registered one.
    static std::shared_ptr<AdManagerStandIn> Register(AdMode mode = AdMode::Simulated);
    static AdManagerStandIn* Current();  // the registered stand-in, or null
    static void Unregister();
    static void AddScriptVerb();  // makes the automation parser accept the "ad" verb

    // [Settings]
    void SetMode(AdMode mode) { mode_ = mode; }
    AdMode Mode() const { return mode_; }
    void SetPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    void SetAnalyticsFile(std::filesystem::path file) { analyticsFile_ = std::move(file); }  // empty: log only
    // Queues a one-off answer (see above); false for any other word.
    bool QueueAnswer(std::string_view answer);

    // [State]
    bool Initialised() const { return initialised_; }
    bool BannerShown() const { return bannerShown_; }
    bool AdShowing() const { return showing_.has_value(); }
    bool LastVideoWatched() const { return lastVideoWatched_; }

    // The run calls it at the start of every frame (an input hook): focus changes, the headless
    // countdown, closing. Frames of another engine than the one that showed the ad end that ad.
    void Tick(engine::Engine& engine);

    // [Java members] What the registered class forwards to. Each throws JavaException in the
    // failing mode.
    void Construct();
    void Init(const engine::JavaObject& activity);
    bool ShowAds(bool flag);
    bool ShowRewardedAds(bool flag);
    bool ShowRewardedInterstitialAds(bool flag);
    void BannerShow();
    void BannerDestory();
    bool IsIntersReady();
    bool IsRewardedReady();
    bool IsRewardedInterstitialReady();
    bool GetVideoStatus();  // static on the Java side: was the last rewarded video watched?
    void LogLevel(const engine::JavaValue& eventName, const engine::JavaValue& eventParam,
                  const engine::JavaValue& level);

private:
    enum class AdKind { Interstitial, Rewarded };
    struct Showing {
        AdKind kind;
        int id;
        engine::Engine* engine;             // the run that showed it; frames of another do not count
        double startTime;
        bool timedByFrames;                 // no presenter: closes after kRewardedSeconds of frames
        std::optional<bool> closeWith;      // close on the next frame; for a video, watched or not
        bool focusLost = false;
    };

    void FailIfAsked(const char* member) const;
    bool ReadyByMode() const { return mode_ == AdMode::Simulated || mode_ == AdMode::Instant; }
    bool Busy() const;  // an ad of the current run is on screen
    bool TakeRewardedReadiness();  // a queued answer, else the mode's
    bool StartRewarded(bool readiness);
    bool StartAd(AdKind kind, std::optional<bool> decided);
    void PresenterClosed(int id, bool watched);
    void Close(engine::Engine& engine, bool watched);
    void WriteAnalytics(const std::string& line);

    AdMode mode_ = AdMode::Simulated;
    std::shared_ptr<AdPresenter> presenter_;
    std::filesystem::path analyticsFile_;
    std::deque<bool> readinessAnswers_;
    std::deque<bool> watchAnswers_;
    std::optional<bool> answeredReadiness_;  // what the last readiness question answered
    std::optional<Showing> showing_;
    int nextShowId_ = 1;
    bool initialised_ = false;
    bool bannerShown_ = false;
    bool lastVideoWatched_ = false;
};

}  // namespace game
