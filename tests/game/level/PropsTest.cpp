// The moving props of a level: saucers, cars and spinners.
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Props/CarMovement.h"
#include "Scripts/Props/RotateObject.h"
#include "Scripts/Props/UFOController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Drives saucers, cars and spinners built from bare objects and checks them after a counted number
// of frames. Each test places its objects, adds the component and sets the fields it needs before
// the first step, then reads the transform and the component's own state. The expected figures
// rest on 60 frames a second, which turns distances and speeds straight into frame counts.
class PropsTest : public ::testing::Test {
protected:
    Engine engine;

    static GameObject& Anchor(const char* name, Vector3 at) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        return go;
    }
};

TEST_F(PropsTest, SaucerWhoseRoofIsItsStartLandsAtOnceWaitsTwoSecondsShowingItsPassengerAndNeverMoves) {
    GameObject& passenger = GameObject::Create("passenger");
    GameObject& saucer = Anchor("saucer", {5, 20, 5});
    GameObject& roof = Anchor("roof", {5, 20, 5});
    auto& ufo = saucer.AddComponent<UFOController>();
    ufo.roofTarget = &roof.transform();
    ufo.alienone = &passenger;

    engine.Step();
    EXPECT_FALSE(ufo.isFlyingIn);
    EXPECT_TRUE(ufo.isWaiting);
    EXPECT_FALSE(passenger.activeSelf());  // landed in this frame; shown from the first waiting frame
    engine.Step();
    EXPECT_TRUE(passenger.activeSelf());
    // Starts at one because the step just taken was already a waiting frame. The bound of 1000
    // ends the loop if the saucer never stops waiting.
    int waitingFrames = 1;
    while (ufo.isWaiting && waitingFrames < 1000) {
        engine.Step();
        ++waitingFrames;
        EXPECT_TRUE(passenger.activeSelf());
    }
    EXPECT_NEAR(waitingFrames, 120, 1);  // two seconds at 60 frames a second
    // By the end some 241 frames have run: at 100 degrees a second about 400 degrees, some 40 past
    // a full turn, so the angle check does not fall on a whole turn.
    engine.RunFrames(120);
    EXPECT_EQ(saucer.transform().position(), (Vector3{5, 20, 5}));
    // It spins all the while: 100 degrees a second.
    EXPECT_GT(Quaternion::Angle(saucer.transform().rotation(), Quaternion::identity()), 1.0f);
}

TEST_F(PropsTest, SaucerFliesInAtItsSpeedShowsThePassengerOnlyOnTheRoofThenFliesHome) {
    GameObject& passenger = GameObject::Create("passenger");
    GameObject& saucer = Anchor("saucer", {0, 30, 0});
    GameObject& roof = Anchor("roof", {10, 30, 0});
    auto& ufo = saucer.AddComponent<UFOController>();
    ufo.roofTarget = &roof.transform();
    ufo.alienone = &passenger;
    // Ten units at 5 a second take 120 frames: halfway at frame 60, on the roof by frame 122. The
    // flight home at 7 a second takes about 86, within the last 120.
    ufo.flyInSpeed = 5;

    engine.RunFrames(60);
    EXPECT_NEAR(saucer.transform().position().x, 5, 0.01f);
    EXPECT_FALSE(passenger.activeSelf());
    engine.RunFrames(62);
    EXPECT_TRUE(ufo.isWaiting);
    EXPECT_TRUE(passenger.activeSelf());
    engine.RunFrames(125);
    EXPECT_FALSE(ufo.isWaiting);
    EXPECT_LT(saucer.transform().position().x, 10);  // on its way back at 7 units a second
    engine.RunFrames(120);
    EXPECT_EQ(saucer.transform().position(), (Vector3{0, 30, 0}));
    EXPECT_TRUE(passenger.activeSelf());  // it stays on the roof
}

TEST_F(PropsTest, CarShuttlesAlongThreeWaypointsZeroOneTwoOneZeroOne) {
    GameObject& car = Anchor("car", {0, 0, 0});
    auto& movement = car.AddComponent<CarMovement>();
    for (float x : {0.0f, 10.0f, 20.0f}) movement.waypoints.emplace_back(&Anchor("waypoint", {x, 0, 0}).transform());
    movement.speed = 20;  // half a second a leg
    std::vector<int> visited{movement.currentWaypointIndex};
    // Seven entries need six changes of index, about 180 frames at 30 a leg. The last change is
    // from 1 to 2, so the car is then driving towards positive x, as the facing check expects.
    for (int frame = 0; frame < 400 && visited.size() < 7; ++frame) {
        engine.Step();
        if (movement.currentWaypointIndex != visited.back()) visited.push_back(movement.currentWaypointIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    // It turns towards where it drives.
    EXPECT_GT(Vector3::Dot(car.transform().forward(), Vector3::right()), 0.9f);
}

TEST_F(PropsTest, CarWithOneWaypointParksThereInsteadOfReachingForANonexistentOne) {
    GameObject& car = Anchor("car", {0, 0, 0});
    auto& movement = car.AddComponent<CarMovement>();
    movement.waypoints.emplace_back(&Anchor("only", {3, 0, 4}).transform());
    engine.RunFrames(120);
    EXPECT_EQ(car.transform().position(), (Vector3{3, 0, 4}));
    EXPECT_EQ(movement.currentWaypointIndex, 0);
    movement.currentWaypointIndex = 7;  // an edited index past the path starts it over
    engine.Step();
    EXPECT_EQ(movement.currentWaypointIndex, 0);
}

TEST_F(PropsTest, SpinnerTurnsAtItsRateAboutItsOwnUpAxis) {
    GameObject& fan = GameObject::Create("fan");
    fan.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // lying on its side
    // Lying down, the fan's up is not the world's. A spin about the world's up would swing this
    // axis by 30 degrees and bring the dot product down to about 0.87.
    const Vector3 axis = fan.transform().up();
    auto& spin = fan.AddComponent<RotateObject>();
    EXPECT_FLOAT_EQ(spin.rotateSpeed, 30);
    engine.RunFrames(60);
    EXPECT_NEAR(Quaternion::Angle(fan.transform().rotation(), Quaternion::Euler(90, 0, 0)), 30, 0.05f);
    EXPECT_NEAR(Vector3::Dot(fan.transform().up(), axis), 1, 1e-4f);  // the axis it turns about stays put
}

}  // namespace
