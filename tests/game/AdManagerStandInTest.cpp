#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ADControlOrbitwall.h"
#include "Desktop/AdManagerStandIn.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/automation/AutomationScript.h"

using game::AdManagerStandIn;
using game::AdMode;

namespace {

// The stand-in seen through the game's own bridge, as the game uses it.
class AdManagerStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ADControlOrbitwall::ResetForTests();
        standIn = AdManagerStandIn::Register();
        engine.AddHook(engine::FramePhase::Input, [this] { standIn->Tick(engine); });  // as the run does
        engine::GameObject::Create("ADControl").AddComponent<ADControlOrbitwall>();
        engine.Step();  // the bridge starts and creates the ad manager
    }
    void TearDown() override {
        ADControlOrbitwall::ResetForTests();
        AdManagerStandIn::Unregister();
    }

    void RequestVideo(std::string tag = "ADMoney") {
        // A delivery is noted as the flag and the tag, so a paid video reads "1:ADMoney".
        ADControlOrbitwall::ShowRewardedVideo(
            [this](bool ok, std::string t) { delivered.push_back(std::to_string(ok) + ":" + t); },
            [this] { ++failures; }, std::move(tag));
    }

    engine::Engine engine;
    engine::ScopedLogCapture log;
    std::shared_ptr<AdManagerStandIn> standIn;
    std::vector<std::string> delivered;
    int failures = 0;
};

TEST_F(AdManagerStandInTest, SimulatedVideoTakesFocusForFiveSecondsThenPays) {
    ASSERT_TRUE(standIn->Initialised());
    RequestVideo();
    EXPECT_TRUE(standIn->AdShowing());
    EXPECT_TRUE(engine.focused()) << "focus goes at the next frame, not inside the call";
    engine.Step();
    EXPECT_FALSE(engine.focused());
    // After 4.8 seconds the five-second video is still running; the 0.3 seconds further down bring
    // the total to about 5.1 and end it.
    engine.RunSeconds(4.8f);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(engine.focused());
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(engine.focused());
    EXPECT_EQ(delivered, std::vector<std::string>{"1:ADMoney"});
    EXPECT_FALSE(standIn->AdShowing());
    // Six more seconds are longer than a whole video, so a second payment would show up here.
    engine.RunSeconds(6);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(AdManagerStandInTest, InstantVideoPaysOnTheNextFrame) {
    standIn->SetMode(AdMode::Instant);
    RequestVideo("ADPhy");
    EXPECT_TRUE(delivered.empty());
    // The bridge pays on a gain of focus, so that has to happen within this single frame.
    engine.Step();
    EXPECT_EQ(delivered, std::vector<std::string>{"1:ADPhy"});
    EXPECT_TRUE(engine.focused());
}

TEST_F(AdManagerStandInTest, UnavailableVideoRunsOnlyTheFailAction) {
    standIn->SetMode(AdMode::Unavailable);
    RequestVideo();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(standIn->AdShowing());
    // Longer than a simulated video, to show that no reward arrives late.
    engine.RunSeconds(6);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(ADControlOrbitwall::IsIntersReady());
    EXPECT_FALSE(ADControlOrbitwall::theNext());
}

TEST_F(AdManagerStandInTest, FailingModeMakesEveryCallThrow) {
    standIn->SetMode(AdMode::Failing);
    RequestVideo();
    EXPECT_EQ(failures, 1) << "the readiness query failed: not ready";
    EXPECT_TRUE(log->Contains("IllegalStateException: AdManager.IsRewardedReady failed"));
    EXPECT_FALSE(ADControlOrbitwall::onGamePause());
    ADControlOrbitwall::LogLevel("关卡", "Enter", "1");
    EXPECT_TRUE(log->Contains("IllegalStateException: AdManager.LogLevel failed"));

    // A fresh process in the failing mode cannot even create the ad manager.
    ADControlOrbitwall::ResetForTests();
    ADControlOrbitwall::InitAd();
    EXPECT_TRUE(log->Contains("  init  error!IllegalStateException: AdManager.<init> failed"));
}

TEST_F(AdManagerStandInTest, QueuedAnswersDecideTheNextRequestsOnly) {
    // Each queued word is used up by the request that follows, while the mode stays as it was.
    ASSERT_TRUE(standIn->QueueAnswer("unavailable"));
    RequestVideo();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(standIn->AdShowing());

    ASSERT_TRUE(standIn->QueueAnswer("skip"));
    RequestVideo();
    engine.Step();
    EXPECT_FALSE(standIn->AdShowing());
    EXPECT_TRUE(engine.focused());
    EXPECT_TRUE(delivered.empty()) << "a skipped video pays nothing";

    ASSERT_TRUE(standIn->QueueAnswer("watch"));
    RequestVideo("StopSpin");
    engine.Step();
    EXPECT_EQ(delivered, std::vector<std::string>{"1:StopSpin"});

    // In this mode a video needs two queued words: "ready" answers the readiness query and "watch"
    // the show call. Earlier "watch" was enough, since the simulated mode is ready by itself.
    standIn->SetMode(AdMode::Unavailable);
    ASSERT_TRUE(standIn->QueueAnswer("ready"));
    ASSERT_TRUE(standIn->QueueAnswer("watch"));
    RequestVideo("ADPhy");
    engine.Step();
    EXPECT_EQ(delivered.back(), "1:ADPhy");
    EXPECT_EQ(failures, 1);

    EXPECT_FALSE(standIn->QueueAnswer("maybe"));
}

TEST_F(AdManagerStandInTest, AdVerbIsAcceptedByTheAutomationParser) {
    AdManagerStandIn::AddScriptVerb();
    EXPECT_TRUE(engine::AutomationScript::Parse("ad watch\n").ok());
    // The verb needs its argument, so a bare "ad" does not parse.
    EXPECT_FALSE(engine::AutomationScript::Parse("ad\n").ok());
}

// Shows nothing and keeps the callbacks it is handed, so the test decides when an overlay closes
// and with what result.
struct FakePresenter : game::AdPresenter {
    std::function<void(bool)> rewardedClosed;
    std::function<void()> interstitialClosed;
    double seconds = 0;
    void PresentRewarded(double s, std::function<void(bool)> closed) override {
        seconds = s;
        rewardedClosed = std::move(closed);
    }
    void PresentInterstitial(std::function<void()> closed) override { interstitialClosed = std::move(closed); }
};

TEST_F(AdManagerStandInTest, OverlayClosedEarlyPaysNothingAndClosedAfterTheCountdownPays) {
    auto presenter = std::make_shared<FakePresenter>();
    standIn->SetPresenter(presenter);

    RequestVideo();
    ASSERT_TRUE(presenter->rewardedClosed);
    EXPECT_EQ(presenter->seconds, 5.0);
    engine.RunSeconds(10);
    EXPECT_TRUE(standIn->AdShowing()) << "the overlay, not the clock, ends the video";
    // A copy is needed because the next request overwrites rewardedClosed, and the old callback is
    // called once more below.
    auto early = presenter->rewardedClosed;
    early(false);
    engine.Step();
    EXPECT_TRUE(engine.focused());
    EXPECT_TRUE(delivered.empty());

    RequestVideo("StopSpin");
    // The second video is already showing, so a close that was not tied to its own overlay would
    // end it and pay for it.
    early(true);  // a stale close of the earlier overlay changes nothing
    engine.Step();
    EXPECT_TRUE(standIn->AdShowing());
    presenter->rewardedClosed(true);
    engine.Step();
    EXPECT_EQ(delivered, std::vector<std::string>{"1:StopSpin"});
}

TEST_F(AdManagerStandInTest, InterstitialTakesFocusUntilClosedAndOneAdShowsAtATime) {
    EXPECT_TRUE(ADControlOrbitwall::theNext());
    // No frame has run since theNext, so its ad still counts as showing and this one is refused.
    EXPECT_FALSE(ADControlOrbitwall::normalAds()) << "one ad at a time";
    engine.Step();
    EXPECT_TRUE(engine.focused()) << "headless: shown and closed within a frame";

    auto presenter = std::make_shared<FakePresenter>();
    standIn->SetPresenter(presenter);
    EXPECT_TRUE(ADControlOrbitwall::onGamePause());
    // Without a presenter one frame was enough to close the ad; with one, focus stays away until
    // the callback is called.
    engine.RunFrames(3);
    EXPECT_FALSE(engine.focused());
    presenter->interstitialClosed();
    engine.Step();
    EXPECT_TRUE(engine.focused());
}

TEST_F(AdManagerStandInTest, BannerIsAFlag) {
    ADControlOrbitwall::ShowBanner();
    EXPECT_TRUE(standIn->BannerShown());
    ADControlOrbitwall::destoryBanner();
    EXPECT_FALSE(standIn->BannerShown());
}

TEST_F(AdManagerStandInTest, AnalyticsEventsAreAppendedAsJsonLines) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    // Events are appended, so a file left from an earlier run would spoil the count of two lines.
    std::filesystem::remove(file);
    standIn->SetAnalyticsFile(file);
    // 5'000'000 ticks of 100 nanoseconds are half a second, and an offset of 60 minutes is written
    // as +01:00, as in the expected line.
    engine::WallClock::Set(engine::DateTime(2026, 3, 14, 9, 26, 53, 5'000'000, 60));
    ADControlOrbitwall::LogLevel("关卡", "Enter", "1");
    ADControlOrbitwall::LogLevel("关卡", "Fail", "12");
    // The clock is shared by the whole process, so the fixed time must not stay set for other
    // tests.
    engine::WallClock::UseSystemClock();

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"关卡","param":"Enter","level":"1","time":"2026-03-14T09:26:53.5000000+01:00"})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["level"], "12");
}

TEST_F(AdManagerStandInTest, AnalyticsWithoutAFileOrWithAnUnwritableOneIsLogged) {
    ADControlOrbitwall::LogLevel("关卡", "Success", "3");
    // The expected text stops before the time field, which follows the system clock here.
    EXPECT_TRUE(log->Contains(R"(ADS: analytics {"event":"关卡","param":"Success","level":"3")"));
    standIn->SetAnalyticsFile("/nonexistent-folder/analytics.jsonl");
    ADControlOrbitwall::LogLevel("关卡", "Success", "4");
    EXPECT_TRUE(log->Contains("ADS: cannot append to /nonexistent-folder/analytics.jsonl"));
}

TEST(AdModeTest, ModesReadFromTheirNames) {
    for (AdMode mode : {AdMode::Simulated, AdMode::Instant, AdMode::Unavailable, AdMode::Failing})
        EXPECT_EQ(game::ParseAdMode(game::NameOf(mode)), mode);
    // Names are matched by case: the capitalised form is refused, while the names from NameOf read
    // back.
    EXPECT_EQ(game::ParseAdMode("Simulated"), std::nullopt);
}

}  // namespace
