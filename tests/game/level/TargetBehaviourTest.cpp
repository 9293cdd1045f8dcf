// Targets that behave: a path in the level file becomes a target that shuttles along it at its
// pace, turns before each leg, stands where it is told to wait, and walks no more once hit; a
// saucer told to hover stops in the air and lets its passenger down.

#include "Content/Level/LevelTemplates.h"
#include "LevelTestSupport.h"
#include "Scripts/ItemObject/Alien.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/ItemObject/PassengerDrop.h"
#include "Scripts/Props/UFOController.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace game::level;

namespace {

class TargetBehaviourTest : public level_test::WrittenLevelFixture {
protected:
    TargetBehaviourTest() : WrittenLevelFixture("alien-walk") {}

    GameObject& Level(const std::string& name, const std::string& text) {
        Write(name, text);
        return *Build(name);
    }
    // One walker from (40, 0) to (40, 6) at 2 units a second, standing 1 s at the far end.
    GameObject& Walker() {
        GameObject& level = Level("walk", R"({"targets": [{"path": [[40, 0], {"pos": [40, 6], "wait": 1}], "speed": 2}]})");
        return level.transform().Find("Target-UFO")->GetChild(0)->gameObject();
    }
};

TEST_F(TargetBehaviourTest, AWalkerTurnsWalksWaitsAndComesBack) {
    GameObject& alien = Walker();
    ASSERT_NE(alien.GetComponent<AlienWalk>(), nullptr);
    engine.Step();
    EXPECT_NEAR(alien.transform().position().z, 0, 1e-3f) << "it starts on its first point";
    // It first turns from the player (a quarter turn at 180 degrees a second), then walks.
    engine.RunSeconds(0.3f);
    EXPECT_NEAR(alien.transform().position().z, 0, 0.05f) << "it walks only once it faces its way";
    engine.RunSeconds(1.7f);
    const float z = alien.transform().position().z;
    EXPECT_GT(z, 2.0f);
    EXPECT_LT(z, 4.0f);
    // Arrived near 3.6 s; it stands there a second, turning round.
    engine.RunSeconds(2.2f);
    EXPECT_NEAR(alien.transform().position().z, 6, 1e-3f);
    EXPECT_TRUE(alien.GetComponent<AlienWalk>()->IsWaiting());
    engine.RunSeconds(2.0f);
    EXPECT_LT(alien.transform().position().z, 5.0f) << "and walks back";
    EXPECT_NEAR(alien.transform().position().x, 40, 1e-3f);
}

TEST_F(TargetBehaviourTest, AHitWalkerWalksNoMore) {
    GameObject& alien = Walker();
    engine.RunSeconds(1.5f);
    ASSERT_TRUE(alien.GetComponent<Alien>()->HitXiaoG({1, 0, 0}));
    const Vector3 at = alien.transform().position();
    engine.RunSeconds(1.0f);
    EXPECT_LT((alien.transform().position() - at).Magnitude(), 1e-4f);
}

TEST_F(TargetBehaviourTest, AHoveringSaucerStopsInTheAirAndLetsItsPassengerDown) {
    GameObject& level = Level("drop", R"({"saucers": [{"start": [60, 8, 30], "roof": [60, -40], "hover": 8, "flyIn": 40}]})");
    GameObject& passenger = level.transform().Find("Target-UFO")->GetChild(0)->gameObject();
    GameObject& saucer = level.transform().Find("UFOs")->GetChild(0)->gameObject();
    ASSERT_NE(passenger.GetComponent<PassengerDrop>(), nullptr);
    const Vector3 feet = passenger.GetComponent<PassengerDrop>()->feet;
    EXPECT_FLOAT_EQ(feet.y, 0);
    engine.Step();
    EXPECT_FALSE(passenger.activeSelf()) << "hidden until the saucer stops";
    engine.RunSeconds(1.8f);  // 70 units at 40 a second
    ASSERT_TRUE(passenger.activeSelf());
    EXPECT_NEAR(saucer.transform().position().y, 8, 1e-3f) << "it stops in the air";
    EXPECT_GT(passenger.transform().position().y, 2.0f) << "the passenger starts high";
    engine.RunSeconds(1.3f);
    EXPECT_NEAR(passenger.transform().position().y, feet.y, 1e-3f);
    EXPECT_TRUE(passenger.GetComponent<PassengerDrop>()->Landed());
}

}  // namespace
