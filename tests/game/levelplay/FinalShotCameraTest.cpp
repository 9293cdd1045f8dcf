// The final shot as the player watches it: the flight in slow motion from a camera that starts
// in the eye, stays ahead of the rifle, holds on the hit and glides back without a cut. Game
// rules keep their game time: the countdown loses only the flight's own seconds and the victory
// panel follows two seconds of normal time after the hit.
#include "tests/game/levelplay/LevelFixture.h"

#include <algorithm>

#include "Scripts/ItemObject/Bullet.h"
#include "Scripts/ItemObject/BulletCamera.h"

namespace leveltest {
namespace {

class FinalShotCameraTest : public LevelFixture {};

TEST_F(FinalShotCameraTest, TheFlightIsSlowTheCameraGlidesInAndBackAndTheRulesKeepGameTime) {
    StartLevel({kLevelName, 1, {122.34f}});
    OpenScope();
    AimAtTarget(0);
    const Vector3 eyeAt = Eye().transform().position();
    const float countdown = Level().timeRemaining;
    Level().LaunchBullet();
    EXPECT_FLOAT_EQ(engine.timeScale(), ItemObject::Bullet::kFlightTimeScale);

    // Frame by frame until the view is the eye's again, watching every step of the camera.
    float largestStep = 0, largestTurn = 0;
    Vector3 lastAt = Eye().transform().position();
    engine::Quaternion lastRotation = Eye().transform().rotation();
    bool cameFromBullet = false;
    double contactAt = -1;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.Step();
        engine::Camera* main = engine::Camera::main();
        ASSERT_NE(main, nullptr);
        const Vector3 at = main->transform().position();
        largestStep = std::max(largestStep, Vector3::Distance(at, lastAt));
        largestTurn = std::max(largestTurn, engine::Quaternion::Angle(main->transform().rotation(), lastRotation));
        lastAt = at;
        lastRotation = main->transform().rotation();
        const bool fromBullet = main != Level().mainComera.Get();
        cameFromBullet = cameFromBullet || fromBullet;
        // Never behind the eye along the line of fire: the rifle lies there.
        EXPECT_GE(Vector3::Dot(at - eyeAt, Eye().transform().forward()), -0.01f);
        if (contactAt < 0 && AlienOf(0).IsDown()) {
            contactAt = engine.time();
            EXPECT_FLOAT_EQ(engine.timeScale(), 1) << "slow motion for the flight alone";
            // The bullet flew 40 units at 20 a second: two seconds of game time, eight of real.
            EXPECT_NEAR(countdown - Level().timeRemaining, kTargetDistance / ItemObject::Bullet::kSpeed, 0.3f);
        }
        if (cameFromBullet && !fromBullet) break;
    }
    EXPECT_TRUE(cameFromBullet);
    ASSERT_GE(contactAt, 0) << "the bullet struck";
    EXPECT_LT(largestStep, 2.5f) << "no jump cut";
    EXPECT_LT(largestTurn, 12.0f) << "no jump cut";
    EXPECT_EQ(engine::Camera::main(), Level().mainComera.Get());

    // The victory panel two seconds of game time after the hit, as without the camera.
    engine.RunSeconds(static_cast<float>(contactAt + 1.9 - engine.time()));
    EXPECT_FALSE(Manager::UIManager::Instance().IsatUI(Manager::uifaceName::VictoryPanel));
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(Manager::UIManager::Instance().IsatUI(Manager::uifaceName::VictoryPanel));
}

}  // namespace
}  // namespace leveltest
