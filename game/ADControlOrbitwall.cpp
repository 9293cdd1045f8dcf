#include "ADControlOrbitwall.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Runs one Java call; a failure of any kind is logged with its message alone and turns into the
// operation's fixed answer.
template <class R, class F>
R Guarded(R failureAnswer, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    } catch (...) {
        engine::Debug::Log("unknown failure in a Java call");
    }
    return failureAnswer;
}

template <class F>
void Guarded(F&& call) {
    Guarded(0, [&] {
        call();
        return 0;
    });
}

}  // namespace

// [SECTION] Ad manager
void ADControlOrbitwall::InitAd() {
    if (!javaClass2.IsNull()) return;
    try {
        context = engine::JavaBridge::CurrentActivity();
        javaClass2 = engine::JavaObject(kAdManagerClass);
        // Once the object exists it stays, even when Init fails: the next call must not build a
        // second ad manager.
        javaClass2.Call("Init", context);
        engine::Debug::Log("InitAds");
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("  init  error!") + e.what());
    } catch (...) {
        engine::Debug::Log("  init  error!unknown failure");
    }
}

// [SECTION] Interstitials
bool ADControlOrbitwall::onGamePause() {
    InitAd();
    return Guarded(false, [] {
        const bool shown = javaClass2.Call<bool>("ShowAds", false);
        engine::Debug::Log(std::string("ShowAds onGamePause") + TrueFalse(shown));
        return shown;
    });
}

bool ADControlOrbitwall::theNext() {
    engine::Debug::Log("ShowAds onNextLvel");
    InitAd();
    return Guarded(false, [] { return javaClass2.Call<bool>("ShowAds", false); });
}

bool ADControlOrbitwall::normalAds() {
    InitAd();
    return Guarded(false, [] {
        const bool shown = javaClass2.Call<bool>("ShowAds", false);
        engine::Debug::Log(std::string("ShowAds normalAds") + TrueFalse(shown));
        return shown;
    });
}

bool ADControlOrbitwall::IsIntersReady() {
    InitAd();
    return Guarded(false, [] {
        const bool ready = javaClass2.Call<bool>("IsIntersReady");
        engine::Debug::Log(std::string("Show IsIntersReady  ") + TrueFalse(ready));
        return ready;
    });
}

// [SECTION] Rewarded videos
bool ADControlOrbitwall::RewardedVideo() {
    InitAd();
    return Guarded(false, [] {
        const bool shown = javaClass2.Call<bool>("ShowRewardedAds", true);
        engine::Debug::Log("ShowRewardedAds");
        return shown;
    });
}

bool ADControlOrbitwall::RewardedInterstitalVideo() {
    InitAd();
    return Guarded(false, [] {
        const bool shown = javaClass2.Call<bool>("ShowRewardedInterstitialAds", true);
        engine::Debug::Log("ShowRewardedInterstitialAds");
        return shown;
    });
}

bool ADControlOrbitwall::IsRewardedReady() {
    engine::Debug::Log("Show IsRewardedReady  ");
    InitAd();
    return Guarded(false, [] { return javaClass2.Call<bool>("IsRewardedReady"); });
}

bool ADControlOrbitwall::IsRewardedInterstitialReady() {
    engine::Debug::Log("Show IsRewardedInterstitialReady  ");
    InitAd();
    return Guarded(false, [] { return javaClass2.Call<bool>("IsRewardedInterstitialReady"); });
}

bool ADControlOrbitwall::GetVideoStatus() {
    InitAd();
    return Guarded(true, [] { return engine::JavaClass(kAdManagerClass).CallStatic<bool>("GetVideoStatus"); });
}

void ADControlOrbitwall::ShowRewardedVideo(VideoCompleteAction completeAction, FailAction failAction,
                                           std::string advertiser) {
    videoCompleteAction = std::move(completeAction);
    videoAdvertiser = std::move(advertiser);
    isVideoCompleted = false;

    const bool ready = IsRewardedReady();
    const bool shown = RewardedVideo();  // asked whatever the answer on readiness was
    if (ready && shown)
        isVideoCompleted = true;
    else if (!ready && failAction)
        failAction();
}

// [SECTION] Banner
void ADControlOrbitwall::ShowBanner() {
    InitAd();
    Guarded([] {
        javaClass2.Call("BannerShow");
        engine::Debug::Log("showBanner ");
    });
}

void ADControlOrbitwall::destoryBanner() {
    InitAd();
    Guarded([] {
        javaClass2.Call("BannerDestory");
        engine::Debug::Log("destoryBanner ");
    });
}

// [SECTION] Analytics
void ADControlOrbitwall::LogLevel(const std::string& event_name, const std::string& event_param,
                                  const std::string& level) {
    InitAd();
    Guarded([&] { javaClass2.Call("LogLevel", event_name, event_param, level); });
}

// [SECTION] Component
void ADControlOrbitwall::Awake() {
    if (_instance) return;
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ADControlOrbitwall::Start() { InitAd(); }

void ADControlOrbitwall::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !isVideoCompleted || !GetVideoStatus()) return;
    // Cleared first: every live bridge component hears the same focus event, and the reward
    // must be paid once.
    isVideoCompleted = false;
    // The action may start the next request, which replaces the stored one; run a copy so that
    // the callable being run is not destroyed under it.
    if (VideoCompleteAction action = videoCompleteAction) action(true, std::string(videoAdvertiser));
}

void ADControlOrbitwall::ResetForTests() {
    javaClass2 = {};
    context = {};
    _instance.Reset();
    videoCompleteAction = nullptr;
    videoAdvertiser.clear();
    isVideoCompleted = false;
}
