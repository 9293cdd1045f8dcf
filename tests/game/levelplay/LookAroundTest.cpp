// Turning the view by dragging, its limits, and the guide hints of the first level.
#include "tests/game/levelplay/LevelFixture.h"

#include "engine/core/Time.h"

namespace leveltest {
namespace {

constexpr const char* kGuided = "关卡1";

class LookAroundTest : public LevelFixture {
protected:
    CameraTouchMovement1& Drag() { return *CameraTouchMovement1::Instance.Get(); }
    float Yaw() { return Eye().transform().eulerAngles().y; }

    // A mouse drag by `pixels` over `frames` frames, released at the end.
    void MouseDrag(Vector2 from, Vector2 pixels, int frames = 10) {
        engine::Input::InjectMouseMove(from);
        engine::Input::InjectMouseButton(0, true, from);
        engine.Step();
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectMouseMove(from + pixels * (static_cast<float>(i) / frames));
            engine.Step();
        }
        engine::Input::InjectMouseButton(0, false, from + pixels);
        engine.Step();
    }
};

const Vector2 kOpenSky{540, 1100};  // nothing of the overlay there

TEST_F(LookAroundTest, DraggingTurnsTheViewAndStopsAtTheYawLimit) {
    StartLevel();
    MouseDrag(kOpenSky, {300, 0});
    EXPECT_NEAR(Drag().rotationY, 122.34f + 300 * engine::Input::kMouseAxisScale * Drag().sensitivity, 0.01f);
    EXPECT_NEAR(Yaw(), Drag().rotationY, 0.01f);

    MouseDrag(kOpenSky, {3000, 0}, 20);
    EXPECT_EQ(Drag().rotationY, CameraTouchMovement1::kMaxRotationY);
    EXPECT_NEAR(Yaw(), 200, 0.01f);
    // The stored angle was limited, so turning back moves the view at once.
    MouseDrag(kOpenSky, {-50, 0}, 5);
    EXPECT_NEAR(Yaw(), 190, 0.01f);

    MouseDrag(kOpenSky, {0, 2000}, 20);
    EXPECT_EQ(Drag().rotationX, CameraTouchMovement1::kMaxRotationX);
    EXPECT_NEAR(engine::Mathf::SignedAngle(Eye().transform().eulerAngles().x), -40, 0.01f) << "moving up raises the view";
}

TEST_F(LookAroundTest, AFingerTurnsTheViewByPixelsTimesFrameTime) {
    StartLevel();
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, kOpenSky);
    engine.Step();
    EXPECT_TRUE(Drag().isDragging);
    EXPECT_FLOAT_EQ(Drag().antime, engine::Time::time());
    engine::Input::InjectTouch(1, engine::TouchPhase::Moved, kOpenSky + Vector2{60, 0});
    engine.Step();
    EXPECT_NEAR(Drag().rotationY, 122.34f + 60 * 2 / 60.0f, 0.001f);
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, kOpenSky + Vector2{60, 0});
    engine.Step();
    EXPECT_FALSE(Drag().isDragging);
}

TEST_F(LookAroundTest, DragsAreIgnoredWhileTheSettingsPanelHoldsTheView) {
    StartLevel();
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
        StartLevel({c.level, 3});
        EXPECT_EQ(Level().poiner->activeSelf(), std::string(c.level) == kGuided) << "the first pointer is the guided level's";
        if (c.shotFirst) {
            AimAtSky();
            Level().LaunchBullet();
            engine.RunSeconds(0.5f);
        }
        MouseDrag(kOpenSky, {5, 0}, 1);  // still inside the starting window
        EXPECT_TRUE(Level().lifeorright->activeSelf());
        MouseDrag(kOpenSky, {40, 0}, 4);
        EXPECT_FALSE(Level().lifeorright->activeSelf());
        EXPECT_EQ(Level().poiners->activeSelf(), c.pointerShown);
    }
}

TEST_F(LookAroundTest, OpeningTheScopeClearsTheGuidesExceptInTheFirstLevel) {
    for (const char* level : {kGuided, kLevelName}) {
        SCOPED_TRACE(level);
        StartLevel({level, 3});
        Level().poiners->SetActive(true);
        OpenScope();
        EXPECT_FALSE(Level().poiner->activeSelf());
        const bool guided = std::string(level) == kGuided;
        EXPECT_EQ(Level().lifeorright->activeSelf(), guided);
        EXPECT_EQ(Level().poiners->activeSelf(), guided);
    }
}

}  // namespace
}  // namespace leveltest
