// The scope's sway, the held breath and the equipped rifle's figures in the level.
#include "tests/game/levelplay/LevelFixture.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "Scripts/Aim/EquippedRifle.h"
#include "Scripts/Aim/HoldBreath.h"
#include "Scripts/Aim/ScopeSway.h"
#include "Scripts/Aim/ScopeZoom.h"
#include "Scripts/Aim/SwayPath.h"

// Test names show a rifle's figures rather than its bytes.
inline void PrintTo(const RifleFigures& f, std::ostream* os) {
    *os << "Zoom " << f.Zoom << ", Steadiness " << f.Steadiness << ", Handling " << f.Handling;
}

namespace leveltest {
namespace {

// Walks 1200 samples, 20 seconds at 60 frames a second, along two paths of seed 7 and one of seed
// 8.
TEST(SwayPathTest, OneSeedGivesOneSmoothBoundedPathAndAnotherSeedAnother) {
    const SwayPath a(7), again(7), other(8);
    bool differs = false;
    engine::Vector2 before = a.At(0);
    for (int frame = 1; frame <= 60 * 20; ++frame) {
        const float t = frame / 60.0f;
        const engine::Vector2 at = a.At(t);
        // Compared exactly, with no tolerance: a point must follow from the seed and the time
        // alone. `a` has already answered for time 0 and `again` has not, so a path that advanced
        // on each call would fail here.
        ASSERT_EQ(at.x, again.At(t).x);
        ASSERT_EQ(at.y, again.At(t).y);
        ASSERT_LE(std::fabs(at.x), 1.0f);
        ASSERT_LE(std::fabs(at.y), 1.0f);
        // Slow: at most a few hundredths of the swing in a frame, so the eye can follow it.
        ASSERT_LT((at - before).Length(), 0.05f) << t;
        // Carried over so that the smoothness check compares neighbouring frames, the first of
        // them with the point at time 0.
        before = at;
        // Two paths may cross, so one frame with the x values more than 0.1 apart is enough.
        differs = differs || std::fabs(at.x - other.At(t).x) > 0.1f;
    }
    EXPECT_TRUE(differs);
}

// Sway is measured from the camera's actual rotation, so these tests see what the player sees and
// not only the component's own numbers. The helpers dereference components on the eye, and each
// test calls them after StartLevel.
class ScopeSwayTest : public LevelFixture {
protected:
    engine::Quaternion View() { return Eye().transform().rotation(); }
    HoldBreath& Breath() { return *Eye().GetComponent<HoldBreath>(); }
    ScopeSway& Sway() { return *Eye().GetComponent<ScopeSway>(); }
    engine::ui::Button& BreathButton() { return *Breath().breath.Get(); }

    // The widest the view strays from `from` over the time, degrees.
    float WidestOver(float seconds, engine::Quaternion from) {
        float widest = 0;
        // Runs the level itself, one step per sixtieth of a second: 3 seconds are 180 steps. The
        // time spent here therefore counts towards the breath's timing in the caller.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine.Step();
            widest = std::max(widest, engine::Quaternion::Angle(View(), from));
        }
        return widest;
    }
};

TEST_F(ScopeSwayTest, OnlyTheOpenScopeSwaysAndItsSwayBuildsUpAfterOpening) {
    StartLevel();
    // Taken before the scope opens, this is the reference for the whole test: the rest before
    // opening, the swing while open and the return after closing.
    const engine::Quaternion still = View();
    EXPECT_EQ(WidestOver(3, still), 0) << "the naked eye never sways";

    OpenScope();
    const float amplitude = Sway().amplitude;
    // The level started with default settings must give the sway of a default RifleFigures.
    EXPECT_FLOAT_EQ(amplitude, EquippedRifle::SwayDegrees(RifleFigures{}.Steadiness));
    EXPECT_LT(engine::Quaternion::Angle(View(), still), amplitude * 0.05f) << "steady as the scope comes up";
    const float widest = WidestOver(6, still);
    EXPECT_GT(widest, amplitude * 0.3f) << "it wanders";
    // The upper bound leaves room for a diagonal: a path with both axes at their limit of 1 is
    // about 1.41 from the centre.
    EXPECT_LT(widest, amplitude * 1.5f) << "within the rifle's sway";

    // Closed, the view is back where it was turned, at once.
    Level().BackCamera();
    engine.RunSeconds(0.5f);
    EXPECT_LT(engine::Quaternion::Angle(View(), still), 1e-3f);
}

TEST_F(ScopeSwayTest, AHeldBreathStillsTheSwayForFourSecondsThenTheBreathComesBack) {
    StartLevel();
    OpenScope();
    // The sway starts from almost nothing when the scope opens. Without this wait, a still view
    // could be mistaken for the effect of the held breath.
    engine.RunSeconds(2);
    Press(BreathButton());
    EXPECT_EQ(Breath().state(), HoldBreath::State::Holding);
    engine.RunSeconds(0.6f);
    // The breath gets 0.6 seconds to calm the sway first. The reference is wherever the view came
    // to rest, which need not be the centre.
    const engine::Quaternion held = View();
    EXPECT_LT(WidestOver(3, held), 0.005f) << "steady while held";

    // 0.6 + 3 + 0.6 makes 4.2 seconds since the press, just past the four seconds a breath lasts.
    engine.RunSeconds(0.6f);  // four seconds in all
    EXPECT_EQ(Breath().state(), HoldBreath::State::Recovering);
    Press(BreathButton());
    EXPECT_EQ(Breath().state(), HoldBreath::State::Recovering) << "no second breath before the first is back";
    // View() is passed by value and read before the first step, so the swing is measured from
    // where recovery finds the view.
    EXPECT_GT(WidestOver(2, View()), Sway().amplitude * 0.1f) << "the sway returns";
    engine.RunSeconds(0.6f);
    EXPECT_EQ(Breath().state(), HoldBreath::State::Ready);
    EXPECT_FLOAT_EQ(Breath().breathLeft(), 1);
}

TEST_F(ScopeSwayTest, TheSpaceKeyAndTheRightMouseButtonHoldTheBreathOnlyInTheScope) {
    struct Case {
        const char* what;
        void (*press)();
    };
    const Case cases[] = {
        {"space", [] { engine::Input::InjectKeyDown(engine::KeyCode::Space); }},
        {"right mouse button",
         [] {
             // Press and release arrive together, so the breath must stay held after a click and
             // not depend on the button being kept down.
             engine::Input::InjectMouseButton(1, true, {300, 900});
             engine::Input::InjectMouseButton(1, false, {300, 900});
         }},
    };
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same input is tried with the scope closed and then open, so the scope is the only
        // difference between the two results.
        c.press();
        engine.RunFrames(3);
        EXPECT_EQ(Breath().state(), HoldBreath::State::Ready) << "the naked eye holds no breath";
        OpenScope();
        c.press();
        engine.RunFrames(3);
        EXPECT_EQ(Breath().state(), HoldBreath::State::Holding);
        Level().BackCamera();
        engine.Step();
        EXPECT_EQ(Breath().state(), HoldBreath::State::Recovering) << "closing the scope lets the breath go";
        // Both cases share one level. The next one begins by expecting Ready, so the breath must
        // have fully returned by then.
        engine.RunSeconds(HoldBreath::kRecoverSeconds);
    }
}

class RifleFiguresInTheScopeTest : public ScopeSwayTest,
                                   public ::testing::WithParamInterface<RifleFigures> {};

TEST_P(RifleFiguresInTheScopeTest, TheEquippedRiflesFiguresSetTheDeepestZoomTheSwayAndHowTheViewFollows) {
    const RifleFigures rifle = GetParam();
    FixtureLevel level;
    // Rifle 01 is listed without figures and 02 carries the case's own, so a level that used the
    // wrong rifle would miss the expected values.
    level.weapons = R"({"01": {"ID": "01", "Money": "0"}, "02": {"ID": "02", "Money": "5", "Zoom": )" +
                    std::to_string(rifle.Zoom) + ", \"Steadiness\": " + std::to_string(rifle.Steadiness) +
                    ", \"Handling\": " + std::to_string(rifle.Handling) + "}}";
    // Equipped before StartLevel, because the sway is checked right after the start.
    Manager::GameManager::Instance().SetWeaton("02");
    StartLevel(level);
    EXPECT_FLOAT_EQ(Sway().amplitude, EquippedRifle::SwayDegrees(rifle.Steadiness));

    // A drag's turn: the heavy rifle eases into it, the light one is there almost at once.
    CameraTouchMovement1& drag = *CameraTouchMovement1::Instance.Get();
    const float yaw = drag.rotationY;
    engine::Input::InjectMouseButton(0, true, {400, 900});
    engine.Step();
    engine::Input::InjectMouseMove({500, 900});
    engine.Step();
    // The turn after a single frame of movement. If the whole turn were 5 degrees, the heavy rifle
    // must have covered less than 1 by now and the light one more than 3.
    const float firstFrame = drag.rotationY - yaw;
    engine::Input::InjectMouseButton(0, false, {500, 900});
    engine.RunSeconds(1);
    // Read a second after the release, when the easing has run out, so this is the full turn the
    // drag asked for.
    const float whole = drag.rotationY - yaw;
    EXPECT_GT(whole, 1) << "100 pixels turn the naked eye by a few degrees";
    if (rifle.Handling == 0)
        EXPECT_LT(firstFrame, whole * 0.2f);
    else
        EXPECT_GT(firstFrame, whole * 0.6f);

    OpenScope();
    // Far more wheel than the zoom range needs, so the view must stop at the rifle's own limit.
    engine::Input::InjectMouseWheel(40);
    engine.RunSeconds(1);
    EXPECT_NEAR(Level().mainComera->fieldOfView, ScopeZoom::FieldOfViewFor(rifle.Zoom), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(HeavyAndLight, RifleFiguresInTheScopeTest,
                         ::testing::Values(RifleFigures{2, 0, 0}, RifleFigures{6, 100, 100}),
                         [](const ::testing::TestParamInfo<RifleFigures>& info) {
                             // The name depends on Handling alone. A further case with a Handling
                             // above zero would also be called LightRifle, and gtest needs unique
                             // names within a suite.
                             return info.param.Handling == 0 ? std::string("HeavyRifle") : std::string("LightRifle");
                         });

}  // namespace
}  // namespace leveltest
