// A scene loaded in the background is built while the old one still plays, a piece a frame, and
// its objects stay out of the game (no callbacks, not found, not updated) until it opens. The
// faults guarded against: a new scene's objects waking under the old one, work that stalls or
// runs in the frame that asked for it, and a built scene left behind when the engine goes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
public:
    int updates = 0;
    void Awake() override { g_events.push_back(gameObject().name() + ".Awake"); }
    void Start() override { g_events.push_back(gameObject().name() + ".Start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { g_events.push_back(gameObject().name() + ".OnDestroy"); }
};

class BackgroundLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        engine.AddScene("Old", [] { GameObject::Create("old").AddComponent<Recorder>(); });
        engine.AddScene("New", [this] {
            ++builds;
            GameObject& top = GameObject::Create("new");
            top.AddComponent<Recorder>();
            GameObject::Create("child", &top).AddComponent<Recorder>();
            GameObject& loose = GameObject::Create("loose", &top);
            loose.SetParent(nullptr);  // made a top object while the scene is built
        });
        engine.LoadSceneNow(0);
        engine.Step();  // the old scene has started
        g_events.clear();
    }

    Engine engine;
    int builds = 0;
};

TEST_F(BackgroundLoadTest, TheNewSceneIsBuiltAheadButWakesOnlyWhenItOpens) {
    auto op = engine.LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    engine.Step();
    EXPECT_EQ(builds, 0) << "nothing in the frame that asked: it may be a heavy one already";
    engine.Step();
    EXPECT_EQ(builds, 1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    engine.RunFrames(5);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(g_events.empty()) << "no callbacks while it waits";
    EXPECT_EQ(GameObject::Find("new"), nullptr);
    EXPECT_EQ(GameObject::Find("loose"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "Old");
    EXPECT_NE(GameObject::Find("old"), nullptr);

    op->SetAllowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(builds, 1) << "opening does not build it again";
    EXPECT_EQ(engine.activeScene().name(), "New");
    EXPECT_EQ(g_events, (std::vector<std::string>{"old.OnDestroy", "new.Awake", "child.Awake", "new.Start",
                                               "child.Start"}));
    ASSERT_NE(GameObject::Find("new"), nullptr);
    EXPECT_NE(GameObject::Find("new/child"), nullptr);
    ASSERT_NE(GameObject::Find("loose"), nullptr);
    EXPECT_EQ(GameObject::Find("loose")->scene(), &engine.activeScene());
    engine.Step();
    EXPECT_EQ(GameObject::Find("new")->GetComponent<Recorder>()->updates, 1);
}

TEST_F(BackgroundLoadTest, WorkRunsAStepAFrameInOrderBeforeTheBuild) {
    std::vector<std::string> done;
    auto op = engine.LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    int aSteps = 0;
    op->AddWork([&]() -> float {
        done.push_back("a" + std::to_string(++aSteps));
        return aSteps / 3.0f;
    });
    op->AddWork([&]() -> float {
        done.push_back("b");
        return 1;
    });
    std::vector<float> progress;
    for (int frame = 0; frame < 7; ++frame) {
        engine.Step();
        progress.push_back(op->progress());
        if (builds == 1 && done.back() != "built") done.push_back("built");
    }
    EXPECT_EQ(done, (std::vector<std::string>{"a1", "a2", "a3", "b", "built"}));
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "frame " << i;
    EXPECT_LT(progress[3], 0.9f) << "the build is still to come";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
}

// A step must not hold the load for ever or take the frame down.
TEST_F(BackgroundLoadTest, AStepThatThrowsOrAnswersNaNCountsAsFinished) {
    ScopedLogCapture log;
    auto op = engine.LoadSceneAsync(1);
    op->AddWork([]() -> float { throw std::runtime_error("no such mesh"); });
    op->AddWork([]() -> float { return std::numeric_limits<float>::quiet_NaN(); });
    engine.RunFrames(6);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "New");
    EXPECT_TRUE(log->Contains("SCENE: a piece of loading work failed: no such mesh"));
}

TEST_F(BackgroundLoadTest, AnImmediateLoadWinsAndTheBuiltSceneStillOpensLater) {
    auto op = engine.LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    engine.RunFrames(2);
    ASSERT_EQ(builds, 1);
    engine.LoadScene(0);
    engine.Step();
    EXPECT_EQ(engine.activeScene().name(), "Old");
    op->SetAllowSceneActivation(true);
    engine.Step();
    EXPECT_EQ(engine.activeScene().name(), "New");
    EXPECT_EQ(builds, 1);
}

// The operation may be held by game code past the engine: a built scene and what unfinished work
// holds go with the engine, and objects that never woke get no callbacks.
TEST(BackgroundLoadEndTest, AnEngineEndingMidLoadLeavesNothingBehind) {
    g_events.clear();
    auto held = std::make_shared<int>(0);
    std::shared_ptr<AsyncOperation> built, working;
    {
        Engine engine;
        engine.AddScene("New", [] { GameObject::Create("new").AddComponent<Recorder>(); });
        built = engine.LoadSceneAsync(0);
        built->SetAllowSceneActivation(false);
        working = engine.LoadSceneAsync(0);
        working->AddWork([held]() -> float { return 0.5f; });  // not finished when the engine ends
        engine.RunFrames(4);
        ASSERT_FLOAT_EQ(built->progress(), 0.9f);
    }
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(built->isDone());
    EXPECT_FALSE(working->isDone());
}

}  // namespace
