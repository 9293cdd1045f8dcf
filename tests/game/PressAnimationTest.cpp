/*
 * Checks the timing of button presses and panel opening and closing by stepping the engine and
 * reading scales. A press closes a shared guard, swells the button, runs its action at the turn
 * and reopens the guard once the button has settled. The tests place second presses, destroyed
 * buttons and reopened panels at chosen moments in that sequence. The last test uses the same
 * animation with a guard that belongs to a component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FreshGame.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using Assets::Scripts::UIControllers;
using engine::Vector3;

namespace {

class PressAnimationTest : public ::testing::Test {
protected:
    engine::GameObject& MakeButton(const char* name, Vector3 scale = Vector3::one()) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetLocalScale(scale);
        return go;
    }
    // Presses `button` through the shared guard; the action records its name.
    void Press(engine::GameObject& button) {
        // The name is copied into the action, which runs about 0.2 seconds later and must not
        // depend on the button still existing.
        std::string name = button.name();
        UIControllers::Instance().ButtonUI(&button, [this, name] { ran.push_back(name); });
    }

    gametest::FreshGame fresh;
    engine::Engine engine;
    // Names of the buttons whose actions ran, in order; a refused press leaves no entry.
    std::vector<std::string> ran;
};

TEST_F(PressAnimationTest, ASecondButtonPressedDuringTheAnimationNeitherAnimatesNorActs) {
    engine::GameObject& start = MakeButton("startBut");
    engine::GameObject& shop = MakeButton("wratonBut");
    Press(start);
    engine.RunSeconds(0.1f);
    Press(shop);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"startBut"});
    // An untouched scale shows that the second press was refused outright, not animated with its
    // action dropped.
    EXPECT_EQ(shop.transform().localScale(), Vector3::one());
}

TEST_F(PressAnimationTest, TheGuardReopensWhenTheSettleEndsAtFourTenthsOfASecond) {
    const struct {
        float secondPressAfter;
        // The swell lasts to 0.2 seconds and the settle to 0.4, so 0.1 lands in the first, 0.3 in
        // the second and 0.45 after both.
        bool accepted;
    } cases[] = {{0.1f, false}, {0.3f, false}, {0.45f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "second press after " << c.secondPressAfter << " s");
        // The record is shared by all cases, so names left from the previous one would spoil the
        // count.
        ran.clear();
        engine::GameObject& button = MakeButton("set");
        Press(button);
        engine.RunSeconds(c.secondPressAfter);
        Press(button);
        // Lets the second animation finish too, so that the guard is open again when the next case
        // begins.
        engine.RunSeconds(1.0f);
        EXPECT_EQ(ran.size(), c.accepted ? 2u : 1u);
        EXPECT_TRUE(UIControllers::Instance().PressGuardOpen());
    }
}

TEST_F(PressAnimationTest, TheButtonSwellsByAFifthThenSettlesOnItsOwnScaleAndActsAtTheTurn) {
    engine::GameObject& button = MakeButton("startBut", {2, 2, 1});
    Press(button);
    float largest = 0;
    // Steps frame by frame to catch the turn itself; the time limit ends the loop with a failure
    // below if the action never runs.
    while (ran.empty() && engine.time() < 1) {
        engine.Step();
        largest = std::max(largest, button.transform().localScale().x);
    }
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_NEAR(engine.time(), 0.2, 0.02);
    // A fifth above the button's own scale: 2 * 1.2 = 2.4. A button of scale 1 would peak at 1.2.
    EXPECT_FLOAT_EQ(largest, 2.4f);
    EXPECT_FALSE(UIControllers::Instance().PressGuardOpen());  // still settling

    // Brings the total to about 0.45 seconds, just past the end of the settle at 0.4.
    engine.RunSeconds(0.25f);
    const Vector3 settled = button.transform().localScale();
    EXPECT_FLOAT_EQ(settled.x, 2);
    EXPECT_FLOAT_EQ(settled.y, 2);
    EXPECT_FLOAT_EQ(settled.z, 0);  // both steps flatten the depth
    EXPECT_TRUE(UIControllers::Instance().PressGuardOpen());
}

TEST_F(PressAnimationTest, PressesAreIgnoredWhileTheSecondConditionIsOff) {
    engine::GameObject& button = MakeButton("startBut");
    // The guard itself is still open here, so the refusal comes from this flag alone.
    UIControllers::Instance().issuee1 = false;
    Press(button);
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(button.transform().localScale(), Vector3::one());
}

TEST_F(PressAnimationTest, OpeningFromZeroOvershootsAndSettlesOnOneInThreeTenths) {
    engine::GameObject& frame = MakeButton("main", Vector3::zero());
    // Starts hidden to show that opening activates the frame as well as scaling it.
    frame.SetActive(false);
    UIControllers::Instance().OpenPanel(&frame);
    EXPECT_TRUE(frame.activeSelf());
    float largest = 0;
    // Stops short of the end at 0.3 seconds so that the overshoot is sampled while it happens.
    while (engine.time() < 0.29) {
        engine.Step();
        largest = std::max(largest, frame.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.02f);
    engine.RunSeconds(0.05f);
    // Compared exactly, so the last step has to land on one and not merely near it.
    EXPECT_EQ(frame.transform().localScale(), Vector3::one());
}

TEST_F(PressAnimationTest, ClosingShrinksToNothingAndThenHidesTheFrame) {
    engine::GameObject& frame = MakeButton("main");
    UIControllers::Instance().ClosePanel(&frame);
    // Halfway through the shrink the frame must still be active, or the animation would not be
    // seen.
    engine.RunSeconds(0.1f);
    EXPECT_TRUE(frame.activeSelf());
    engine.RunSeconds(0.15f);
    EXPECT_FALSE(frame.activeSelf());
    EXPECT_EQ(frame.transform().localScale(), Vector3::zero());
}

TEST_F(PressAnimationTest, APanelReopenedWhileItShrinksStaysOpen) {
    engine::GameObject& frame = MakeButton("main");
    UIControllers::Instance().ClosePanel(&frame);
    engine.RunSeconds(0.1f);
    UIControllers::Instance().OpenPanel(&frame);
    // Runs past the moment when the interrupted closing would have hidden the frame, so a leftover
    // hide would show up here.
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(frame.activeSelf());
    EXPECT_EQ(frame.transform().localScale(), Vector3::one());
}

// A button lost in the middle of its press must not lock every other button of the game.
TEST_F(PressAnimationTest, AButtonDestroyedMidPressSkipsItsActionButReopensTheGuard) {
    engine::GameObject& doomed = MakeButton("doomed");
    Press(doomed);
    // Still before the turn at 0.2 seconds, so the action has not run when the button is
    // destroyed.
    engine.RunSeconds(0.1f);
    engine::GameObject::Destroy(&doomed);
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(UIControllers::Instance().PressGuardOpen());

    engine::GameObject& next = MakeButton("next");
    Press(next);
    engine.RunSeconds(0.3f);
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

// The twins of the level and the shop keep their guard in their controller: once the controller
// is gone, the animation must not write to it.
TEST_F(PressAnimationTest, ATwinGuardIsNotWrittenAfterItsControllerIsDestroyed) {
    class Controller : public engine::Component {
    public:
        bool issuee = true;
    };
    engine::GameObject& owner = engine::GameObject::Create("controller");
    Controller& controller = owner.AddComponent<Controller>();
    engine::GameObject& button = MakeButton("fire");
    bool acted = false;
    // The guard is passed by reference, which cannot tell whether its owner still exists; the
    // component passed last is what ties the animation to the owner's lifetime.
    Assets::Scripts::PlayPressAnimation(&button, controller.issuee, [&] { acted = true; }, &controller);
    // The guard closes during the call itself, before any frame has run.
    EXPECT_FALSE(controller.issuee);
    engine::GameObject::Destroy(&owner);
    engine.RunSeconds(0.6f);  // the sanitizer reports any write to the destroyed guard
    EXPECT_FALSE(acted);
}

}  // namespace
