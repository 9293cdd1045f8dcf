/*
 * Drives the static calls of ADControlOrbitwall against a scripted Java ad manager and checks the
 * Java members called, the log lines written and the answers given. The fixture registers the fake
 * under the class name the bridge looks up, so a call runs through JavaBridge into the fake, which
 * records it and then answers or throws. Rewarded videos have a second half: a shown request stays
 * pending until engine.SendFocus(true) makes a live bridge component ask for the video status and
 * deliver the reward. The bridge's state is static and outlives a test, so the fixture resets it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ADControlOrbitwall.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/JavaBridge.h"

using engine::JavaException;
using engine::JavaStandInClass;
using engine::JavaType;
using engine::JavaValue;

namespace {

// A scripted ad manager: answers as told, records every call, throws where told.
struct FakeAdManager {
    // Members in the order they were called; a run of the constructor is entered as "<init>".
    std::vector<std::string> calls;
    std::vector<JavaValue> initArgs;
    std::vector<std::vector<std::string>> events;
    int constructFailures = 0;  // the next this many constructions fail
    // Members named here throw when called, until a test clears the set.
    std::set<std::string> throwing;
    bool intersReady = true, rewardedReady = true, rewardedShown = true, adShown = true, videoStatus = true;

    // Records the call before it may throw, so Count includes calls that failed.
    void Maybe(const std::string& member) {
        calls.push_back(member);
        if (throwing.count(member)) throw JavaException("RuntimeException: " + member + " broke");
    }
    int Count(const std::string& member) const { return static_cast<int>(std::count(calls.begin(), calls.end(), member)); }

    // The handlers capture this, so the fake has to outlive its registration; TearDown unregisters
    // the class while the fixture's members still exist.
    std::shared_ptr<JavaStandInClass> Class() {
        using Args = JavaStandInClass::Args;
        auto cls = std::make_shared<JavaStandInClass>(ADControlOrbitwall::kAdManagerClass);
        // Takes a pointer to the flag and reads it at each call, so a test can change an answer
        // long after the class was registered.
        auto answer = [this](const char* member, bool* value) {
            return [this, member, value](const Args&) {
                Maybe(member);
                return JavaValue(*value);
            };
        };
        cls->Constructor({}, [this](const Args&) {
               calls.push_back("<init>");
               // Counts down to zero: with 2, the first two constructions throw and the third
               // succeeds.
               if (constructFailures > 0) {
                   --constructFailures;
                   throw JavaException("ClassNotFoundException: ad SDK missing");
               }
           })
            .Method("Init", {JavaType::Object}, [this](const Args& a) {
                Maybe("Init");
                initArgs = a;
                return JavaValue();
            })
            .Method("ShowAds", {JavaType::Bool}, answer("ShowAds", &adShown))
            .Method("ShowRewardedAds", {JavaType::Bool}, answer("ShowRewardedAds", &rewardedShown))
            .Method("ShowRewardedInterstitialAds", {JavaType::Bool}, answer("ShowRewardedInterstitialAds", &rewardedShown))
            .Method("IsIntersReady", {}, answer("IsIntersReady", &intersReady))
            .Method("IsRewardedReady", {}, answer("IsRewardedReady", &rewardedReady))
            .Method("IsRewardedInterstitialReady", {}, answer("IsRewardedInterstitialReady", &rewardedReady))
            .Method("BannerShow", {}, [this](const Args&) { return Maybe("BannerShow"), JavaValue(); })
            .Method("BannerDestory", {}, [this](const Args&) { return Maybe("BannerDestory"), JavaValue(); })
            .Method("LogLevel", {JavaType::String, JavaType::String, JavaType::String}, [this](const Args& a) {
                Maybe("LogLevel");
                events.push_back({a[0].AsString(), a[1].AsString(), a[2].AsString()});
                return JavaValue();
            })
            .StaticMethod("GetVideoStatus", {}, answer("GetVideoStatus", &videoStatus));
        return cls;
    }
};

// One run of the success action; the defaulted comparison lets EXPECT_EQ compare whole lists of
// them.
struct Delivery {
    bool success;
    std::string tag;
    bool operator==(const Delivery&) const = default;
};

class AdBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset first, so that an ad manager or a pending video from another test is not carried
        // over.
        ADControlOrbitwall::ResetForTests();
        engine::JavaBridge::RegisterClass(ADControlOrbitwall::kAdManagerClass, fake.Class());
    }
    void TearDown() override {
        ADControlOrbitwall::ResetForTests();
        engine::JavaBridge::UnregisterClass(ADControlOrbitwall::kAdManagerClass);
    }

    ADControlOrbitwall& AddBridge(const char* name = "ADControl") {
        return engine::GameObject::Create(name).AddComponent<ADControlOrbitwall>();
    }
    ADControlOrbitwall::VideoCompleteAction Recorder() {
        return [this](bool success, std::string tag) { delivered.push_back({success, std::move(tag)}); };
    }
    // Makes the ad manager exist so that calls made after it reach the scripted answers only.
    void Initialised() {
        ADControlOrbitwall::InitAd();
        // Drops "<init>" and "Init" from the calls, as the next line drops "InitAds" from the log;
        // the tests that compare whole lists would otherwise fail on them.
        fake.calls.clear();
        log->Clear();
    }

    // Members are destroyed in reverse order, so the fake and the delivery list go before the
    // engine; TearDown cuts the bridge's links to them earlier still.
    engine::Engine engine;
    engine::ScopedLogCapture log;
    FakeAdManager fake;
    std::vector<Delivery> delivered;
    int failures = 0;
    std::function<void()> countFailure = [this] { ++failures; };
};

// [SECTION] Initialisation

TEST_F(AdBridgeTest, InitCreatesTheAdManagerOnceAndHandsItTheActivity) {
    // Three operations, the last an ordinary query, share one object, so the constructor and Init
    // each run once.
    ADControlOrbitwall::InitAd();
    ADControlOrbitwall::InitAd();
    (void)ADControlOrbitwall::IsIntersReady();
    EXPECT_EQ(fake.Count("<init>"), 1);
    EXPECT_EQ(fake.Count("Init"), 1);
    EXPECT_EQ(log->Count("InitAds"), 1);
    ASSERT_EQ(fake.initArgs.size(), 1u);
    EXPECT_EQ(fake.initArgs[0], JavaValue(engine::JavaBridge::CurrentActivity()));
}

TEST_F(AdBridgeTest, FailedCreationIsRetriedByEveryLaterOperation) {
    // InitAd uses up the first failure and the rewarded query the second; the third attempt, made
    // by IsIntersReady, succeeds. That gives the "<init>" counts of 2 and then 3 below.
    fake.constructFailures = 2;
    ADControlOrbitwall::InitAd();
    EXPECT_TRUE(log->Contains("  init  error!ClassNotFoundException: ad SDK missing"));
    EXPECT_FALSE(log->Contains("InitAds"));

    // Not created: the call itself meets no object, fails and answers its failure answer.
    EXPECT_FALSE(ADControlOrbitwall::IsRewardedReady());
    EXPECT_EQ(fake.Count("<init>"), 2);
    EXPECT_EQ(fake.Count("IsRewardedReady"), 0);
    EXPECT_TRUE(log->Contains("NullPointerException"));

    EXPECT_TRUE(ADControlOrbitwall::IsIntersReady());
    EXPECT_EQ(fake.Count("<init>"), 3);
    EXPECT_EQ(fake.Count("Init"), 1);
    EXPECT_EQ(log->Count("InitAds"), 1);
}

TEST_F(AdBridgeTest, FailedInitKeepsTheObjectAndIsNotCalledAgain) {
    // Unlike a failed constructor, a failed Init leaves an object behind. Later calls use that
    // object, and neither step is repeated.
    fake.throwing = {"Init"};
    ADControlOrbitwall::InitAd();
    EXPECT_TRUE(log->Contains("  init  error!RuntimeException: Init broke"));
    EXPECT_FALSE(log->Contains("InitAds"));
    EXPECT_TRUE(ADControlOrbitwall::IsIntersReady());
    EXPECT_EQ(fake.Count("<init>"), 1);
    EXPECT_EQ(fake.Count("Init"), 1);
}

TEST_F(AdBridgeTest, MissingActivityIsAnInitFailureNotACrash) {
    engine::JavaBridge::UnregisterClass(engine::JavaBridge::kPlayerClass);
    ADControlOrbitwall::InitAd();
    EXPECT_TRUE(log->Contains("  init  error!ClassNotFoundException: engine.Player"));
    // The activity is looked up before the ad manager is constructed, so this failure never
    // reaches the constructor.
    EXPECT_EQ(fake.Count("<init>"), 0);
    // Brings the player class back, so that the retry can find the activity.
    engine::JavaBridge::RegisterEngineClasses();
    ADControlOrbitwall::InitAd();
    EXPECT_EQ(log->Count("InitAds"), 1);
}

// [SECTION] Operations, their log lines and failure answers

struct Operation {
    const char* name;
    std::function<std::optional<bool>()> run;  // nullopt: the operation has no answer
    const char* member;                         // the Java member it calls
    const char* successLine;                    // logged after a successful call (nullptr: none)
    const char* lineBeforeCall;                 // logged even when the call fails (nullptr: none)
    // What run gives when the Java call throws; nullopt marks an operation without an answer, and
    // the tests then skip the check for true.
    std::optional<bool> failureAnswer;
};

// One row for each bridge operation, shared by the tests for success, for a throwing member and
// for a missing ad manager. Rows may share a Java member: onGamePause, theNext and normalAds all
// call ShowAds and differ in their log lines. GetVideoStatus is the one row whose failure answer
// is true. A new operation needs a row here to be covered by these tests.
std::vector<Operation> Operations() {
    using B = ADControlOrbitwall;
    // These two wrappers give bool and void functions the same signature; in the second, the comma
    // expression runs f and then yields nullopt.
    auto answer = [](bool (*f)()) { return [f]() -> std::optional<bool> { return f(); }; };
    auto none = [](void (*f)()) { return [f]() -> std::optional<bool> { return f(), std::nullopt; }; };
    return {
        {"onGamePause", answer(&B::onGamePause), "ShowAds", "ShowAds onGamePauseTrue", nullptr, false},
        {"theNext", answer(&B::theNext), "ShowAds", nullptr, "ShowAds onNextLvel", false},
        {"normalAds", answer(&B::normalAds), "ShowAds", "ShowAds normalAdsTrue", nullptr, false},
        {"RewardedVideo", answer(&B::RewardedVideo), "ShowRewardedAds", "ShowRewardedAds", nullptr, false},
        {"RewardedInterstitalVideo", answer(&B::RewardedInterstitalVideo), "ShowRewardedInterstitialAds",
         "ShowRewardedInterstitialAds", nullptr, false},
        {"IsIntersReady", answer(&B::IsIntersReady), "IsIntersReady", "Show IsIntersReady  True", nullptr, false},
        {"IsRewardedReady", answer(&B::IsRewardedReady), "IsRewardedReady", nullptr, "Show IsRewardedReady  ", false},
        {"IsRewardedInterstitialReady", answer(&B::IsRewardedInterstitialReady), "IsRewardedInterstitialReady",
         nullptr, "Show IsRewardedInterstitialReady  ", false},
        {"GetVideoStatus", answer(&B::GetVideoStatus), "GetVideoStatus", nullptr, nullptr, true},
        {"ShowBanner", none(&B::ShowBanner), "BannerShow", "showBanner ", nullptr, std::nullopt},
        {"destoryBanner", none(&B::destoryBanner), "BannerDestory", "destoryBanner ", nullptr, std::nullopt},
        {"LogLevel", [] { return B::LogLevel("关卡", "Enter", "1"), std::optional<bool>(); }, "LogLevel", nullptr,
         nullptr, std::nullopt},
    };
}

TEST_F(AdBridgeTest, EachOperationCallsItsMemberAndWritesItsExactLine) {
    for (const Operation& op : Operations()) {
        Initialised();
        const std::optional<bool> result = op.run();
        // Exactly one call is allowed: Initialised has already created the ad manager, so a
        // repeated construction would show up here.
        EXPECT_EQ(fake.calls, std::vector<std::string>{op.member}) << op.name;
        if (op.failureAnswer) {
            EXPECT_EQ(result, true) << op.name;  // the fake answers true
        }
        // The whole log is compared, so a line too many fails as well. For theNext the list is
        // "ShowAds onNextLvel" alone, for onGamePause "ShowAds onGamePauseTrue" alone.
        std::vector<std::string> expected;
        if (op.lineBeforeCall) expected.push_back(op.lineBeforeCall);
        if (op.successLine) expected.push_back(op.successLine);
        EXPECT_EQ(log->Lines(), expected) << op.name;
    }
}

TEST_F(AdBridgeTest, AnswersAreWrittenAsTrueOrFalse) {
    Initialised();
    // A false answer is not a failure: the success line is still written, ending in False in place
    // of True.
    fake.adShown = false;
    fake.intersReady = false;
    EXPECT_FALSE(ADControlOrbitwall::onGamePause());
    EXPECT_FALSE(ADControlOrbitwall::normalAds());
    EXPECT_FALSE(ADControlOrbitwall::IsIntersReady());
    EXPECT_EQ(log->Lines(), (std::vector<std::string>{"ShowAds onGamePauseFalse", "ShowAds normalAdsFalse",
                                                      "Show IsIntersReady  False"}));
}

TEST_F(AdBridgeTest, FailingCallLogsItsMessageAloneAndGivesTheFixedAnswer) {
    for (const Operation& op : Operations()) {
        Initialised();
        fake.throwing = {op.member};
        const std::optional<bool> result = op.run();
        EXPECT_EQ(result, op.failureAnswer) << op.name;
        // A line written before the call stays, the success line is gone and the exception text
        // follows without the "  init  error!" prefix. For theNext that gives "ShowAds onNextLvel"
        // and then "RuntimeException: ShowAds broke".
        std::vector<std::string> expected;
        if (op.lineBeforeCall) expected.push_back(op.lineBeforeCall);
        expected.push_back(std::string("RuntimeException: ") + op.member + " broke");
        EXPECT_EQ(log->Lines(), expected) << op.name;
        fake.throwing.clear();
    }
}

TEST_F(AdBridgeTest, WithoutAnAdManagerEveryOperationGivesItsFailureAnswer) {
    engine::JavaBridge::UnregisterClass(ADControlOrbitwall::kAdManagerClass);
    for (const Operation& op : Operations()) {
        // Creation is tried again by each operation, so every cleared log receives an init error
        // of its own.
        log->Clear();
        EXPECT_EQ(op.run(), op.failureAnswer) << op.name;
        EXPECT_TRUE(log->Contains("  init  error!ClassNotFoundException")) << op.name;
    }
}

TEST_F(AdBridgeTest, AnalyticsEventPassesItsThreeTextsInOrder) {
    // There is no InitAd before this call, which creates the ad manager itself.
    ADControlOrbitwall::LogLevel("关卡", "Success", "7");
    ASSERT_EQ(fake.events.size(), 1u);
    EXPECT_EQ(fake.events[0], (std::vector<std::string>{"关卡", "Success", "7"}));
}

// [SECTION] Rewarded videos

TEST_F(AdBridgeTest, WatchedVideoIsDeliveredOnceAtTheNextGainOfFocus) {
    // The request is a static call, but the gain of focus reaches the bridge through a component,
    // so one has to be alive.
    AddBridge();
    Initialised();
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), countFailure, "ADMoney");
    // The order matters: readiness is asked before the video is shown.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"IsRewardedReady", "ShowRewardedAds"}));
    EXPECT_TRUE(delivered.empty()) << "never during the request";

    engine.SendFocus(false);
    EXPECT_TRUE(delivered.empty()) << "losing focus never delivers";
    EXPECT_EQ(fake.Count("GetVideoStatus"), 0);

    engine.SendFocus(true);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{true, "ADMoney"}}));
    engine.SendFocus(true);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(fake.Count("GetVideoStatus"), 1) << "nothing pending: the ad manager is not asked";
    EXPECT_EQ(failures, 0);
}

// A request becomes pending only when the readiness query and the show call both answer true. Here
// only the show call does; the next test turns the two round.
TEST_F(AdBridgeTest, VideoNotReadyRunsTheFailActionAtOnceAndLeavesNothingPending) {
    AddBridge();
    Initialised();
    fake.rewardedReady = false;
    fake.rewardedShown = true;  // even a show that claims success does not make it pending
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), countFailure, "");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(fake.Count("ShowRewardedAds"), 1) << "shown whatever the readiness answer";
    EXPECT_FALSE(ADControlOrbitwall::HasPendingVideoForTests());
    engine.SendFocus(true);
    EXPECT_TRUE(delivered.empty());

    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "");  // no fail action: nothing at all
    EXPECT_EQ(failures, 1);
}

TEST_F(AdBridgeTest, ReadyButNotShownCallsNeitherAction) {
    AddBridge();
    Initialised();
    // The fail action depends on the readiness answer alone, so a video that was ready but not
    // shown is reported to neither action.
    fake.rewardedShown = false;
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), countFailure, "StopSpin");
    EXPECT_FALSE(ADControlOrbitwall::HasPendingVideoForTests());
    engine.SendFocus(true);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(failures, 0);
}

TEST_F(AdBridgeTest, UnfinishedVideoStaysPendingUntilConfirmed) {
    AddBridge();
    Initialised();
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "ADPhy");
    fake.videoStatus = false;
    engine.SendFocus(true);
    engine.SendFocus(true);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(ADControlOrbitwall::HasPendingVideoForTests());
    fake.videoStatus = true;
    engine.SendFocus(true);
    engine.SendFocus(true);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{true, "ADPhy"}}));
    // The two unconfirmed gains of focus and the confirming one each ask; the fourth finds nothing
    // pending and does not.
    EXPECT_EQ(fake.Count("GetVideoStatus"), 3);
}

TEST_F(AdBridgeTest, FailedStatusQueryCountsAsWatched) {
    AddBridge();
    Initialised();
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "ADMoney");
    // The bridge answers true when this query throws, as in the Operations table, so the reward is
    // paid and not held back.
    fake.throwing = {"GetVideoStatus"};
    engine.SendFocus(true);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{true, "ADMoney"}}));
    EXPECT_TRUE(log->Contains("RuntimeException: GetVideoStatus broke"));
}

TEST_F(AdBridgeTest, SecondRequestReplacesThePendingOne) {
    AddBridge();
    Initialised();
    std::vector<Delivery> first;
    auto firstAction = [&](bool ok, std::string tag) { first.push_back({ok, tag}); };

    // There is room for one pending request. The second call takes its place, and the first action
    // is dropped without being told.
    ADControlOrbitwall::ShowRewardedVideo(firstAction, nullptr, "ADMoney");
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "StopSpin");
    engine.SendFocus(true);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(delivered, (std::vector<Delivery>{{true, "StopSpin"}}));

    // A second request that is not shown cancels the first without replacing its reward.
    delivered.clear();
    ADControlOrbitwall::ShowRewardedVideo(firstAction, nullptr, "ADMoney");
    // From here on a show is refused, which clears the pending mark although the earlier video had
    // been shown.
    fake.rewardedShown = false;
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "StopSpin");
    engine.SendFocus(true);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(delivered.empty());
}

TEST_F(AdBridgeTest, TwoLiveBridgesDeliverOnce) {
    AddBridge("first");
    AddBridge("second");
    Initialised();
    // Both components are alive when focus returns, yet one request allows one status query and
    // one delivery.
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "ADPhy");
    engine.SendFocus(true);
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(fake.Count("GetVideoStatus"), 1);
}

TEST_F(AdBridgeTest, PendingRequestWithoutActionIsClearedWithoutACall) {
    AddBridge();
    Initialised();
    // A request without actions still becomes pending; the gain of focus has to clear it and skip
    // the empty action.
    ADControlOrbitwall::ShowRewardedVideo(nullptr, nullptr, "");
    ASSERT_TRUE(ADControlOrbitwall::HasPendingVideoForTests());
    engine.SendFocus(true);
    EXPECT_FALSE(ADControlOrbitwall::HasPendingVideoForTests());
}

TEST_F(AdBridgeTest, WithoutALiveBridgeNothingIsDelivered) {
    Initialised();
    ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "");
    engine.SendFocus(true);
    EXPECT_TRUE(delivered.empty());
    // The request is kept and not lost when no component is there to deliver it.
    EXPECT_TRUE(ADControlOrbitwall::HasPendingVideoForTests());
}

// A completion that asks for the next video replaces the stored action while it runs.
TEST_F(AdBridgeTest, CompletionThatRequestsTheNextVideoRunsToItsEnd) {
    AddBridge();
    Initialised();
    std::string capturedTag = "first";
    std::vector<std::string> seen;
    // The bridge has to keep this lambda alive while it runs. The inner request replaces the
    // stored action, and if that destroyed the lambda, its own copy of capturedTag would be gone
    // before the last line reads it.
    ADControlOrbitwall::ShowRewardedVideo(
        [this, capturedTag, &seen](bool, std::string tag) {
            ADControlOrbitwall::ShowRewardedVideo(Recorder(), nullptr, "again");
            seen.push_back(capturedTag + "/" + tag);  // reads its own captures after the replacement
        },
        nullptr, "ADMoney");
    engine.SendFocus(true);
    EXPECT_EQ(seen, std::vector<std::string>{"first/ADMoney"});
    // The pending mark must be cleared before the action runs; clearing it afterwards would wipe
    // out the request the action has just made.
    EXPECT_TRUE(ADControlOrbitwall::HasPendingVideoForTests());
    engine.SendFocus(true);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{true, "again"}}));
}

// [SECTION] Component

TEST_F(AdBridgeTest, FirstBridgeIsTheInstanceSurvivesSceneLoadsAndInitialisesAtStart) {
    engine.AddScene("A", [] {});
    engine.AddScene("B", [] {});
    engine.LoadSceneNow(0);
    ADControlOrbitwall& first = AddBridge("first");
    ADControlOrbitwall& second = AddBridge("second");
    EXPECT_EQ(ADControlOrbitwall::Instance(), &first);
    // Adding the components creates no ad manager. That waits for their start in the first frame,
    // where two bridges still lead to one construction.
    EXPECT_EQ(fake.Count("<init>"), 0);
    engine.Step();
    EXPECT_EQ(fake.Count("<init>"), 1);
    EXPECT_EQ(log->Count("InitAds"), 1);

    // The handle turns false once its component is destroyed, so the check after the load does not
    // touch the dangling reference second.
    engine::Handle<ADControlOrbitwall> secondHandle(second);
    engine.LoadSceneNow(1);
    engine.Step();
    EXPECT_EQ(ADControlOrbitwall::Instance(), &first);
    EXPECT_NE(engine::GameObject::Find("first"), nullptr);
    EXPECT_FALSE(secondHandle) << "a later bridge is not kept across loads";
}

}  // namespace
