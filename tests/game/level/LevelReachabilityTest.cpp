// The shipped levels against the vantage point: every target lies within the view's reach and
// is the first thing a shot at its centre meets; every target stands on something; cars and
// saucers have clear paths. Saucer passengers are checked where they stand once their saucer has
// landed beside them.
#include <cmath>
#include <sstream>

#include "Content/Level/LevelBuilder.h"
#include "Content/Level/Vantage.h"
#include "LevelTestSupport.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/Props/CarMovement.h"
#include "Scripts/Props/UFOController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using game::level::Vantage;

namespace {

class LevelReachabilityTest : public level_test::LevelFixture, public ::testing::WithParamInterface<level_test::ShippedLevel> {
protected:
    // Lands every saucer on its roof, as the passengers will be seen.
    static void LandSaucers(GameObject& level) {
        for (UFOController* ufo : level.GetComponentsInChildren<UFOController>(true))
            if (ufo->roofTarget) ufo->transform().SetPosition(ufo->roofTarget->position());
        Physics::SyncTransforms();
    }
    static std::string Describe(const GameObject* go) { return go ? go->Path() : std::string("nothing"); }
    // Where the level's player stands: the level carries it.
    static Vector3 Eye(GameObject& level) {
        Transform* mark = level.transform().Find(game::level::LevelBuilder::kVantage);
        EXPECT_NE(mark, nullptr);
        return mark ? mark->position() : Vector3{};
    }
};

std::string LevelName(const ::testing::TestParamInfo<level_test::ShippedLevel>& info) {
    return "Level" + std::to_string(info.index + 1);
}

// Why a shot from the vantage at the target's centre, where it stands now, cannot take it; "" when
// it can.
std::string Unreachable(GameObject& target, Vector3 eye) {
    Physics::SyncTransforms();
    auto* capsule = target.GetComponent<CapsuleCollider>();
    if (!capsule) return "no capsule";
    const Vector3 center = target.transform().TransformPoint(capsule->center());
    const Vector3 d = center - eye;
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    const float distance = d.Magnitude();
    float bearing = std::atan2(d.x, d.z) * kRad2Deg;
    if (bearing < 0) bearing += 360;
    const float elevation = std::atan2(d.y, horizontal) * kRad2Deg;
    std::ostringstream where;
    where << "bearing " << bearing << ", elevation " << elevation << ", distance " << distance << " at " << ToString(center);
    if (bearing < Vantage::kTargetMinYaw || bearing > Vantage::kTargetMaxYaw || elevation < Vantage::kTargetMinElevation ||
        elevation > Vantage::kTargetMaxElevation || distance < Vantage::kTargetMinDistance || distance > Vantage::kTargetMaxDistance)
        return "out of reach: " + where.str();
    RaycastHit hit;
    const bool any = Physics::Raycast(Ray{eye, d.Normalized()}, hit);
    GameObject* first = any ? &hit.collider->gameObject() : nullptr;
    if (first != &target) return "the shot at its centre meets " + (first ? first->Path() : std::string("nothing")) + "; " + where.str();
    // It stands on something: a short ray down from its feet meets the ground, a roof or a prop.
    const Vector3 feet = target.transform().position();
    RaycastHit below;
    if (!Physics::Raycast(Ray{feet + Vector3{0, 0.3f, 0}, Vector3::down()}, below, 0.6f)) return "floats at " + ToString(feet);
    return {};
}

TEST_P(LevelReachabilityTest, EveryTargetIsInReachAndTheFirstThingItsCentreRayMeets) {
    GameObject* level = Build(GetParam().name);
    ASSERT_NE(level, nullptr);
    LandSaucers(*level);
    const Vector3 eye = Eye(*level);
    Transform* targets = Targets(*level);
    ASSERT_NE(targets, nullptr);
    for (int i = 0; i < targets->childCount(); ++i) {
        GameObject& target = targets->GetChild(i)->gameObject();
        SCOPED_TRACE(target.name());
        auto* walk = target.GetComponent<AlienWalk>();
        if (!walk) {
            EXPECT_EQ(Unreachable(target, eye), "");
            continue;
        }
        // A walker may pass behind cover, but somewhere along its path a shot must take it;
        // and wherever it walks it must stand on something.
        int reachable = 0;
        std::string why;
        for (std::size_t leg = 0; leg + 1 < walk->waypoints.size(); ++leg) {
            const Vector3 a = walk->waypoints[leg], b = walk->waypoints[leg + 1];
            const int steps = std::max(1, static_cast<int>((b - a).Magnitude() / 0.5f));
            for (int k = 0; k <= steps; ++k) {
                target.transform().SetPosition(Vector3::Lerp(a, b, static_cast<float>(k) / steps));
                const std::string problem = Unreachable(target, eye);
                EXPECT_EQ(problem.rfind("floats", 0), std::string::npos) << problem;
                if (problem.empty()) ++reachable;
                else why = problem;
            }
        }
        EXPECT_GT(reachable, 0) << "never reachable along its path: " << why;
    }
}

// A stop of three seconds or more is where a walker hides: behind its cover a shot at its centre
// must not take it, or the hiding is only for show.
TEST_P(LevelReachabilityTest, AWalkerHidingBehindCoverCannotBeShotThere) {
    GameObject* level = Build(GetParam().name);
    ASSERT_NE(level, nullptr);
    for (AlienWalk* walk : level->GetComponentsInChildren<AlienWalk>(true)) {
        SCOPED_TRACE(walk->gameObject().name());
        for (std::size_t i = 0; i < walk->waypoints.size(); ++i) {
            if (walk->waits[i] < AlienWalk::kHideSeconds) continue;
            walk->transform().SetPosition(walk->waypoints[i]);
            EXPECT_NE(Unreachable(walk->gameObject(), Eye(*level)), "") << "seen at its hiding place " << ToString(walk->waypoints[i]);
        }
    }
}

TEST_P(LevelReachabilityTest, CarsDriveThroughNoBuildingAndNoTarget) {
    GameObject* level = Build(GetParam().name);
    ASSERT_NE(level, nullptr);
    for (CarMovement* car : level->GetComponentsInChildren<CarMovement>(true)) {
        SCOPED_TRACE(car->gameObject().name());
        for (std::size_t i = 0; i + 1 < car->waypoints.size(); ++i) {
            const Vector3 a = car->waypoints[i]->position() + Vector3{0, 0.8f, 0};
            const Vector3 b = car->waypoints[i + 1]->position() + Vector3{0, 0.8f, 0};
            Ray ray{a, (b - a).Normalized()};
            // Other cars are moving traffic, not obstacles.
            float travelled = 0;
            const float length = (b - a).Magnitude();
            RaycastHit hit;
            while (Physics::Raycast(ray, hit, length - travelled)) {
                GameObject& met = hit.collider->gameObject();
                if (!met.GetComponentInParent<CarMovement>()) {
                    ADD_FAILURE() << "leg " << i << " meets " << met.Path() << " at " << ToString(hit.point);
                    break;
                }
                travelled += hit.distance + 0.05f;
                ray.origin = ray.GetPoint(hit.distance + 0.05f);
            }
        }
    }
}

TEST_P(LevelReachabilityTest, SaucersFlyToTheirRoofsUnhindered) {
    GameObject* level = Build(GetParam().name);
    ASSERT_NE(level, nullptr);
    for (UFOController* ufo : level->GetComponentsInChildren<UFOController>(true)) {
        SCOPED_TRACE(ufo->gameObject().name());
        ASSERT_TRUE(ufo->roofTarget);
        ASSERT_TRUE(ufo->alienone);
        const Vector3 from = ufo->transform().position() + Vector3{0, 1.2f, 0};
        const Vector3 to = ufo->roofTarget->position() + Vector3{0, 1.2f, 0};
        RaycastHit hit;
        const bool blocked = Physics::Raycast(Ray{from, (to - from).Normalized()}, hit, (to - from).Magnitude() - 0.5f);
        EXPECT_FALSE(blocked) << "meets " << (blocked ? hit.collider->gameObject().Path() : "") << " at "
                              << (blocked ? ToString(hit.point) : "");
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReachabilityTest, ::testing::ValuesIn(level_test::ShippedLevels()), LevelName);

}  // namespace
