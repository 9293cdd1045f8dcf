// A flying saucer of the level model: it flies straight to its roof anchor, shows its passenger
// there for two seconds, flies back to where it started and rests, spinning all the while.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class UFOController : public engine::Component {
public:
    engine::Handle<engine::Transform> roofTarget;  // where the saucer lands
    float flyInSpeed = 5;                          // units per second towards the roof
    float rotationSpeed = 100;                     // degrees per second about its own up axis
    float flyOutSpeed = 7;                         // units per second back to the start
    engine::Vector3 startPosition;
    bool isFlyingIn = true;
    bool isWaiting = false;
    float waitTimer = 0;
    float waitDuration = 2;                        // seconds on the roof
    engine::Handle<engine::GameObject> alienone;   // the passenger, hidden until the landing

    void Start() override;
    void Update() override;

private:
    void FlyIn();
    void Wait();
    void FlyOut();
};
