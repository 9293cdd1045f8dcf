// The autoplay bot's hand against the engine's input: what the game reads of its gestures.
#include <gtest/gtest.h>

#include "Desktop/AutoplayHand.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Vector2;

struct Reading {
    int downFrames = 0, upFrames = 0;
    Vector2 turned;            // the mouse axes summed over the frames a drag turns the view in
    double heldSeconds = 0;    // from the frame the button went down to the one it came up
};

// Steps the hand and the engine until the gesture is over, reading the mouse as the view's
// drag reads it: no turn in the frame of the press, axes while held.
Reading Perform(engine::Engine& engine, game::AutoplayHand& hand) {
    Reading r;
    double downAt = 0;
    for (int frame = 0; frame < 200 && (hand.Busy() || frame < 2); ++frame) {
        hand.Step();
        engine.Step();
        if (Input::GetMouseButtonDown(0)) {
            ++r.downFrames;
            downAt = engine.time();
        } else if (Input::GetMouseButton(0)) {
            r.turned = r.turned + Vector2{Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")} / Input::kMouseAxisScale;
        } else if (Input::GetMouseButtonUp(0)) {
            ++r.upFrames;
            r.heldSeconds = engine.time() - downAt;
        }
    }
    return r;
}

TEST(AutoplayHandTest, DragTurnsByItsWholeLengthAndLastsLongerThanATapOnTheScope) {
    engine::Engine engine;
    game::AutoplayHand hand;
    hand.Press({500, 900});  // the mouse starts somewhere else, as it does after a press
    Perform(engine, hand);
    hand.Drag({300, 800}, {420.5f, 740.25f}, game::AutoplayHand::kMinDragFrames);
    const Reading r = Perform(engine, hand);
    EXPECT_EQ(r.downFrames, 1);
    EXPECT_EQ(r.upFrames, 1);
    EXPECT_NEAR(r.turned.x, 120.5f, 1e-3f) << "movement lost in the press or the release frame";
    EXPECT_NEAR(r.turned.y, -59.75f, 1e-3f);
    EXPECT_GT(r.heldSeconds, 0.3) << "the scope's back area would take the drag for a tap";
}

TEST(AutoplayHandTest, PressIsADownFrameAndAnUpFrameWithoutMovement) {
    engine::Engine engine;
    game::AutoplayHand hand;
    hand.Press({100, 100});
    const Reading r = Perform(engine, hand);
    EXPECT_EQ(r.downFrames, 1);
    EXPECT_EQ(r.upFrames, 1);
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 100}));
}

TEST(AutoplayHandTest, LettingGoMidDragReleasesTheButton) {
    engine::Engine engine;
    game::AutoplayHand hand;
    hand.Drag({100, 100}, {300, 100}, 30);
    for (int i = 0; i < 5; ++i) {
        hand.Step();
        engine.Step();
    }
    ASSERT_TRUE(Input::GetMouseButton(0));
    hand.LetGo();
    engine.Step();
    EXPECT_FALSE(hand.Busy());
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "a bot switched off would leave the button held";
}

}  // namespace
