/*
 * Feeds made-up mouse and touch events into the input system and checks what a game would read in
 * each frame. Injected events wait in a queue; a step of the engine applies them in order, and the
 * static getters then describe that frame until the next step. When a second change of the same
 * button or finger would hide the first, it and the events behind it wait for a later frame. The
 * tests therefore inject, step and read, in that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
};

// down and up mark the single frame of a change, while held lasts from the press until the
// release. The defaulted comparison lets whole sequences of frames be compared at once.
struct MouseFrame {
    bool down, held, up;
    bool operator==(const MouseFrame&) const = default;
};

MouseFrame ReadLeft() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

TEST_F(InputTest, EventsWaitForTheNextFrame) {
    Input::InjectMouseButton(0, true, {10, 20});
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step();
    EXPECT_EQ(ReadLeft(), (MouseFrame{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillGiveADownFrameAndAnUpFrame) {
    // Four changes of one button need four frames: press, release, press, release. The fifth step
    // shows that nothing is left over.
    Input::InjectMouseButton(0, true, {5, 5});
    Input::InjectMouseButton(0, false, {5, 5});
    Input::InjectMouseButton(0, true, {7, 7});
    Input::InjectMouseButton(0, false, {9, 9});
    std::vector<MouseFrame> frames;
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        frames.push_back(ReadLeft());
    }
    EXPECT_EQ(frames, (std::vector<MouseFrame>{{true, true, false},
                                               {false, false, true},
                                               {true, true, false},
                                               {false, false, true},
                                               {false, false, false}}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{9, 9}));
}

TEST_F(InputTest, MovesAfterADeferredReleaseKeepTheirOrder) {
    // The move comes after the release: it must not be applied before the release's frame.
    Input::InjectMouseButton(0, true, {0, 0});
    Input::InjectMouseButton(0, false, {1, 1});
    // Waits behind the release although a move alone could be applied at once. Frame 1 takes only
    // the press at (0, 0); frame 2 takes the release at (1, 1) and then this move, ending at (50,
    // 50).
    Input::InjectMouseMove({50, 50});
    engine.Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{0, 0}));
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{50, 50}));
    EXPECT_EQ(Input::pendingEventCount(), 0);
}

TEST_F(InputTest, ButtonsAreIndependent) {
    Input::InjectMouseButton(0, true, {});
    // A press of another button hides nothing, so both presses land in the same frame.
    Input::InjectMouseButton(1, true, {});
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
}

TEST_F(InputTest, MouseAxesAreTheFrameMovementInPixelsTimesATenth) {
    Input::InjectMouseMove({100, 100});
    engine.Step();
    // The first position ever known is no movement (the pointer did not travel from 0, 0).
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    Input::InjectMouseMove({110, 95});
    // Both moves fall into one frame and count as one movement from (100, 100) to (130, 80): 30 *
    // 0.1 = 3 and -20 * 0.1 = -2.
    Input::InjectMouseMove({130, 80});
    engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    // A frame without a move must read zero; the last movement is not kept.
    engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
}

TEST_F(InputTest, TouchPhasesFollowTheFingerAcrossFrames) {
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{}));

    // No event arrives, yet the touch stays listed and its phase changes from Began to Stationary.
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectTouch(3, TouchPhase::Moved, {110, 200});
    Input::InjectTouch(3, TouchPhase::Moved, {120, 190});
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the position of the previous frame, (100, 200), and not from the first of the
    // two moves, which would give (10, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, -10}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{120, 190}));

    Input::InjectTouch(3, TouchPhase::Ended, {125, 190});
    engine.Step();
    // A lifted finger stays listed for one more frame, so that its end and its last movement can
    // be read.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));

    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input::InjectTouch(1, TouchPhase::Began, {10, 10});
    // Held back by one frame; applied at once, it would replace Began before anyone could read it.
    Input::InjectTouch(1, TouchPhase::Ended, {10, 10});
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondTouchDownOfTheSameFingerAfterALiftIsANewTouch) {
    Input::InjectTouch(1, TouchPhase::Began, {10, 10});
    engine.Step();
    Input::InjectTouch(1, TouchPhase::Ended, {10, 10});
    // The same finger cannot show Ended and Began in one frame, so the new touch appears one step
    // later, at its own position.
    Input::InjectTouch(1, TouchPhase::Began, {50, 50});
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 50}));
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyTouchedDown) {
    // The larger id goes first, so a list sorted by id would fail.
    Input::InjectTouch(7, TouchPhase::Began, {1, 1});
    Input::InjectTouch(2, TouchPhase::Began, {2, 2});
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Input::InjectTouch(7, TouchPhase::Canceled, {1, 1});
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 2 has moved from index 1 to index 0. An index is good for one frame only; following a
    // finger takes its fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, EventsOfAnUnknownFingerAreLoggedAndIgnored) {
    ScopedLogCapture log;
    Input::InjectTouch(9, TouchPhase::Moved, {1, 1});
    Input::InjectTouch(9, TouchPhase::Ended, {1, 1});
    Input::InjectMouseButton(7, true, {});
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // One line for each of the two touch events and one for mouse button 7.
    EXPECT_EQ(log->Count("INPUT:"), 3);
    // Refused events must leave the queue too, or they would hold up those behind them.
    EXPECT_EQ(Input::pendingEventCount(), 0);
}

}  // namespace
