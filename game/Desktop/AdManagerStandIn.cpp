/*
 * Plays the part of the Java ad manager on the desktop. Calls from the Java bridge reach the
 * member methods, and those that show an ad end in StartAd, which only records it in showing_ and,
 * if needed, opens the presenter. Tick then takes the ad through its life: focus lost, a reason to
 * close, and Close, which returns focus. Queued answers and the mode decide whether an ad appears
 * and how it ends.
 */
#include "Desktop/AdManagerStandIn.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/automation/AutomationScript.h"

namespace game {
namespace {

std::shared_ptr<AdManagerStandIn>& Registered() {
    static std::shared_ptr<AdManagerStandIn> registered;
    return registered;
}

// Anything but a string becomes JSON null, so the event keeps its key.
nlohmann::ordered_json TextOrNull(const engine::JavaValue& value) {
    if (value.Type() == engine::JavaType::String) return value.AsString();
    return nullptr;
}

std::shared_ptr<engine::JavaStandInClass> MakeJavaClass(const std::shared_ptr<AdManagerStandIn>& s) {
    using engine::JavaType;
    using engine::JavaValue;
    using Args = engine::JavaStandInClass::Args;
    auto cls = std::make_shared<engine::JavaStandInClass>(AdManagerStandIn::kClassName);
    // For void members the comma operator makes the call first and then returns an empty
    // JavaValue.
    cls->Constructor({}, [s](const Args&) { s->Construct(); })
        .Method("Init", {JavaType::Object}, [s](const Args& a) { return s->Init(a[0].AsObject()), JavaValue(); })
        .Method("ShowAds", {JavaType::Bool}, [s](const Args& a) { return JavaValue(s->ShowAds(a[0].AsBool())); })
        .Method("ShowRewardedAds", {JavaType::Bool},
                [s](const Args& a) { return JavaValue(s->ShowRewardedAds(a[0].AsBool())); })
        .Method("ShowRewardedInterstitialAds", {JavaType::Bool},
                [s](const Args& a) { return JavaValue(s->ShowRewardedInterstitialAds(a[0].AsBool())); })
        .Method("BannerShow", {}, [s](const Args&) { return s->BannerShow(), JavaValue(); })
        .Method("BannerDestory", {}, [s](const Args&) { return s->BannerDestory(), JavaValue(); })
        .Method("IsIntersReady", {}, [s](const Args&) { return JavaValue(s->IsIntersReady()); })
        .Method("IsRewardedReady", {}, [s](const Args&) { return JavaValue(s->IsRewardedReady()); })
        .Method("IsRewardedInterstitialReady", {},
                [s](const Args&) { return JavaValue(s->IsRewardedInterstitialReady()); })
        .Method("LogLevel", {JavaType::String, JavaType::String, JavaType::String},
                [s](const Args& a) { return s->LogLevel(a[0], a[1], a[2]), JavaValue(); })
        .StaticMethod("GetVideoStatus", {}, [s](const Args&) { return JavaValue(s->GetVideoStatus()); });
    return cls;
}

}  // namespace

std::optional<AdMode> ParseAdMode(std::string_view word) {
    // Compares with NameOf, so the words read and the words written cannot differ. The match is
    // case-sensitive, and a new mode must be added to this list.
    for (AdMode mode : {AdMode::Simulated, AdMode::Instant, AdMode::Unavailable, AdMode::Failing})
        if (word == NameOf(mode)) return mode;
    return std::nullopt;
}

std::string_view NameOf(AdMode mode) {
    switch (mode) {
        case AdMode::Simulated: return "simulated";
        case AdMode::Instant: return "instant";
        case AdMode::Unavailable: return "unavailable";
        case AdMode::Failing: return "failing";
    }
    return "?";
}

// [SECTION] Registration
std::shared_ptr<AdManagerStandIn> AdManagerStandIn::Register(AdMode mode) {
    auto standIn = std::make_shared<AdManagerStandIn>();
    standIn->mode_ = mode;
    engine::JavaBridge::RegisterClass(kClassName, MakeJavaClass(standIn));
    Registered() = standIn;
    return standIn;
}

AdManagerStandIn* AdManagerStandIn::Current() { return Registered().get(); }

void AdManagerStandIn::Unregister() {
    engine::JavaBridge::UnregisterClass(kClassName);
    Registered().reset();
}

void AdManagerStandIn::AddScriptVerb() { engine::AutomationScript::AddVerb(kScriptVerb, 1, 1); }

// Readiness and watch answers wait in separate queues, each used in the order given.
bool AdManagerStandIn::QueueAnswer(std::string_view answer) {
    if (answer == "ready" || answer == "unavailable")
        readinessAnswers_.push_back(answer == "ready");
    else if (answer == "watch" || answer == "skip")
        watchAnswers_.push_back(answer == "watch");
    else
        return false;
    return true;
}

// [SECTION] Frames
void AdManagerStandIn::Tick(engine::Engine& engine) {
    if (!showing_) return;
    if (showing_->engine != &engine) {  // shown by a run that has ended
        showing_.reset();
        return;
    }
    if (!showing_->focusLost) {
        // Set before the call, so that a nested Tick would not send the loss twice. SendFocus can
        // run game code, hence the second look at showing_.
        showing_->focusLost = true;
        engine.SendFocus(false);
        if (!showing_) return;
    }
    // Unscaled time keeps the video running while the game's own time is slowed or stopped. The
    // small tolerance lets frame times that add up to just under five seconds count as five.
    if (showing_->timedByFrames && !showing_->closeWith &&
        engine.unscaledTime() - showing_->startTime >= kRewardedSeconds - 1e-6)
        showing_->closeWith = true;
    if (showing_->closeWith) Close(engine, *showing_->closeWith);
}

void AdManagerStandIn::Close(engine::Engine& engine, bool watched) {
    const AdKind kind = showing_->kind;
    // Cleared before focus returns, so that the game can ask for or show another ad from its focus
    // handler.
    showing_.reset();
    // Known before focus returns: that is when the game asks.
    if (kind == AdKind::Rewarded) lastVideoWatched_ = watched;
    engine.SendFocus(true);
}

bool AdManagerStandIn::Busy() const {
    // An ad shown by a run that has ended is over, whether or not a frame of it said so.
    return showing_ && showing_->engine == engine::Engine::CurrentOrNull();
}

bool AdManagerStandIn::StartAd(AdKind kind, std::optional<bool> decided) {
    if (Busy()) return false;  // one full-screen ad at a time
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    // The id tells this ad from earlier ones when a presenter calls back late.
    Showing showing{kind, nextShowId_++, engine, engine ? engine->unscaledTime() : 0.0, false, decided};
    // What closes an ad is settled in order: a queued answer, the instant mode, the presenter, and
    // last the headless rules. A queued "skip" therefore holds even in instant mode.
    if (mode_ == AdMode::Instant && !showing.closeWith) showing.closeWith = true;
    const bool present = !showing.closeWith && presenter_;
    if (!showing.closeWith && !present) {
        if (kind == AdKind::Rewarded)
            showing.timedByFrames = true;
        else
            showing.closeWith = true;  // a headless interstitial lasts one frame
    }
    // Until this video closes, the status must not repeat the result of the previous one.
    if (kind == AdKind::Rewarded) lastVideoWatched_ = false;
    const int id = showing.id;
    // Stored before the presenter is called, so that a callback made at once already finds the ad.
    showing_ = showing;

    if (present) {
        std::weak_ptr<AdManagerStandIn> self = weak_from_this();
        if (kind == AdKind::Rewarded)
            presenter_->PresentRewarded(kRewardedSeconds, [self, id](bool watched) {
                if (auto s = self.lock()) s->PresenterClosed(id, watched);
            });
        else
            presenter_->PresentInterstitial([self, id] {
                if (auto s = self.lock()) s->PresenterClosed(id, false);
            });
    }
    return true;
}

// Only notes the result; the next Tick closes the ad and returns focus. A callback for another ad,
// or a second one for the same ad, is ignored.
void AdManagerStandIn::PresenterClosed(int id, bool watched) {
    if (showing_ && showing_->id == id && !showing_->closeWith) showing_->closeWith = watched;
}

// [SECTION] Java members
void AdManagerStandIn::FailIfAsked(const char* member) const {
    if (mode_ == AdMode::Failing)
        throw engine::JavaException(std::string("IllegalStateException: AdManager.") + member +
                                    " failed (the desktop stand-in is set to fail)");
}

void AdManagerStandIn::Construct() { FailIfAsked("<init>"); }

void AdManagerStandIn::Init(const engine::JavaObject& activity) {
    FailIfAsked("Init");
    if (activity.IsNull()) throw engine::JavaException("NullPointerException: AdManager.Init needs the current activity");
    initialised_ = true;
}

bool AdManagerStandIn::ShowAds(bool /*flag*/) {
    FailIfAsked("ShowAds");
    if (!ReadyByMode()) return false;
    return StartAd(AdKind::Interstitial, std::nullopt);
}

// A queued answer overrides the mode and an ad already on screen, and is used up by the question.
// Even after "ready", StartAd still refuses while another ad shows.
bool AdManagerStandIn::TakeRewardedReadiness() {
    if (!readinessAnswers_.empty()) {
        const bool answer = readinessAnswers_.front();
        readinessAnswers_.pop_front();
        return answer;
    }
    return ReadyByMode() && !Busy();
}

bool AdManagerStandIn::StartRewarded(bool readiness) {
    // Returns before the watch queue is touched: after "unavailable" and "watch", the first
    // request shows nothing and "watch" waits for the next video.
    if (!readiness) return false;
    std::optional<bool> decided;
    if (!watchAnswers_.empty()) {
        decided = watchAnswers_.front();
        watchAnswers_.pop_front();
    }
    return StartAd(AdKind::Rewarded, decided);
}

// Asking twice can use up two queued answers; the show that follows keeps to the later one.
bool AdManagerStandIn::IsRewardedReady() {
    FailIfAsked("IsRewardedReady");
    answeredReadiness_ = TakeRewardedReadiness();
    return *answeredReadiness_;
}

bool AdManagerStandIn::ShowRewardedAds(bool /*flag*/) {
    FailIfAsked("ShowRewardedAds");
    // A show right after the readiness question keeps to its answer; the game shows whatever
    // the answer was, and a video that was not ready must not appear.
    const bool readiness = answeredReadiness_ ? *answeredReadiness_ : TakeRewardedReadiness();
    // An answer covers one show only. A further show without a new question works out its
    // readiness afresh.
    answeredReadiness_.reset();
    return StartRewarded(readiness);
}

bool AdManagerStandIn::ShowRewardedInterstitialAds(bool /*flag*/) {
    FailIfAsked("ShowRewardedInterstitialAds");
    // Goes by the mode alone, so queued readiness answers stay in place, while a queued "watch" or
    // "skip" does apply.
    return StartRewarded(ReadyByMode());
}

void AdManagerStandIn::BannerShow() {
    FailIfAsked("BannerShow");
    // In the unavailable mode this also takes down a banner that was shown before.
    bannerShown_ = ReadyByMode();
}

void AdManagerStandIn::BannerDestory() {
    FailIfAsked("BannerDestory");
    bannerShown_ = false;
}

bool AdManagerStandIn::IsIntersReady() {
    FailIfAsked("IsIntersReady");
    return ReadyByMode() && !Busy();
}

bool AdManagerStandIn::IsRewardedInterstitialReady() {
    FailIfAsked("IsRewardedInterstitialReady");
    return ReadyByMode() && !Busy();
}

bool AdManagerStandIn::GetVideoStatus() {
    FailIfAsked("GetVideoStatus");
    return lastVideoWatched_;
}

// [SECTION] Analytics
void AdManagerStandIn::LogLevel(const engine::JavaValue& eventName, const engine::JavaValue& eventParam,
                                const engine::JavaValue& level) {
    FailIfAsked("LogLevel");
    // The ordered type keeps the fields in the order they are set here. Line breaks inside text
    // are escaped by dump, so an event stays on one line.
    nlohmann::ordered_json event;
    event["event"] = TextOrNull(eventName);
    event["param"] = TextOrNull(eventParam);
    event["level"] = TextOrNull(level);
    event["time"] = engine::WallClock::Now().ToIsoString();
    // Replace, not throw, on text that is not UTF-8: an event is worth keeping even then.
    WriteAnalytics(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AdManagerStandIn::WriteAnalytics(const std::string& line) {
    if (analyticsFile_.empty()) {
        engine::Debug::Log("ADS: analytics " + line);
        return;
    }
    // Opened anew for each event and in binary mode, so that the line ending is a single byte on
    // every platform.
    std::ofstream out(analyticsFile_, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the check, because a write that is still buffered has not failed yet. The
    // same check also catches a file that did not open.
    out.flush();
    if (!out) engine::Debug::Log("ADS: cannot append to " + analyticsFile_.string() + "; event lost: " + line);
}

}  // namespace game
