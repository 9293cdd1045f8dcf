/*
 * Drives a live engine frame by frame and checks callback order, deferred destruction, lookup,
 * scene loading and the cached placement of transforms. Recorder components append to the shared
 * g_events list, which the fixture empties before each test, so a test can compare the list with
 * the exact order of calls. Changes of activity call back at once, while Start, Update,
 * destruction and queued scene loads wait for Step or RunFrames. The placement tests read a
 * transform first to fill its caches, then change something and read again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

// Update is only counted and leaves no entry in g_events, so the expected lists do not grow with
// the number of frames a test runs.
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
    // The list is global and outlives each test's engine, so entries left by the test before would
    // otherwise lead the next list.
    void SetUp() override { g_events.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, BuilderFieldsAreInPlaceBeforeAwake) {
    struct Needy : Component {
        int value = 0;
        // Starts at -1 to tell the failures apart: -1 means Awake never ran, 0 that it ran before
        // the builder had set the value.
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
                   // Renaming inside the builder takes effect before Awake, so the events read
                   // "root.Awake" without the "(Clone)" ending that an instantiated object
                   // otherwise carries.
                   root.SetName("root");
                   root.AddComponent<Recorder>();
                   GameObject& child = GameObject::Create("child", &root);
                   child.AddComponent<Recorder>();
               }};
    GameObject& root = GameObject::Instantiate(t);
    // Each object gets Awake and OnEnable together before its child gets either; it is not all
    // Awakes first. All four have run by the time Instantiate returns.
    EXPECT_EQ(g_events, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(root.GetComponent<Recorder>()->updates, 0);
    engine.Step();
    // Four events from Instantiate plus one Start for each of the two objects. The first Update
    // runs in this same step, after Start.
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
    // Switches off b's own flag, which is separate from the parent's. Turning the parent off and
    // on again must leave it as it is.
    b.SetActive(false);
    parent.SetActive(false);
    g_events.clear();
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnEnable"}));
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(b.activeInHierarchy());
    g_events.clear();
    parent.SetActive(false);
    // b was already inactive through its own flag, so the parent going inactive must not send it a
    // second OnDisable.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnDisable"}));
}

// Awake is put off, not skipped: adding a component to an inactive object calls nothing, and the
// first activation then runs Awake followed by OnEnable.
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
    // The handles cover three cases: the destroyed object itself, a component on it, and a child
    // that goes only because its parent does.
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
    // Checked from the end of the list, since Awake and OnEnable stand before these two. OnDisable
    // must come directly before OnDestroy.
    EXPECT_EQ(g_events.back(), "victim.OnDestroy");
    EXPECT_EQ(g_events[g_events.size() - 2], "victim.OnDisable");
}

TEST_F(LifecycleTest, DestroyingTwiceOrChildAndParentIsSafe) {
    GameObject& go = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &go);
    // Three requests name two objects: the child, the parent that would take the child along
    // anyway, and the parent once more. The end of the frame must cope with an object that is
    // already gone or queued twice.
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
    // A path is followed from a top-level object, while a bare name is found at any depth.
    EXPECT_EQ(GameObject::Find("Panel(Clone)/body/startBut")->name(), "startBut");
    EXPECT_EQ(GameObject::Find("startBut")->name(), "startBut");
    // Only body is switched off. startBut keeps its own flag, so Find has to judge by the whole
    // chain of parents.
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
    // With true the local placement is recomputed: b stands 5 along world z from a, which after
    // a's 90 degree yaw is -5 along a's own x axis. With false, as for c below, the local values
    // are kept and now count from the new parent.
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
    // Thrower and Recorder share one object. Two updates after two frames show that the exception
    // stops neither the other component nor the next frame.
    go.AddComponent<Thrower>();
    auto& rec = go.AddComponent<Recorder>();
    engine.RunFrames(2);
    EXPECT_EQ(rec.updates, 2);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneLoads) {
    engine.AddScene("A", [] { GameObject::Create("inA"); });
    engine.AddScene("B", [] { GameObject::Create("inB"); });
    // Scenes are numbered in the order they were added, so 0 is A and 1 is B. This call loads at
    // once, so keep is made inside A and would go with it, as inA does.
    engine.LoadSceneNow(0);
    GameObject& keep = GameObject::Create("keep");
    keep.AddComponent<Recorder>();
    GameObject::DontDestroyOnLoad(keep);
    // Only asks for the load; the switch to B happens in the Step that follows.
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
    // Has to be set before the first frame runs, or the load could finish and activate the scene
    // before the test can look.
    op->SetAllowSceneActivation(false);
    // Ten frames leave ample time to finish, so a progress still at 0.9 shows that the load is
    // held back and not just slow. Once allowed, a single step completes it and builds the scene.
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

// World placement is kept between reads; every kind of change up the chain must show in the next
// read. The last rows move the child under an object untouched since it was made, whose version
// is older than anything the child has seen.
TEST_F(LifecycleTest, WorldPlacementFollowsEveryChangeUpTheChain) {
    // Each row makes one change and gives the child's world position after it. Unchanged, the
    // child stands at (0, 1, 1): middle is 1 up and the child 1 ahead of it. With middle scaled by
    // 2, the child's offset doubles and it stands at (0, 1, 2).
    struct Row {
        const char* change;
        std::function<void(GameObject& top, GameObject& middle, GameObject& child, GameObject& other)> apply;
        Vector3 expected;
    };
    const Row rows[] = {
        {"top moved", [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.transform().SetPosition({5, 0, 0}); },
         {5, 1, 1}},
        {"middle turned", [](GameObject&, GameObject& m, GameObject&, GameObject&) {
             m.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, {1, 1, 0}},
        {"middle scaled", [](GameObject&, GameObject& m, GameObject&, GameObject&) {
             m.transform().SetLocalScale({2, 2, 2}); }, {0, 1, 2}},
        {"child moved", [](GameObject&, GameObject&, GameObject& c, GameObject&) {
             c.transform().SetLocalPosition({0, 0, 3}); }, {0, 1, 3}},
        {"reparented, local kept", [](GameObject&, GameObject&, GameObject& c, GameObject& o) { c.SetParent(&o, false); },
         {0, 0, 101}},
        {"made top level, local kept", [](GameObject&, GameObject&, GameObject& c, GameObject&) {
             c.SetParent(nullptr, false); }, {0, 0, 1}},
    };
    // Objects of earlier rows stay in the scene under the same names, so each row works through
    // its own references and not through Find.
    for (const Row& row : rows) {
        // Must be made and placed before the child. Created later, it would carry a newer version,
        // and the reparenting row would no longer test a move under an older one.
        GameObject& other = GameObject::Create("other");
        other.transform().SetLocalPosition({0, 0, 100});
        GameObject& top = GameObject::Create("top");
        GameObject& middle = GameObject::Create("middle", &top);
        middle.transform().SetLocalPosition({0, 1, 0});
        GameObject& child = GameObject::Create("child", &middle);
        child.transform().SetLocalPosition({0, 0, 1});
        ASSERT_NEAR(child.transform().position().z, 1, 1e-5);  // read once, so it is kept
        (void)child.transform().rotation();
        row.apply(top, middle, child, other);
        const Vector3 p = child.transform().position();
        EXPECT_NEAR(p.x, row.expected.x, 1e-4) << row.change;
        EXPECT_NEAR(p.y, row.expected.y, 1e-4) << row.change;
        EXPECT_NEAR(p.z, row.expected.z, 1e-4) << row.change;
        // A second route to the same point: the child's origin sent through its matrix. This
        // catches a matrix left stale while the position is right.
        const Vector3 viaMatrix = child.transform().localToWorldMatrix().MultiplyPoint(Vector3::zero());
        EXPECT_NEAR((viaMatrix - p).Magnitude(), 0, 1e-4) << row.change;
    }
}

// The chain's version and the inverse placement are kept until something changes; both caches
// are read first (so they hold a value), then each row changes one thing and reads again. A
// stale chain version shows as a collider cache that misses a move; a stale inverse puts a
// child set by world position at the wrong place.
TEST_F(LifecycleTest, CachedChainVersionAndInverseFollowEveryChange) {
    struct Row {
        const char* change;
        std::function<void(GameObject& parent, GameObject& child, GameObject& sibling, GameObject& other)> apply;
        // The version covers the object and its ancestors. Moving a sibling or changing the order
        // of siblings must leave it alone, or whatever is cached by it would be rebuilt for
        // nothing.
        bool chainChanges;   // for the child
        Vector3 parentOrigin;  // where the child's parent stands afterwards
    };
    const Row rows[] = {
        {"parent moved", [](GameObject& p, GameObject&, GameObject&, GameObject&) {
             p.transform().SetPosition({7, 0, 0}); }, true, {7, 0, 0}},
        {"grandparent turned", [](GameObject& p, GameObject&, GameObject&, GameObject&) {
             // The parent stands at (2, 0, 3) below the grandparent. A 90 degree yaw turns its 3
             // along z into +x and its 2 along x into -z, which gives (3, 0, -2).
             p.parent()->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, true, {3, 0, -2}},
        {"reparented under another", [](GameObject&, GameObject& c, GameObject&, GameObject& o) {
             c.SetParent(&o, false); }, true, {0, 0, 100}},
        {"sibling moved", [](GameObject&, GameObject&, GameObject& s, GameObject&) {
             s.transform().SetLocalPosition({0, 9, 0}); }, false, {2, 0, 3}},
        {"sibling order changed", [](GameObject&, GameObject& c, GameObject&, GameObject&) {
             c.SetAsLastSibling(); }, false, {2, 0, 3}},
        {"parent moved while the child is inactive", [](GameObject& p, GameObject& c, GameObject&, GameObject&) {
             // Changes made while the child is inactive must count too, so noticing them cannot
             // depend on the child being active or updated.
             c.SetActive(false);
             p.transform().SetLocalPosition({-4, 0, 3});
             c.SetActive(true); }, true, {-4, 0, 3}},
    };
    for (const Row& row : rows) {
        GameObject& other = GameObject::Create("other");
        other.transform().SetLocalPosition({0, 0, 100});
        GameObject& top = GameObject::Create("top");
        GameObject& parent = GameObject::Create("parent", &top);
        parent.transform().SetLocalPosition({2, 0, 3});
        GameObject& child = GameObject::Create("child", &parent);
        GameObject& sibling = GameObject::Create("sibling", &parent);
        const std::uint64_t before = child.transform().chainVersion();
        // Reading must not advance the version by itself; otherwise the comparison after the
        // change would report a difference for every row.
        ASSERT_EQ(child.transform().chainVersion(), before);  // nothing changed in between
        (void)child.transform().parent()->InverseTransformPoint(Vector3::zero());
        row.apply(parent, child, sibling, other);
        EXPECT_EQ(child.transform().chainVersion() != before, row.chainChanges) << row.change;
        // Placed at a world point, the child must land there whatever its parent did.
        child.transform().SetPosition({10, 20, 30});
        const Vector3 placed = child.transform().position();
        EXPECT_NEAR((placed - Vector3{10, 20, 30}).Magnitude(), 0, 1e-4) << row.change;
        const Vector3 origin = child.transform().parent()->position();
        EXPECT_NEAR((origin - row.parentOrigin).Magnitude(), 0, 1e-4) << row.change;
    }
}

// The engine keeps its list of components to update between frames; what changes in between
// must show at the next frame.
TEST_F(LifecycleTest, UpdatesFollowComponentsAddedDeactivatedAndDestroyed) {
    // Stands ahead of the Recorder on the same object, so the update list has to cope with a
    // component that has nothing to run.
    struct Plain : Component {};  // no Update of its own
    GameObject& holder = GameObject::Create("holder");
    holder.AddComponent<Plain>();
    Recorder& first = holder.AddComponent<Recorder>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(first.updates, 2);

    // By now the engine has stepped twice and holds its list. A component added to a known object
    // and one on a new child must both be updated in the very next frame, once each.
    Recorder& added = holder.AddComponent<Recorder>();
    GameObject& child = GameObject::Create("child", &holder);
    Recorder& underChild = child.AddComponent<Recorder>();
    engine.Step();
    EXPECT_EQ(added.updates, 1);
    EXPECT_EQ(underChild.updates, 1);

    // The inactive frame is skipped and not made up for later: the count stays at 1, then goes to
    // 2 after reactivation.
    child.SetActive(false);
    engine.Step();
    EXPECT_EQ(underChild.updates, 1);
    child.SetActive(true);
    engine.Step();
    EXPECT_EQ(underChild.updates, 2);

    // Destroys the component alone; holder and its other components live on. The reference added
    // must not be used after the next step.
    GameObject::Destroy(&added);
    engine.Step();  // destroyed at the end of this frame
    engine.Step();
    // first is updated in each of the seven steps: two at the start, one after the additions, two
    // around the child's deactivation and two around the destruction.
    EXPECT_EQ(first.updates, 7);
}
