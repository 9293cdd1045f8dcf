// Turning the view by dragging, its limits, and the guide hints of the first level.
#include "tests/game/levelplay/LevelFixture.h"

#include <limits>

#include "Content/Level/Places.h"
#include "Scripts/Aim/AimSettings.h"
#include "Scripts/Aim/ScopeZoom.h"
#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace leveltest {
namespace {

// Turns the view with injected mouse and touch input and checks the angles, their limits, the
// aiming settings and the guide hints. A drag changes the stored angles rotationX and rotationY,
// and the eye eases towards them, so MouseDrag waits before a test looks at the view. Expected
// turns are computed with AimSettings::DegreesPerPixelAt from the field of view, the screen height
// and the sensitivity. The guide tests go by the level's name: the fixture aliens under this name
// already count as the guided first level.
constexpr const char* kGuided = "关卡1";

class LookAroundTest : public LevelFixture {
protected:
    CameraTouchMovement1& Drag() { return *CameraTouchMovement1::Instance.Get(); }
    // The eye's actual yaw, which trails the stored Drag().rotationY until the turn has eased in.
    float Yaw() { return Eye().transform().eulerAngles().y; }

    // A mouse drag by `pixels` over `frames` frames, released at the end; then the time the
    // rifle's handling takes to ease the whole turn in.
    void MouseDrag(Vector2 from, Vector2 pixels, int frames = 10) {
        engine::Input::InjectMouseMove(from);
        engine::Input::InjectMouseButton(0, true, from);
        engine.Step();
        for (int i = 1; i <= frames; ++i) {
            // Positions are absolute, not steps: 300 pixels over 10 frames puts the pointer at 30,
            // 60 and so on up to exactly 300, so the release at that point adds no movement.
            engine::Input::InjectMouseMove(from + pixels * (static_cast<float>(i) / frames));
            engine.Step();
        }
        engine::Input::InjectMouseButton(0, false, from + pixels);
        engine.Step();
        engine.RunSeconds(kFollowTime);
    }
    static constexpr float kFollowTime = 0.5f;
};

const Vector2 kOpenSky{540, 1100};  // nothing of the overlay there
constexpr float kScreenHeight = 1920;  // the headless screen is the reference canvas

TEST_F(LookAroundTest, DraggingTurnsTheViewAndStopsAtTheYawLimit) {
    StartLevel();
    MouseDrag(kOpenSky, {300, 0});
    // The starting yaw plus the whole drag, at the naked eye's 60 degree field of view and a
    // sensitivity of 1.
    EXPECT_NEAR(Drag().rotationY, 122.34f + 300 * AimSettings::DegreesPerPixelAt(60, kScreenHeight, 1), 0.01f);
    EXPECT_NEAR(Yaw(), Drag().rotationY, 0.01f);

    // Drags far more than the distance to the limit, so the last ones push against it.
    for (int i = 0; i < 3; ++i) MouseDrag(kOpenSky, {3000, 0}, 20);
    EXPECT_EQ(Drag().rotationY, CameraTouchMovement1::kMaxRotationY);
    EXPECT_NEAR(Yaw(), 200, 0.01f);
    // The stored angle was limited, so turning back moves the view at once.
    MouseDrag(kOpenSky, {-100, 0}, 5);
    EXPECT_NEAR(Yaw(), 200 - 100 * AimSettings::DegreesPerPixelAt(60, kScreenHeight, 1), 0.01f);

    for (int i = 0; i < 3; ++i) MouseDrag(kOpenSky, {0, 2000}, 20);
    EXPECT_EQ(Drag().rotationX, CameraTouchMovement1::kMaxRotationX);
    // The view's pitch has the opposite sign to rotationX, and SignedAngle brings an angle such as
    // 320 into the form -40.
    EXPECT_NEAR(engine::Mathf::SignedAngle(Eye().transform().eulerAngles().x), -40, 0.01f) << "moving up raises the view";
}

TEST_F(LookAroundTest, AFingerTurnsTheViewAsFarAsTheMouseWhateverTheFrameTime) {
    StartLevel();
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, kOpenSky);
    engine.Step();
    EXPECT_TRUE(Drag().isDragging);
    // The start of a drag records the engine's current time.
    EXPECT_FLOAT_EQ(Drag().antime, engine::Time::time());
    // The whole 60 pixels arrive in a single frame, unlike the mouse drags spread over several,
    // yet the turn follows the same formula.
    engine::Input::InjectTouch(1, engine::TouchPhase::Moved, kOpenSky + Vector2{60, 0});
    engine.Step();
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, kOpenSky + Vector2{60, 0});
    engine.Step();
    EXPECT_FALSE(Drag().isDragging);
    engine.RunSeconds(kFollowTime);
    EXPECT_NEAR(Drag().rotationY, 122.34f + 60 * AimSettings::DegreesPerPixelAt(60, kScreenHeight, 1), 0.001f);
}

// The scene under the crosshair moves as far as the pointer did, with the naked eye and at every
// zoom of the scope: a fixed turn per pixel would make the scope nine times as twitchy.
TEST_F(LookAroundTest, ADragMovesTheSceneUnderTheCrosshairAsFarAsThePointerAtEveryZoom) {
    StartLevel();
    const struct {
        const char* what;
        float fieldOfView;
        float factor;  // the look or scope setting in force
    } cases[] = {
        {"naked eye", 60, 1},
        {"scope as it opens", 20, 1},
        {"scope zoomed in all the way", ScopeZoom::FieldOfViewFor(ScopeZoom::kMaxMagnification), 1},
        {"scope at twice the default setting", 20, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The factor goes into the setting that should be in force at this field of view, and the
        // other keeps its default, so reading the wrong one would show in the case with factor 2.
        AimSettings aim;
        (c.fieldOfView < 40 ? aim.scope : aim.look) = c.factor;
        Drag().aim = aim;
        Level().mainComera->fieldOfView = c.fieldOfView;
        Drag().rotationX = 0;
        Drag().rotationY = 122.34f;
        // Puts the view at the reset angles at once, so the marker below is measured from a
        // settled view.
        Drag().ApplyRotation();
        // A point straight ahead lies under the crosshair, so its shift on the screen is the shift
        // of the scene there.
        const Vector3 marker = Eye().transform().position() + Eye().transform().forward() * 50;
        const Vector3 before = Level().mainComera->WorldToScreenPoint(marker);
        // The pointer goes 80 left and 40 up, so the view turns left and up and the marker moves
        // 80 right and 40 down. With a factor of 2 that becomes 160 and 80. A tenth is allowed
        // either way.
        MouseDrag(kOpenSky, {-80, 40}, 4);
        const Vector3 after = Level().mainComera->WorldToScreenPoint(marker);
        // Dragging right and up turns the view right and up: the scene slides left and down.
        EXPECT_NEAR(after.x - before.x, 80 * c.factor, 8 * c.factor);
        EXPECT_NEAR(after.y - before.y, -40 * c.factor, 4 * c.factor);
    }
}

TEST_F(LookAroundTest, InvertedVerticalTurnsTheViewDownForAnUpwardDrag) {
    StartLevel();
    Drag().aim.invertY = true;
    MouseDrag(kOpenSky, {0, 100}, 4);
    // Without the inversion an upward drag raises rotationX, so here the same amount comes out
    // negative.
    EXPECT_NEAR(Drag().rotationX, -100 * AimSettings::DegreesPerPixelAt(60, kScreenHeight, 1), 0.01f);
}

TEST_F(LookAroundTest, StoredAimingSettingsAreReadAtStartAndBadOnesFallBackWithALogLine) {
    using StoreKeys::InvertY;
    using StoreKeys::LookSensitivity;
    using StoreKeys::ScopeSensitivity;
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*store)();
        AimSettings expected;
        const char* logged;  // "" for none
    } cases[] = {
        {"nothing stored", [] {}, {1, 1, false}, "CONTROLS: LookSensitivity not stored"},
        {"stored values",
         [] {
             engine::PlayerPrefs::SetFloat(LookSensitivity.name, 1.5f);
             engine::PlayerPrefs::SetFloat(ScopeSensitivity.name, 0.5f);
             engine::PlayerPrefs::SetInt(InvertY.name, 1);
         },
         {1.5f, 0.5f, true}, ""},
        {"out of range",
         [] {
             engine::PlayerPrefs::SetFloat(LookSensitivity.name, 40);
             engine::PlayerPrefs::SetFloat(ScopeSensitivity.name, -1);
             engine::PlayerPrefs::SetInt(InvertY.name, 7);
         },
         {1, 1, false}, "CONTROLS: stored LookSensitivity 40 is outside"},
        {"not a number or of another type",
         [] {
             // NaN compares false with every number, so a test for being below the minimum or
             // above the maximum would not catch it.
             engine::PlayerPrefs::SetFloat(LookSensitivity.name, std::numeric_limits<float>::quiet_NaN());
             engine::PlayerPrefs::SetString(ScopeSensitivity.name, "fast");
             engine::PlayerPrefs::SetString(InvertY.name, "yes");
         },
         {1, 1, false}, "CONTROLS: stored ScopeSensitivity is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored. The values must be in place before StartLevel,
        // since the settings are read at the level's start.
        engine::PlayerPrefs::DeleteAll();
        c.store();
        // Emptied just before the start, so the lines found below come from this case alone.
        log->Clear();
        StartLevel();
        EXPECT_EQ(Drag().aim.look, c.expected.look);
        EXPECT_EQ(Drag().aim.scope, c.expected.scope);
        EXPECT_EQ(Drag().aim.invertY, c.expected.invertY);
        if (*c.logged) EXPECT_TRUE(log->Contains(c.logged)) << c.logged;
        else EXPECT_FALSE(log->Contains("CONTROLS:"));
    }
}

TEST_F(LookAroundTest, DragsAreIgnoredWhileTheSettingsPanelHoldsTheView) {
    StartLevel();
    // False is the value that blocks dragging; true lets it through again at the end.
    Manager::GameManager::Instance().SetDesable(false);
    MouseDrag(kOpenSky, {300, 300});
    EXPECT_EQ(Drag().rotationY, 122.34f);
    EXPECT_EQ(Drag().rotationX, 0);
    EXPECT_FALSE(Drag().isDragging);
    Manager::GameManager::Instance().SetDesable(true);
}

TEST_F(LookAroundTest, APressOnTheRadarButtonStartsNoDrag) {
    StartLevel();
    engine.RunSeconds(1);
    const Vector2 radar = engine::ui::RectTransform::Of(RadarAD::Instance->gameObject()).ScreenRect().center();
    engine::Input::InjectMouseMove(radar);
    engine::Input::InjectMouseButton(0, true, radar);
    engine.Step();
    EXPECT_FALSE(Drag().isDragging);
    // Stays at zero because no drag began, while a press on open sky records its time here.
    EXPECT_EQ(Drag().antime, 0);
    engine::Input::InjectMouseButton(0, false, radar);
    engine.Step();
}

TEST_F(LookAroundTest, LookingAwayFromTheStartHidesTheSideHintAndInTheFirstLevelShowsThePointer) {
    const struct {
        const char* level;
        bool shotFirst;
        bool pointerShown;
    } cases[] = {{kGuided, false, true}, {kGuided, true, false}, {kLevelName, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (c.shotFirst ? " after a shot" : ""));
        // The level is not marked as shipped, so even under the first level's name it holds the
        // fixture's aliens.
        StartLevel({c.level, 3});
        EXPECT_EQ(Level().poiner->activeSelf(), std::string(c.level) == kGuided) << "the first pointer is the guided level's";
        if (c.shotFirst) {
            // A shot into open sky hits no target, so the case depends on having fired and not on
            // a hit.
            AimAtSky();
            Level().LaunchBullet();
            engine.RunSeconds(0.5f);
        }
        MouseDrag(kOpenSky, {5, 0}, 1);  // still inside the starting window
        EXPECT_TRUE(Level().lifeorright->activeSelf());
        // The view starts at 122.34, so the window ends less than two degrees away: 5 pixels stay
        // inside it and 120 more leave it.
        MouseDrag(kOpenSky, {120, 0}, 4);  // past yaw 124
        EXPECT_FALSE(Level().lifeorright->activeSelf());
        // The second pointer appears only when the guided level's player looks away before having
        // fired.
        EXPECT_EQ(Level().poiners->activeSelf(), c.pointerShown);
    }
}

// A level set elsewhere stands the eye on its own perch and starts looking its own way; the side
// hint stays while the view is near that start, as it does around the old town's.
TEST_F(LookAroundTest, ALevelStartsAtItsOwnVantageAndTheSideHintFollowsItsStart) {
    // The shipped level brings its own targets, so the list of yaws stays empty.
    StartLevel({"关卡3", 5, {}, true});
    const game::level::Vantage downtown = game::level::Places::Find("downtown")->vantage;
    EXPECT_EQ(Eye().transform().position(), downtown.eye);
    EXPECT_FLOAT_EQ(Drag().rotationY, downtown.yaw);
    EXPECT_FLOAT_EQ(Drag().rotationX, downtown.elevation);
    EXPECT_LT(engine::Quaternion::Angle(Eye().transform().rotation(), downtown.StartRotation()), 0.01f);
    MouseDrag(kOpenSky, {5, 0}, 1);
    EXPECT_TRUE(Level().lifeorright->activeSelf()) << "a small turn from a start far from yaw 122 keeps the hint";
    MouseDrag(kOpenSky, {120, 0}, 4);
    EXPECT_FALSE(Level().lifeorright->activeSelf());
}

TEST_F(LookAroundTest, OpeningTheScopeClearsTheGuidesExceptInTheFirstLevel) {
    for (const char* level : {kGuided, kLevelName}) {
        SCOPED_TRACE(level);
        StartLevel({level, 3});
        // Switched on by hand, since a fresh level does not show it and its clearing could not be
        // seen otherwise.
        Level().poiners->SetActive(true);
        OpenScope();
        // The first pointer goes in both levels; the side hint and the second pointer stay in the
        // guided one.
        EXPECT_FALSE(Level().poiner->activeSelf());
        const bool guided = std::string(level) == kGuided;
        EXPECT_EQ(Level().lifeorright->activeSelf(), guided);
        EXPECT_EQ(Level().poiners->activeSelf(), guided);
    }
}

}  // namespace
}  // namespace leveltest
