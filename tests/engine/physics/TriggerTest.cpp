/*
 * Lets trigger colliders meet other colliders and checks who is told, how often and in what order.
 * Listening objects append a line to one shared list from their trigger callback, and the tests
 * compare or count those lines after stepping the engine. Objects are moved only through their
 * transforms, so contacts come from overlaps found during a step. The last tests change the scene
 * from inside the callback, as a game would on a hit.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsFixture;

namespace {

// Notes every trigger contact as "<self> touched <other>"; an optional reaction runs after.
std::vector<std::string> g_contacts;

// The line is written before the reaction runs, so a contact is counted even when the reaction
// destroys or switches off one of the two.
class ContactLog : public Component {
public:
    std::function<void(Collider&)> reaction;
    void OnTriggerEnter(Collider& other) override {
        g_contacts.push_back(name() + " touched " + other.gameObject().name());
        if (reaction) reaction(other);
    }
};

// Flies along its forward axis like the final-shot bullet.
class Flyer : public Component {
public:
    float speed = 20;
    // At 60 frames a second this moves it 20 / 60 = 0.33 units a frame.
    void Update() override { transform().Translate(Vector3::forward() * speed * Time::deltaTime()); }
};

class TriggerTest : public PhysicsFixture {
protected:
    // The list is global and outlives the fixture, so lines of an earlier test would otherwise be
    // counted here.
    void SetUp() override { g_contacts.clear(); }

    // Hands back the same object, so calls can be nested around a builder.
    static GameObject& Listening(GameObject& go) {
        go.AddComponent<ContactLog>();
        return go;
    }
    static GameObject& Mover(const std::string& name, Vector3 position) {
        GameObject& go = Listening(Sphere(name, position, 0.5f));
        go.AddComponent<Rigidbody>().SetIsKinematic(true);
        return go;
    }
    // Asking for the base type finds a collider of whichever shape. The object must have one, as
    // the result is used unchecked.
    static void MakeTrigger(GameObject& go) { go.GetComponent<Collider>()->SetIsTrigger(true); }
    // Counts whole lines only, so "zone touched crate" does not include "zone touched far crate".
    int Count(const std::string& contact) const {
        return static_cast<int>(std::count(g_contacts.begin(), g_contacts.end(), contact));
    }
};

TEST_F(TriggerTest, ContactIsReportedOnceToBothSidesAndAgainAfterSeparating) {
    GameObject& zone = Listening(Box("zone", {0, 0, 0}, {2, 2, 2}));
    MakeTrigger(zone);
    GameObject& mover = Mover("mover", {10, 0, 0});
    engine.RunFrames(3);
    EXPECT_TRUE(g_contacts.empty());

    mover.transform().SetPosition({0.5f, 0, 0});
    engine.RunFrames(10);  // staying inside is one contact
    // Comparing the whole list also fixes the order: the zone hears of the contact before the
    // mover.
    EXPECT_EQ(g_contacts, (std::vector<std::string>{"zone touched mover", "mover touched zone"}));

    mover.transform().SetPosition({10, 0, 0});
    // The steps spent outside end the contact. Moving straight from 0.5 to -0.5 would stay inside
    // the zone, which spans -1 to 1, and add no line.
    engine.RunFrames(2);
    mover.transform().SetPosition({-0.5f, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(Count("zone touched mover"), 2);
    EXPECT_EQ(Count("mover touched zone"), 2);
}

TEST_F(TriggerTest, RaysThroughATriggerReportNoContact) {
    MakeTrigger(Listening(Box("zone", {0, 0, 10})));
    engine.Step();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, Physics::kInfinity, QueryTriggers::Collide));
    // The cast itself hits the trigger, yet neither it nor the frames after it may produce a line.
    engine.RunFrames(2);
    EXPECT_TRUE(g_contacts.empty());
}

TEST_F(TriggerTest, StaticTriggerReportsStaticCollidersItOverlaps) {
    MakeTrigger(Listening(Box("zone", {0, 0, 0}, {4, 4, 4})));
    Listening(Box("crate", {1, 0, 0}));
    Listening(Box("far crate", {10, 0, 0}));
    // Neither object has a body, and the first step alone has to find the overlap.
    engine.Step();
    EXPECT_EQ(Count("zone touched crate"), 1);
    EXPECT_EQ(Count("crate touched zone"), 1);
    EXPECT_EQ(Count("zone touched far crate"), 0);
}

TEST_F(TriggerTest, ReenabledColliderReportsItsContactAgain) {
    GameObject& zone = Listening(Box("zone", {0, 0, 0}, {4, 4, 4}));
    MakeTrigger(zone);
    GameObject& crate = Listening(Box("crate", {1, 0, 0}));
    engine.Step();
    crate.SetActive(false);
    // This step lets the contact lapse. The crate returns without having moved, so the second line
    // comes from the activation alone.
    engine.Step();
    crate.SetActive(true);
    engine.Step();
    EXPECT_EQ(Count("zone touched crate"), 2);
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject& root = Mover("root", {0, 0, 0});
    // The sensor encloses the root's sphere completely, so only their shared body keeps the list
    // empty.
    GameObject& sensor = Listening(Box("sensor", {0, 0, 0}, {2, 2, 2}, &root));
    MakeTrigger(sensor);
    engine.RunFrames(3);
    EXPECT_TRUE(g_contacts.empty());
}

TEST_F(TriggerTest, ContactOfAChildTriggerReachesTheBodysObjectToo) {
    GameObject& root = Mover("bullet", {10, 0, 0});
    GameObject& tip = Listening(Box("tip", {10, 0, 0}, {1, 1, 1}, &root));
    MakeTrigger(tip);
    Listening(Box("wall", {0, 0, 0}));
    engine.Step();
    root.transform().SetPosition({0, 0, 0});
    engine.Step();
    EXPECT_EQ(Count("tip touched wall"), 1);
    // The bullet's own sphere and the wall are both no triggers, so this line can only stem from
    // the tip's contact. The wall is told of the tip, the collider that really touched it.
    EXPECT_EQ(Count("bullet touched wall"), 1);
    EXPECT_EQ(Count("wall touched tip"), 1);
}

TEST_F(TriggerTest, CallbackMayDestroyOrDeactivateWhatItTouches) {
    // Six units wide, the zone spans -3 to 3 and holds both movers, which are too far apart to
    // touch each other.
    GameObject& zone = Listening(Box("zone", {0, 0, 0}, {6, 2, 2}));
    MakeTrigger(zone);
    GameObject& a = Mover("a", {-2, 0, 0});
    GameObject& b = Mover("b", {2, 0, 0});
    Handle<GameObject> ha(a), hb(b);
    // Both branches change the scene while contacts are still being handed out: one by a
    // destruction that waits for the frame's end, the other by a switch that works at once.
    zone.GetComponent<ContactLog>()->reaction = [](Collider& other) {
        if (other.gameObject().name() == "a") GameObject::Destroy(&other.gameObject());
        else other.gameObject().SetActive(false);
    };
    engine.Step();
    EXPECT_EQ(Count("zone touched a"), 1);
    EXPECT_EQ(Count("zone touched b"), 1);
    // b was switched off before it heard of its own contact; a goes at the end of the frame.
    EXPECT_EQ(Count("b touched zone"), 0);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
    engine.RunFrames(3);
    EXPECT_EQ(Count("zone touched b"), 1);
    b.SetActive(true);
    engine.Step();
    // Being switched on inside the zone is a new contact, so the count rises although b did not
    // move.
    EXPECT_EQ(Count("zone touched b"), 2);
}

// The final shot: a bullet with a trigger capsule on a kinematic body flies by its transform at
// 20 units a second, passes an untagged wall and hits the target's static capsule.
TEST_F(TriggerTest, FlyingKinematicCapsuleHitsStaticCapsuleTargetOnce) {
    GameObject& target = Capsule("target", {0, 0, 30}, 0.05f, 0.2f);
    target.SetTag("Target-UFO");
    Listening(target);
    auto& targetCapsule = *target.GetComponent<CapsuleCollider>();
    // The target grows to radius 0.5 and height 2, the bullet below to radius 0.5 and height 0.15.
    // That height is less than the bullet's diameter, so it has no straight part.
    targetCapsule.SetRadius(targetCapsule.radius() * 10);
    targetCapsule.SetHeight(targetCapsule.height() * 10);
    Listening(Box("wall", {0, 0, 10}, {4, 4, 0.5f}));

    GameObject& bullet = Capsule("bullet", {0, 0, 0}, 0.01f, 0.1f);
    auto& bulletCapsule = *bullet.GetComponent<CapsuleCollider>();
    bulletCapsule.SetIsTrigger(true);
    bulletCapsule.SetRadius(bulletCapsule.radius() * 50);
    bulletCapsule.SetHeight(bulletCapsule.height() * 1.5f);
    bullet.AddComponent<Rigidbody>().SetIsKinematic(true);
    bullet.AddComponent<Flyer>();
    int hits = 0;
    // The lambda holds references to locals, which is sound because the frames that call it run
    // inside this test.
    bullet.AddComponent<ContactLog>().reaction = [&](Collider& other) {
        if (!other.gameObject().CompareTag("Target-UFO")) return;  // flies on
        ++hits;
        bullet.SetActive(false);
    };

    // The target is reached after 29 / 20 = 1.45 s, so two seconds leave room for a second hit
    // that must not come.
    engine.RunSeconds(2.0f);
    EXPECT_EQ(Count("bullet touched wall"), 1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Count("target touched bullet"), 1);
    // Switching the bullet off also stops its flight, so its position stays where the hit
    // happened. It may be past z = 29 by up to one frame's travel, 0.33.
    EXPECT_FALSE(bullet.activeSelf());
    // Front of the bullet (radius 0.5) meets the target's (radius 0.5) at z = 29.
    EXPECT_NEAR(bullet.transform().position().z, 29, 20.0f / 60 + 1e-3);
}

}  // namespace
