/*
 * Runs a saucer through three phases chosen by two flags: flying in, waiting, and, once both are
 * false, flying out. Update moves one phase per frame and adds the spin in each of them.
 */
#include "Scripts/Props/UFOController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr float kArrived = 9.9999994e-11f;  // squared distance that counts as "there"
}

void UFOController::Start() {
    if (GameObject* passenger = alienone.Get()) passenger->SetActive(false);
    startPosition = transform().position();
}

void UFOController::Update() {
    if (isFlyingIn)
        FlyIn();
    else if (isWaiting)
        Wait();
    else
        FlyOut();
    transform().Rotate(Vector3::up(), rotationSpeed * Time::deltaTime(), Space::Self);
}

void UFOController::FlyIn() {
    // A saucer without a roof has nowhere to go: it lands where it is.
    const Vector3 roof = roofTarget ? roofTarget->position() : transform().position();
    // MoveTowards does not overshoot, so the saucer ends exactly on the roof and the tiny arrival
    // distance is reached.
    const Vector3 now = Vector3::MoveTowards(transform().position(), roof, flyInSpeed * Time::deltaTime());
    transform().SetPosition(now);
    if ((now - roof).SqrMagnitude() < kArrived) {
        isFlyingIn = false;
        isWaiting = true;
        waitTimer = 0;
    }
}

void UFOController::Wait() {
    waitTimer += Time::deltaTime();
    // With both flags false, Update picks FlyOut from the next frame on; nothing here sets them
    // again.
    if (waitDuration <= waitTimer) isWaiting = false;
    if (GameObject* passenger = alienone.Get()) passenger->SetActive(true);
}

void UFOController::FlyOut() {
    transform().SetPosition(
        Vector3::MoveTowards(transform().position(), startPosition, flyOutSpeed * Time::deltaTime()));
}
