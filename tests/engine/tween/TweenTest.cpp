#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& go = GameObject::Create("panel");
    Transform& tr = go.transform();
    float value = 0;
    Tween ValueTo(float end, float duration, Object* target = nullptr) {
        return Tween::To<float>(target, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

// A component that starts tweens from its Update, as game code does.
class Presser : public Component {
public:
    std::function<void()> onPress;
    bool pressNow = false;
    void Update() override {
        if (pressNow && onPress) onPress();
        pressNow = false;
    }
};

TEST_F(TweenTest, ScaleStartsFromCurrentValueAndEndsExactlyOnTime) {
    tr.SetLocalScale(Vector3::zero());
    int completions = 0;
    Tweens::ScaleTo(tr, Vector3::one(), 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    float peak = 0;
    for (int frame = 1; frame < 18; ++frame) {
        engine.Step();
        peak = std::max(peak, tr.localScale().x);
        EXPECT_NE(tr.localScale(), Vector3::one()) << "frame " << frame;
    }
    EXPECT_GT(peak, 1.0f);  // the out-back overshoot shows on screen
    engine.Step();          // 18 frames = 0.3 s
    EXPECT_EQ(tr.localScale(), Vector3::one());
    EXPECT_EQ(completions, 1);
    engine.RunFrames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndValueIsExactAfterUnevenFrames) {
    value = 0.1f;
    Tween t = ValueTo(0.7f, 0.7f).SetEase(Ease::InOutQuad);
    for (int i = 0; i < 200 && t.IsActive(); ++i) engine.StepDelta(0.013);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 0.7f);
}

TEST_F(TweenTest, IntTweenRoundsEveryStepAndLandsOnTheEnd) {
    std::vector<int> seen;
    Tweens::IntTo(0, 1000, 2.0f, [&](int v) { seen.push_back(v); });
    engine.RunSeconds(2.5f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1000);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));  // out-quad never turns back
    // Out-quad: three quarters of the way at half time.
    EXPECT_EQ(seen[59], 750);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    int completions = 0;
    ValueTo(5, 0).OnComplete([&] { ++completions; });
    EXPECT_EQ(value, 0);
    engine.Step();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenMadeDuringUpdatesCountsFromThatFrame) {
    // The press animation of the menus: swell for 0.2 s, then settle back for 0.2 s; the action
    // runs when the swell ends and the guard reopens when the settle-back ends.
    auto& presser = go.AddComponent<Presser>();
    long long pressFrame = -1, actionFrame = -1, reopenFrame = -1;
    presser.onPress = [&] {
        pressFrame = engine.frameCount();
        Tweens::ScaleTo(tr, {1.2f, 1.2f, 0}, 0.2f).OnComplete([&] {
            Tweens::ScaleTo(tr, {1, 1, 0}, 0.2f).OnComplete([&] { reopenFrame = engine.frameCount(); });
            actionFrame = engine.frameCount();
        });
    };
    engine.RunFrames(3);
    presser.pressNow = true;
    engine.RunFrames(40);
    EXPECT_EQ(actionFrame - pressFrame, 12);  // 0.2 s at 60 frames a second
    EXPECT_EQ(reopenFrame - pressFrame, 24);
    EXPECT_EQ(tr.localScale(), Vector3(1, 1, 0));
}

TEST_F(TweenTest, DelayHoldsTheValueAndStartIsReadAfterIt) {
    Tween t = ValueTo(10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFrames(10);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    value = 4;  // something else moves the value during the delay
    engine.RunFrames(20);  // the delay is over at 0.5 s
    EXPECT_NEAR(value, 4, 1e-4);
    EXPECT_TRUE(t.IsPlaying());
    engine.RunFrames(15);
    EXPECT_NEAR(value, 7, 1e-4);  // half way from 4, not from 0
    engine.RunFrames(15);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, FromOverridesTheCurrentValue) {
    value = 50;
    ValueTo(10, 1.0f).From(0.0f).SetEase(Ease::Linear);
    engine.RunFrames(30);
    EXPECT_NEAR(value, 5, 1e-4);
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndCompleteOnceAtTheEnd) {
    int completions = 0;
    ValueTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    engine.RunFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    engine.RunFrames(15);  // the end of a loop shows the start of the next at once
    EXPECT_NEAR(value, 0.0f, 1e-4);
    engine.RunFrames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    EXPECT_EQ(completions, 0);
    engine.RunFrames(45);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, InfiniteAndYoyoLoops) {
    int completions = 0;
    Tween forever = ValueTo(1, 0.25f).SetLoops(-1).OnComplete([&] { ++completions; });
    engine.RunSeconds(10);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(completions, 0);
    forever.Kill();

    float swing = 0;
    Tweens::FloatTo(0, 8, 0.5f, [&](float v) { swing = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    engine.RunFrames(45);  // three quarters: half way back
    EXPECT_NEAR(swing, 4, 1e-3);
    engine.RunFrames(15);
    EXPECT_EQ(swing, 0);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    int completions = 0;
    Tween a = ValueTo(10, 1).OnComplete([&] { ++completions; });
    engine.RunFrames(10);
    float held = value;
    a.Kill();
    engine.RunFrames(60);
    EXPECT_EQ(value, held);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());

    Tween b = ValueTo(20, 1).OnComplete([&] { ++completions; });
    engine.RunFrames(10);
    b.Kill(true);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    b.Kill(true);  // a second kill does nothing
    engine.RunFrames(60);
    EXPECT_EQ(completions, 1);

    Tween().Kill();  // an empty handle is harmless
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
    int calls = 0;
    Tween running = Tweens::ScaleTo(tr, {3, 3, 3}, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Tween delayed = Tweens::ScaleTo(tr, {3, 3, 3}, 1).SetDelay(0.5f).OnComplete([&] { ++calls; });
    engine.RunFrames(10);
    calls = 0;
    GameObject::Destroy(&go);  // gone at the end of this frame
    engine.RunFrames(120);     // a write into the freed transform would be caught by the sanitizer
    EXPECT_EQ(calls, 1);       // only the update of the frame it was still alive in
    EXPECT_FALSE(running.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(engine.Service<TweenManager>().ActiveCount(), 0);
}

TEST_F(TweenTest, TweenWithoutTargetDiesWithItsOwner) {
    GameObject& owner = GameObject::Create("counter");
    int last = -1;
    int completions = 0;
    Tweens::IntTo(0, 100, 1, [&](int v) { last = v; }, &owner).OnComplete([&] { ++completions; });
    engine.RunFrames(10);
    GameObject::Destroy(&owner);
    engine.Step();
    int held = last;
    engine.RunFrames(60);
    EXPECT_EQ(last, held);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TweenKeepsRunningOnAnInactiveObject) {
    // A closing panel shrinks on after the panel manager has hidden it.
    tr.SetLocalScale(Vector3::one());
    Tweens::ScaleTo(tr, Vector3::zero(), 0.2f).OnComplete([&] { go.SetActive(false); });
    go.SetActive(false);
    engine.RunFrames(12);
    EXPECT_EQ(tr.localScale(), Vector3::zero());
}

TEST_F(TweenTest, OfTwoTweensOnOneValueTheLaterWritesLastAndFinishesLast) {
    // Two coin count-ups on one display: both write until each ends.
    std::map<long long, int> lastWriter;  // frame -> tween that wrote last in it
    int shown = 0;
    auto writer = [&](int id) {
        return [&, id](int v) {
            lastWriter[engine.frameCount()] = id;
            shown = v;
        };
    };
    Tweens::IntTo(0, 100, 2, writer(1));
    engine.RunFrames(30);
    Tweens::IntTo(100, 200, 2, writer(2));
    engine.RunFrames(200);
    EXPECT_EQ(shown, 200);
    for (long long frame = 31; frame <= 150; ++frame) EXPECT_EQ(lastWriter[frame], 2) << "frame " << frame;
    EXPECT_EQ(lastWriter.rbegin()->first, 150);  // the later one ends 0.5 s after the earlier
}

TEST_F(TweenTest, CompletionActionsMayStartAndKillTweens) {
    bool killed = false;
    int writesAfterKill = 0;
    float other = -1;
    Tween victim;
    Tween started;
    ValueTo(1, 0.1f).OnComplete([&] {
        victim.Kill();  // later in this frame's pass
        killed = true;
        started = Tweens::FloatTo(0, 1, 0.1f, [&](float v) { other = v; }).SetEase(Ease::Linear);
    });
    victim = Tweens::FloatTo(0, 50, 1, [&](float) { writesAfterKill += killed; });
    engine.RunFrames(6);
    EXPECT_TRUE(killed);
    EXPECT_EQ(writesAfterKill, 0);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(started.IsActive());
    EXPECT_EQ(other, -1);  // made in this frame's tween pass: its first step is the next frame's
    engine.Step();
    EXPECT_NEAR(other, 1 / 6.0f, 1e-4);
    engine.RunFrames(5);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, KillAllByTargetStopsOnlyThatTargetsTweens) {
    GameObject& other = GameObject::Create("other");
    int completions = 0;
    Tweens::ScaleTo(tr, {2, 2, 2}, 1).OnComplete([&] { ++completions; });
    Tweens::LocalMoveTo(tr, {5, 0, 0}, 1);
    Tween spared = Tweens::ScaleTo(other.transform(), {2, 2, 2}, 1);
    engine.RunFrames(5);
    EXPECT_EQ(Tweens::KillAll(tr, true), 2);
    EXPECT_EQ(tr.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(tr.localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(spared.IsActive());
    EXPECT_EQ(Tweens::KillAll(tr), 0);
}

TEST_F(TweenTest, FailingCompletionActionIsLoggedAndOthersRunOn) {
    ScopedLogCapture log;
    ValueTo(1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    float other = 0;
    Tweens::FloatTo(0, 1, 0.2f, [&](float v) { other = v; });
    engine.RunFrames(20);
    EXPECT_TRUE(log->Contains("TWEEN:"));
    EXPECT_TRUE(log->Contains("boom"));
    EXPECT_EQ(other, 1);
}

}  // namespace
