#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records every callback as "<object>.<callback>".
std::vector<std::string> g_events;

class Recorder : public Component {
public:
    int updates = 0;
    void Awake() override { g_events.push_back(name() + ".Awake"); }
    void OnEnable() override { g_events.push_back(name() + ".OnEnable"); }
    void Start() override { g_events.push_back(name() + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(name() + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, BuilderFieldsAreInPlaceBeforeAwake) {
    struct Needy : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Template t{"Panel", [](GameObject& root) { root.AddComponent<Needy>().value = 7; }};
    GameObject& copy = GameObject::Instantiate(t);
    EXPECT_EQ(copy.name(), "Panel(Clone)");
    EXPECT_EQ(copy.GetComponent<Needy>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, CallbacksRunInHierarchyOrderAndStartBeforeFirstUpdate) {
    Template t{"Root", [](GameObject& root) {
                   root.SetName("root");
                   root.AddComponent<Recorder>();
                   GameObject& child = GameObject::Create("child", &root);
                   child.AddComponent<Recorder>();
               }};
    GameObject& root = GameObject::Instantiate(t);
    EXPECT_EQ(g_events, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(root.GetComponent<Recorder>()->updates, 0);
    engine.Step();
    EXPECT_EQ(g_events.size(), 6u);
    EXPECT_EQ(g_events[4], "root.Start");
    EXPECT_EQ(g_events[5], "child.Start");
    EXPECT_EQ(root.GetComponent<Recorder>()->updates, 1);
}

TEST_F(LifecycleTest, ActivatingParentEnablesOnlyActiveChildren) {
    GameObject& parent = GameObject::Create("p");
    GameObject& a = GameObject::Create("a", &parent);
    GameObject& b = GameObject::Create("b", &parent);
    a.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    b.SetActive(false);
    parent.SetActive(false);
    g_events.clear();
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnEnable"}));
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(b.activeInHierarchy());
    g_events.clear();
    parent.SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesAtFirstActivation) {
    GameObject& go = GameObject::Create("late");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    go.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesGoEmpty) {
    GameObject& go = GameObject::Create("victim");
    auto& rec = go.AddComponent<Recorder>();
    GameObject& child = GameObject::Create("kid", &go);
    Handle<GameObject> h(go);
    Handle<Recorder> hc(rec);
    Handle<GameObject> hk(child);
    GameObject::Destroy(&go);
    EXPECT_TRUE(h);  // still there for the rest of the frame
    EXPECT_EQ(go.childCount(), 1);
    engine.Step();
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hk);
    EXPECT_EQ(g_events.back(), "victim.OnDestroy");
    EXPECT_EQ(g_events[g_events.size() - 2], "victim.OnDisable");
}

TEST_F(LifecycleTest, DestroyingTwiceOrChildAndParentIsSafe) {
    GameObject& go = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &go);
    GameObject::Destroy(&child);
    GameObject::Destroy(&go);
    GameObject::Destroy(&go);
    engine.Step();
    EXPECT_EQ(engine.activeScene().rootCount(), 0);
}

TEST_F(LifecycleTest, FindByPathAndNameSkipsInactive) {
    GameObject& root = GameObject::Create("Panel(Clone)");
    GameObject& body = GameObject::Create("body", &root);
    GameObject::Create("startBut", &body);
    EXPECT_EQ(GameObject::Find("Panel(Clone)/body/startBut")->name(), "startBut");
    EXPECT_EQ(GameObject::Find("startBut")->name(), "startBut");
    body.SetActive(false);
    EXPECT_EQ(GameObject::Find("startBut"), nullptr);
    EXPECT_EQ(GameObject::Find("Panel(Clone)/body/startBut"), nullptr);
    EXPECT_NE(root.FindChild("body/startBut"), nullptr);  // relative lookup includes inactive
}

TEST_F(LifecycleTest, SetParentKeepsWorldPlacementWhenAsked) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    GameObject& b = GameObject::Create("b");
    b.transform().SetPosition({10, 0, 5});
    b.SetParent(&a, true);
    EXPECT_NEAR(b.transform().position().z, 5, 1e-4);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-4);
    GameObject& c = GameObject::Create("c");
    c.SetParent(&a, false);
    c.transform().SetLocalPosition({0, 0, 1});
    // a looks along +x after a 90 degree yaw, so its forward is world +x.
    EXPECT_NEAR(c.transform().position().x, 11, 1e-4);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject& go = GameObject::Create("t");
    go.AddComponent<Thrower>();
    auto& rec = go.AddComponent<Recorder>();
    engine.RunFrames(2);
    EXPECT_EQ(rec.updates, 2);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneLoads) {
    engine.AddScene("A", [] { GameObject::Create("inA"); });
    engine.AddScene("B", [] { GameObject::Create("inB"); });
    engine.LoadSceneNow(0);
    GameObject& keep = GameObject::Create("keep");
    keep.AddComponent<Recorder>();
    GameObject::DontDestroyOnLoad(keep);
    engine.LoadScene(1);
    engine.Step();
    EXPECT_EQ(engine.activeScene().name(), "B");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    engine.AddScene("Boot", [] {});
    engine.AddScene("Next", [] { GameObject::Create("next"); });
    engine.LoadSceneNow(0);
    auto op = engine.LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("next"), nullptr);
    op->SetAllowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("next"), nullptr);
}

}  // namespace
