// Opening and closing the scope, the zoom, the shot and the final-shot bullet.
#include "tests/game/levelplay/LevelFixture.h"

#include <cmath>
#include <string>

#include "Scripts/Aim/HitMarker.h"
#include "Scripts/Aim/ImpactPuff.h"
#include "Scripts/Aim/ScopeZoom.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/ItemObject/Bullet.h"
#include "Scripts/ItemObject/BulletCamera.h"
#include "Scripts/UIControllers.h"
#include "engine/anim/Animator.h"

namespace leveltest {
namespace {

// Tests here fire through LaunchBullet or the overlay's button and then read the level's state.
// With several targets left a hit counts inside the call; the last target is taken by a bullet
// that needs simulated time to arrive. Waits are therefore part of what is tested, and shortening
// one can change which stage a check sees.
class ScopeTest : public LevelFixture {
protected:
    float Fov() { return Level().mainComera->fieldOfView; }
    bool ScopeShown() { return Level().Gamesight->activeSelf(); }
    // Looks the bullet up by its object name and gives null when none is found; several tests rely
    // on that null to show that no bullet is in flight.
    GameObject* FlyingBullet() { return GameObject::Find("Bullet(Clone)"); }
    CameraTouchMovement1& Drag() { return *CameraTouchMovement1::Instance.Get(); }
    void Fire() {
        Level().LaunchBullet();
        engine.Step();
    }
};

TEST_F(ScopeTest, TheZoomCoversEightyPercentAtOnceAndEndsExactlyAtTwenty) {
    StartLevel();
    ASSERT_EQ(Fov(), 60);
    // Called directly so that the zoom can be watched from its first frame.
    Level().CameratoUp();
    // 60 + 0.8 * (20 - 60) is 28. No step has run yet, so this first jump happens within the call
    // itself.
    EXPECT_FLOAT_EQ(Fov(), 60 + 0.8f * (20 - 60)) << "the first frame covers 80 % of the way";
    engine.RunFrames(6);
    EXPECT_GT(Fov(), 20);
    EXPECT_LT(Fov(), 28);
    engine.RunFrames(12 - 6);  // 0.2 s of frames
    engine.Step();
    // An exact comparison: the zoom has to land on 20, not merely come close to it. The extra step
    // lets the zoom finish after its twelve frames.
    EXPECT_EQ(Fov(), 20);
    EXPECT_FALSE(Level().isZooming);
    EXPECT_TRUE(ScopeShown());
    EXPECT_FALSE(Level().sight->activeSelf());
    EXPECT_FALSE(Level().sing_1->activeSelf());
}

TEST_F(ScopeTest, ACloseDuringTheOpeningZoomKeepsItsFieldOfViewButBringsBackTheNakedEye) {
    StartLevel();
    Level().CameratoUp();
    // Two frames into a zoom of about twelve, so the close arrives while the opening is still
    // running.
    engine.RunFrames(2);
    Level().BackCamera();
    EXPECT_TRUE(Level().sing_1->activeSelf()) << "shown at once";
    engine.RunSeconds(0.5f);
    // The field of view and the overlays part ways here: the opening zoom runs on to 20, while the
    // scope picture goes and the naked eye's sight returns.
    EXPECT_EQ(Fov(), 20) << "the close's zoom was dropped while the opening one ran";
    EXPECT_FALSE(ScopeShown());
    EXPECT_TRUE(Level().sight->activeSelf());
    EXPECT_FALSE(Level().isopen);
}

TEST_F(ScopeTest, WithSeveralTargetsLeftAHitResolvesAtOnceAndEveryShotClosesTheScope) {
    StartLevel();
    OpenScope();
    AimAtTarget(1);
    Level().LaunchBullet();
    EXPECT_TRUE(AlienOf(1).IsDown());
    // ufocount is what remains of three targets and numcount the shots fired. Both are right
    // before any step has run.
    EXPECT_EQ(Level().ufocount, 2);
    EXPECT_EQ(Level().numcount, 1);
    EXPECT_EQ(TakeTargetSound(), "hit");
    engine.RunSeconds(0.05f);
    // Checked at 0.05 and again at 0.15 seconds, these two lines pin the close to a short delay
    // after the shot.
    EXPECT_TRUE(Level().isopen);
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(Level().isopen);
    EXPECT_FALSE(ScopeShown());

    // A miss closes it too, and still counts as a shot.
    engine.RunSeconds(0.5f);
    OpenScope();
    AimAtSky();
    Level().LaunchBullet();
    EXPECT_EQ(TakeTargetSound(), "laugh");
    engine.RunSeconds(0.15f);
    EXPECT_FALSE(Level().isopen);
    EXPECT_EQ(Level().numcount, 2);
    EXPECT_EQ(Level().ufocount, 2);
}

// A hit flashes the marker; a miss into something leaves a puff where the ray met it, and a
// miss into the sky leaves nothing.
TEST_F(ScopeTest, AHitFlashesTheMarkerAndAMissLeavesAPuffWhereTheShotWent) {
    StartLevel();
    // The lookup is by object name, so finding the puff also shows that the wall was taken for
    // concrete.
    auto puff = [] { return GameObject::Find("Puff concrete"); };
    enum class Aim { Target, Wall, Sky };
    const struct {
        Aim aim;
        bool marker;
        bool puffed;
    } cases[] = {{Aim::Target, true, false}, {Aim::Wall, false, true}, {Aim::Sky, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.aim));
        OpenScope();
        if (c.aim == Aim::Target) AimAtTarget(0);
        if (c.aim == Aim::Wall) AimAtWall();
        if (c.aim == Aim::Sky) AimAtSky();
        Level().LaunchBullet();
        // A shownFor of zero or more means the marker is showing, and a negative one means it is
        // hidden.
        EXPECT_EQ(HitMarker::Instance->shownFor >= 0, c.marker);
        // Asserted rather than expected, since the checks below dereference the puff.
        ASSERT_EQ(puff() != nullptr, c.puffed);
        if (c.puffed) {
            // The point 30 units from the eye towards the wall. The puff sits on the face, not at
            // this exact point, hence the tolerance of 1.5.
            const Vector3 wall = FromEye(kWallYaw, 0, 30);
            EXPECT_LT(Vector3::Distance(puff()->transform().position(), wall), 1.5f) << "on the wall's face, where the ray met it";
            EXPECT_TRUE(puff()->GetComponent<engine::AudioSource>()->isPlaying()) << "a thud from there";
        }
        engine.RunSeconds(1);
        EXPECT_EQ(puff(), nullptr) << "gone within a second";
        EXPECT_LT(HitMarker::Instance->shownFor, 0);
        // A shot can close the scope by itself, so it is closed here only if it is still open; the
        // next case then starts from the naked eye.
        if (Level().isopen) Level().BackCamera();
        engine.RunSeconds(0.5f);
    }
}

TEST_F(ScopeTest, WhatAMissStrikesIsMetalGlassOrConcreteByTheObjectAndItsFace) {
    StartLevel();
    // These objects have nothing but a name and a parent, so SurfaceOf can judge only by those and
    // by the normal. The tower sits under City and the wheel under Car 1, which makes the parents
    // part of the test.
    GameObject& city = GameObject::Create("City");
    GameObject& tower = GameObject::Create("Tower 3", &city);
    GameObject& car = GameObject::Create("Car 1");
    GameObject& wheel = GameObject::Create("wheel", &car);
    GameObject& crate = GameObject::Create("crate 2");
    const struct {
        const char* what;
        GameObject* hit;
        Vector3 normal;
        Surface surface;
    } cases[] = {
        {"a tower's wall is windows", &tower, Vector3::right(), Surface::Glass},
        {"a tower's roof", &tower, Vector3::up(), Surface::Concrete},
        {"a car, by any of its parts", &wheel, Vector3::right(), Surface::Metal},
        {"a crate", &crate, Vector3::right(), Surface::Concrete},
    };
    for (const auto& c : cases) EXPECT_EQ(ImpactPuff::SurfaceOf(*c.hit, c.normal), c.surface) << c.what;
}

TEST_F(ScopeTest, ASecondShotAtATargetThatIsDownIsAPlainMiss) {
    StartLevel();
    AimAtTarget(0);
    // No step runs between the two shots, so neither the view nor the body can move and the second
    // shot goes along the same line.
    Level().LaunchBullet();
    ASSERT_TRUE(AlienOf(0).IsDown());
    // Takes the first shot's "hit" away, so that the next check can only read the second shot's
    // sound.
    TakeTargetSound();
    Level().LaunchBullet();  // the body still lies in the line of fire
    EXPECT_EQ(TakeTargetSound(), "laugh");
    // The second shot raises numcount to 2 and nothing else: the tally of hits, the targets left
    // and the icon list stay as the first shot left them.
    EXPECT_EQ(Level().count, 1);
    EXPECT_EQ(Level().ufocount, 2);
    EXPECT_EQ(Level().NoiconList.size(), 2u);
    EXPECT_EQ(Level().numcount, 2);
}

TEST_F(ScopeTest, WithOneTargetLeftOnlyAShotIntoSomethingElseClosesTheScope) {
    const struct {
        const char* name;
        bool intoSky;  // else into the wall
        bool staysOpen;
    } cases[] = {
        {"empty sky", true, true},
        {"a wall", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Started afresh for each case, with a single target at yaw 122.34, so nothing carries
        // over from the previous shot.
        StartLevel({kLevelName, 1, {122.34f}});
        OpenScope();
        if (c.intoSky)
            AimAtSky();
        else
            AimAtWall();
        Level().LaunchBullet();
        // Well beyond the 0.15 seconds within which a shot closes the scope elsewhere, so a scope
        // still open now is staying open.
        engine.RunSeconds(0.5f);
        EXPECT_EQ(Level().isopen, c.staysOpen);
        EXPECT_EQ(ScopeShown(), c.staysOpen);
        // Neither shot was on the target, so no final bullet may be launched.
        EXPECT_EQ(FlyingBullet(), nullptr);
        EXPECT_EQ(Level().ufocount, 1);
    }
}

TEST_F(ScopeTest, TheLastTargetIsTakenByABulletThatPassesThroughEverythingElse) {
    StartLevel({kLevelName, 1, {122.34f}});
    OpenScope();
    // A crate halfway along the line of fire: the bullet must fly through it.
    GameObject& crate = GameObject::Create("crate");
    crate.transform().SetPosition(FromEye(122.34f, 0, kTargetDistance * 0.5f));
    crate.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    // Switched off while the shot is cast, so that the ray reaches the target and the final bullet
    // is launched. Left on, the crate would take the ray and the shot would be a miss.
    crate.SetActive(false);  // not in the ray's way, only in the bullet's
    AimAtTarget(0);
    Level().LaunchBullet();
    // Back before the first step, so the crate stands in the path for the bullet's whole flight.
    crate.SetActive(true);
    engine.Step();

    GameObject* bullet = FlyingBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(AlienOf(0).IsDown()) << "nothing is hit before the bullet arrives";
    EXPECT_FALSE(ScopeShown()) << "the flight is watched without the overlays";
    EXPECT_FALSE(Level().sight->activeSelf());
    EXPECT_EQ(bullet->parent(), &Level().bulletpos->gameObject());

    // Dividing by the time scale turns 3 seconds of flight into the longer time that passes in
    // slow motion; at a scale of 0.5 it would be 6.
    engine.RunSeconds(3 / ItemObject::Bullet::kFlightTimeScale);  // the flight runs in slow motion
    EXPECT_TRUE(AlienOf(0).IsDown());
    EXPECT_EQ(Level().ufocount, 0);
    EXPECT_TRUE(Level().isPause) << "the countdown stops on contact";
    // The earlier pointer is still used here: a bullet that has landed is switched off but its
    // object remains.
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(Level().isopen) << "the final shot never closes the scope";
    EXPECT_TRUE(log->Contains("游戏胜利"));
}

// A walker that was in the crosshair when the final shot left holds still until the bullet
// lands; at its pace it would be metres away by then. A bullet that misses lets it walk on.
TEST_F(ScopeTest, AWalkerTakenByTheFinalShotHoldsStillUntilTheBulletLands) {
    StartLevel({kLevelName, 1, {122.34f}});
    auto& walk = Target(0).AddComponent<AlienWalk>();
    const Vector3 start = Target(0).transform().position();
    // Twelve units at a speed of 3 would take four seconds, so an unheld walker would have clearly
    // left the line of fire.
    walk.waypoints = {start, start + Vector3{12, 0, 0}};
    walk.speed = 3;
    walk.turnRate = 10000;  // no turning on the spot first
    // One step before the scope opens, so that the walker is already on its way.
    engine.Step();
    OpenScope();
    // Aimed only after the scope is open, because the target moves while it opens, and fired with
    // no step in between.
    AimAtTarget(0);
    Level().LaunchBullet();
    ASSERT_NE(FlyingBullet(), nullptr);
    EXPECT_TRUE(walk.IsHeld());
    // Distance over speed is the flight time, dividing by the time scale stretches it to slow
    // motion, and half a second is spare.
    engine.RunSeconds(kTargetDistance / ItemObject::Bullet::kSpeed / ItemObject::Bullet::kFlightTimeScale + 0.5f);
    EXPECT_TRUE(AlienOf(0).IsDown()) << "the walker walked out of the bullet's way";
}

TEST_F(ScopeTest, AFinalShotBulletThatTouchesNoTargetEndsAndGivesTheScopeBack) {
    StartLevel({kLevelName, 1, {122.34f}});
    OpenScope();
    AimAtTarget(0);
    // Kept from before the shot because the flight changes this collider, and the same one must be
    // back at radius 0.5 and height 2 afterwards.
    auto* capsule = Target(0).GetComponent<engine::CapsuleCollider>();
    Level().LaunchBullet();
    ASSERT_NE(FlyingBullet(), nullptr);
    EXPECT_GT(capsule->radius(), 0.5f) << "the target is enlarged for the flight";
    // The target steps away before the bullet arrives.
    Target(0).transform().SetPosition(FromEye(60, 0, kTargetDistance));

    // A bullet that hits nothing flies on past the target's distance by the miss margin, so the
    // wait covers both, stretched by the slow motion.
    engine.RunSeconds((kTargetDistance + ItemObject::Bullet::kMissMargin) / ItemObject::Bullet::kSpeed /
                          ItemObject::Bullet::kFlightTimeScale +
                      0.5f);
    EXPECT_EQ(FlyingBullet(), nullptr) << "the bullet does not fly on forever";
    EXPECT_TRUE(ScopeShown());
    EXPECT_EQ(capsule->radius(), 0.5f);
    EXPECT_EQ(capsule->height(), 2.0f);
    EXPECT_EQ(Level().ufocount, 1);
    // Unlike a landed final shot, a missed one leaves the countdown running, and the target still
    // counts.
    EXPECT_FALSE(Level().isPause);

    // And the player can shoot again, once the view has glided back into the eye.
    engine.RunSeconds(ItemObject::BulletCamera::kGlideBack);
    AimAtTarget(0);
    Press(*Level().launch);
    // The button fires after a short press animation, so the shot is counted a moment after the
    // press.
    engine.RunSeconds(0.3f);
    EXPECT_EQ(Level().numcount, 2);
}

// A tap closes the scope; anything that looks like aiming does not: a press held longer than a
// tap, or one that moved further than the slop, however quick.
TEST_F(ScopeTest, OnlyAStillShortTapOnTheBackAreaClosesTheScope) {
    StartLevel();
    const Vector2 lens{540, 1250};
    const struct {
        const char* what;
        float hold;     // seconds from press to release
        Vector2 moved;  // canvas units between press and release
        bool closes;
    } cases[] = {
        {"instant tap", 0, {}, true},
        {"still press of 0.2 s", 0.2f, {}, true},
        {"tap that wobbled within the slop", 0.1f, {6, 5}, true},
        {"quick flick of 40 units", 0.1f, {40, 0}, false},
        {"flick released where it started", 0.15f, {}, false},  // went out and back
        {"still press of 0.5 s", 0.5f, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenScope();
        ASSERT_TRUE(Level().isopen);
        // Puts the pointer on the spot first, so that the way from the last case's release does
        // not count as movement of this press.
        engine::Input::InjectMouseMove(lens);
        engine::Input::InjectMouseButton(0, true, lens);
        engine.Step();
        // Rounded to whole frames: 0.1 seconds are 6, 0.5 are 30. A hold of 0 gives none, so the
        // release follows one step after the press.
        const int frames = static_cast<int>(c.hold * 60 + 0.5f);
        // The path is chosen by the words of the label. Reworded, this case would become a still
        // press of 0.15 seconds, which closes the scope.
        const bool outAndBack = std::string(c.what).find("where it started") != std::string::npos;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            // Out and back is a triangle: the factor rises from 0 to near 1 halfway and is 0 again
            // at t = 1. Over 9 frames the pointer gets about 53 units away, yet it is released
            // where it was pressed, so only the path gives it away.
            const Vector2 away = outAndBack ? Vector2{60, 0} * (1 - std::fabs(2 * t - 1)) : c.moved * t;
            engine::Input::InjectMouseMove(lens + away);
            engine.Step();
        }
        engine::Input::InjectMouseButton(0, false, lens + c.moved);
        engine.Step();
        EXPECT_EQ(Level().isopen, !c.closes);
        if (Level().isopen) Level().BackCamera();
        engine.RunSeconds(0.5f);
    }
}

TEST_F(ScopeTest, WheelAndPinchZoomBetweenTheOpeningZoomAndThreeTimesItAndResetOnClose) {
    StartLevel();
    OpenScope();
    const float opening = ScopeZoom::FieldOfViewFor(1);
    const float deepest = ScopeZoom::FieldOfViewFor(ScopeZoom::kMaxMagnification);
    EXPECT_NEAR(opening, 20, 1e-4f);
    // Magnification goes by the tangent of half the angle, not by the angle. Half of tan 10° is
    // about 0.088, so the deepest view must be narrower than about 10.1 degrees.
    EXPECT_LT(std::tan(deepest * 0.5f * engine::kDeg2Rad), std::tan(10 * engine::kDeg2Rad) / 2) << "at least 2x";

    // The wheel: out of the opening zoom is no further out; in, smoothly, up to the limit.
    engine::Input::InjectMouseWheel(-3);
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Fov(), 20);
    engine::Input::InjectMouseWheel(1);
    engine.Step();
    // After one frame the view must still be wider than the notch's final value, which shows that
    // it is on the way there.
    EXPECT_GT(Fov(), ScopeZoom::FieldOfViewFor(ScopeZoom::kWheelStep)) << "eases, does not jump";
    engine.RunSeconds(1);
    EXPECT_NEAR(Fov(), ScopeZoom::FieldOfViewFor(ScopeZoom::kWheelStep), 0.01f);
    engine::Input::InjectMouseWheel(20);
    engine.RunSeconds(1);
    EXPECT_NEAR(Fov(), deepest, 0.01f);

    // A pinch: fingers moving apart zoom in, together zoom out, within the same limits.
    auto pinch = [&](float fromSpan, float toSpan) {
        const Vector2 centre{540, 1100};
        engine::Input::InjectTouch(1, engine::TouchPhase::Began, centre - Vector2{fromSpan / 2, 0});
        engine::Input::InjectTouch(2, engine::TouchPhase::Began, centre + Vector2{fromSpan / 2, 0});
        engine.Step();
        for (int i = 1; i <= 6; ++i) {
            const float span = fromSpan + (toSpan - fromSpan) * static_cast<float>(i) / 6;
            engine::Input::InjectTouch(1, engine::TouchPhase::Moved, centre - Vector2{span / 2, 0});
            engine::Input::InjectTouch(2, engine::TouchPhase::Moved, centre + Vector2{span / 2, 0});
            engine.Step();
        }
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, centre - Vector2{toSpan / 2, 0});
        engine::Input::InjectTouch(2, engine::TouchPhase::Ended, centre + Vector2{toSpan / 2, 0});
        engine.RunSeconds(1);
    };
    const float yawBefore = Drag().rotationY;
    pinch(600, 300);
    // Half the span halves the magnification, starting from the deepest zoom the wheel left
    // behind.
    EXPECT_NEAR(Fov(), ScopeZoom::FieldOfViewFor(ScopeZoom::kMaxMagnification / 2), 0.05f);
    // Five times the span from half the maximum would be 2.5 times the maximum, so this one must
    // stop at the limit.
    pinch(200, 1000);
    EXPECT_NEAR(Fov(), deepest, 0.01f);
    pinch(900, 100);
    EXPECT_FLOAT_EQ(Fov(), 20);
    // Compared exactly: three pinches may not leave even a trace of turning.
    EXPECT_EQ(Drag().rotationY, yawBefore) << "two fingers zoom, they do not turn the view";

    // Closing and opening again starts from the opening zoom.
    engine::Input::InjectMouseWheel(5);
    engine.RunSeconds(0.5f);
    Level().BackCamera();
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Fov(), 60);
    OpenScope();
    // Gives a leftover of the earlier wheel zoom time to show itself; the view must still be at
    // 20.
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Fov(), 20);
}

TEST_F(ScopeTest, EveryShotCountsHidesTheSecondPointerAndKicksTheRifleAndLens) {
    StartLevel();
    // Switched on by hand, so that the shot has something to hide.
    Level().poiners->SetActive(true);
    AimAtSky();
    Level().LaunchBullet();
    EXPECT_EQ(Level().numcount, 1);
    EXPECT_TRUE(Level().iscloseSing);
    EXPECT_FALSE(Level().poiners->activeSelf());
    EXPECT_TRUE(log->Contains("numcount1"));
    // The counters and the pointer are checked right after the call, the two animations only after
    // a step.
    engine.Step();
    EXPECT_TRUE(Level().Weapon_pos->IsPlaying("Weapon"));
    EXPECT_TRUE(Level().RawImage->IsPlaying("Lens"));
}

TEST_F(ScopeTest, TheLevelsButtonsShareOneGuardOfFourTenthsOfASecondAndIgnoreTheMenusGuard) {
    StartLevel();
    Assets::Scripts::UIControllers::Instance().issuee1 = false;  // a menu's press lock
    // The counts are added by callbacks that may run after the press returns, so `runs` is read
    // only after a wait.
    int runs = 0;
    auto press = [&] { Level().GameButtonUI(Level().launch.Get(), [&] { ++runs; }); };
    press();
    engine.RunSeconds(0.3f);
    press();  // dropped: the first press is still settling
    // A different button with its own weight of 100: if it got through, the total would show that
    // this button and not the first had run.
    Level().GameButtonUI(Level().sightBu->GetComponent<engine::ui::Button>(), [&] { runs += 100; });
    engine.RunSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    // Half a second after the first press and 0.2 after the dropped ones. It goes through, so a
    // dropped press does not start the guard again.
    press();
    engine.RunSeconds(0.5f);
    EXPECT_EQ(runs, 2);
}

TEST_F(ScopeTest, TheSightAndFireButtonsWorkThroughTheOverlay) {
    StartLevel();
    // The whole path through the overlay, with no direct call to open or fire: 0.6 seconds cover
    // the button's press and the opening.
    Press(*Level().sightBu->GetComponent<engine::ui::Button>());
    engine.RunSeconds(0.6f);
    EXPECT_TRUE(Level().isopen);
    EXPECT_TRUE(ScopeShown());
    AimAtTarget(2);
    Press(*Level().launch);
    engine.RunSeconds(0.25f);  // the shot lands as the button swells fully
    EXPECT_TRUE(AlienOf(2).IsDown());
    // 0.45 seconds after the press in all: the shot has landed, and with two targets left it has
    // also closed the scope.
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(Level().isopen);
}

}  // namespace
}  // namespace leveltest
