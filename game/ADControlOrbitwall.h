// The game's single gateway to advertising and analytics. The ad logic lives in the phone's Java
// ad manager (on the desktop: its native stand-in), reached through the engine's Java bridge.
// The bridge adds three things of its own:
//   - the ad manager is created and initialised on first need, and again on every call until
//     that succeeds;
//   - no Java failure reaches a caller: it is caught, its message logged, a fixed answer given;
//   - a rewarded video's reward is delivered when the game regains focus after the video and the
//     ad manager confirms the video was watched to the end, never otherwise.
// Everything is static except the focus handler, so screens call it without a reference; a live
// component must exist for rewards to be delivered.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/JavaBridge.h"

class ADControlOrbitwall : public engine::Component {
public:
    static constexpr const char* kAdManagerClass = "com.pendrakel.orbitwall.dustlance.AdManager";

    using VideoCompleteAction = std::function<void(bool success, std::string advertiser)>;
    using FailAction = std::function<void()>;

    static ADControlOrbitwall* Instance() { return _instance.Get(); }  // the first live component

    // [Ad manager]
    static void InitAd();

    // [Interstitials] Every answer is false when the call fails.
    static bool onGamePause();
    static bool theNext();
    static bool normalAds();
    static bool IsIntersReady();

    // [Rewarded videos]
    static bool RewardedVideo();
    static bool RewardedInterstitalVideo();
    static bool IsRewardedReady();
    static bool IsRewardedInterstitialReady();
    static bool GetVideoStatus();  // true when the query fails, so a pending reward is not lost
    // Replaces any pending request. Not ready: failAction runs at once (when given). Ready and
    // shown: completeAction(true, advertiser) runs once at a later gain of focus, if the video
    // was watched. It is never called with false.
    static void ShowRewardedVideo(VideoCompleteAction completeAction, FailAction failAction, std::string advertiser);

    // [Banner]
    static void ShowBanner();
    static void destoryBanner();

    // [Analytics] One event: name, parameter and level text.
    static void LogLevel(const std::string& event_name, const std::string& event_param, const std::string& level);

    // [Component]
    void Awake() override;  // the first component becomes Instance and survives scene loads
    void Start() override;  // initialises the ad manager
    void OnApplicationFocus(bool hasFocus) override;  // delivers a pending watched video

    // Test-only: forgets the ad manager, the component and any pending request, as a new process.
    static void ResetForTests();
    static bool HasPendingVideoForTests() { return isVideoCompleted; }

private:
    static inline engine::JavaObject javaClass2;           // the ad manager; set once, never replaced
    static inline engine::JavaObject context;              // the current activity, given to Init
    static inline engine::Handle<ADControlOrbitwall> _instance;
    static inline VideoCompleteAction videoCompleteAction;  // of the latest rewarded request
    static inline std::string videoAdvertiser;              // its tag, handed back unchanged
    static inline bool isVideoCompleted = false;            // a shown video awaits its delivery
};
