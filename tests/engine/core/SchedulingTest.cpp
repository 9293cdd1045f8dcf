/*
 * Drives delayed calls and coroutines of one component by stepping an engine by hand, so that each
 * wait comes out as an exact number of frames. The component writes down the frame number of each
 * delayed call and the name of each coroutine step, and the tests compare these records after a
 * counted run. The clock advances 1/60 s per frame, which turns 0.5 s into 30 frames and 0.25 s
 * into 15.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Timed : public Component {
public:
    std::vector<long long> calledAt;  // frame numbers
    std::vector<std::string> steps;
    // Invoke looks a method up by its text name, so the name has to be registered first. "Nope"
    // below is not, and ends in a log line instead of a call.
    Timed() { RegisterMethod("Ping", [this] { calledAt.push_back(Time::frameCount()); }); }

    Routine Counter(float wait) {
        steps.push_back("begin");
        co_await WaitForSeconds{wait};
        steps.push_back("after wait");
        co_await NextFrame{};
        steps.push_back("next frame");
    }
    // Has no end of its own: it runs until its handle is stopped or its object is deactivated or
    // destroyed.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }
};

class SchedulingTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of go and t run in declaration order and create
    // their objects while this engine exists.
    Engine engine;
    GameObject& go = GameObject::Create("timed");
    Timed& t = go.AddComponent<Timed>();
};

TEST_F(SchedulingTest, DelayedCallRunsOnceWhenDue) {
    engine.Step();  // frame 1, time 1/60
    t.Invoke("Ping", 0.5f);
    // Ends at frame 30, which is 29/60 = 0.483 s after the call was made and still too early.
    engine.RunFrames(29);
    EXPECT_TRUE(t.calledAt.empty());
    engine.Step();  // frame 31: 0.5 s after frame 1
    ASSERT_EQ(t.calledAt.size(), 1u);
    EXPECT_EQ(t.calledAt[0], 31);
    engine.RunFrames(60);
    EXPECT_EQ(t.calledAt.size(), 1u);
}

TEST_F(SchedulingTest, CancelledAndUnknownDelayedCallsDoNothing) {
    ScopedLogCapture log;
    t.Invoke("Ping", 0.1f);
    EXPECT_TRUE(t.IsInvoking("Ping"));
    t.CancelInvoke("Ping");
    t.Invoke("Nope", 0.1f);
    engine.RunFrames(30);
    EXPECT_TRUE(t.calledAt.empty());
    EXPECT_TRUE(log->Contains("Nope"));
}

TEST_F(SchedulingTest, DelayedCallSurvivesDeactivationButNotDestruction) {
    t.Invoke("Ping", 0.1f);
    // The call is due after 6 frames, so the 10 frames below pass that moment while the object is
    // inactive.
    go.SetActive(false);
    engine.RunFrames(10);
    EXPECT_EQ(t.calledAt.size(), 1u);
    t.Invoke("Ping", 0.1f);
    Handle<Timed> h(t);
    GameObject::Destroy(&go);
    engine.RunFrames(10);
    // Only the handle may be read here, because t now refers to a destroyed component.
    EXPECT_FALSE(h);
}

TEST_F(SchedulingTest, RoutineRunsAtOnceToFirstWaitThenResumesOnTime) {
    t.StartCoroutine(t.Counter(0.25f));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"begin"}));
    // 14 frames are 0.233 s, just short of the 0.25 s wait.
    engine.RunFrames(14);
    EXPECT_EQ(t.steps.size(), 1u);
    engine.Step();  // 15 frames = 0.25 s
    EXPECT_EQ(t.steps.size(), 2u);
    engine.Step();
    EXPECT_EQ(t.steps.back(), "next frame");
}

TEST_F(SchedulingTest, RoutineStopsByHandleAndWithDeactivation) {
    auto h = t.StartCoroutine(t.Forever());
    engine.RunFrames(2);
    // One tick from the synchronous start plus one for each of the two frames.
    EXPECT_EQ(t.steps.size(), 3u);
    t.StopCoroutine(h);
    engine.RunFrames(3);
    EXPECT_EQ(t.steps.size(), 3u);
    EXPECT_FALSE(h.Running());

    t.steps.clear();
    auto h2 = t.StartCoroutine(t.Forever());
    // No frame runs between the two switches, so deactivation itself must end the routine;
    // activating the object again does not resume it.
    go.SetActive(false);
    go.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(t.steps.size(), 1u);  // only the synchronous first step
    EXPECT_FALSE(h2.Running());
}

TEST_F(SchedulingTest, RoutineOnInactiveObjectIsRefused) {
    go.SetActive(false);
    auto h = t.StartCoroutine(t.Forever());
    EXPECT_FALSE(h.Running());
    // Not even the synchronous first step has run.
    EXPECT_TRUE(t.steps.empty());
}

TEST_F(SchedulingTest, RoutineEndsWithDestroyedOwner) {
    t.StartCoroutine(t.Forever());
    GameObject::Destroy(&go);
    engine.RunFrames(3);  // must not resume into a dead component
    SUCCEED();
}

TEST_F(SchedulingTest, FixedClockStepsExactlyOneSixtieth) {
    engine.RunFrames(60);
    EXPECT_NEAR(engine.time(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount(), 60);
}

}  // namespace
