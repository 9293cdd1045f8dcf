#include "Scripts/ItemObject/PassengerDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void PassengerDrop::OnDisable() { hidden_ = true; }

void PassengerDrop::OnEnable() {
    // The saucer hides its passenger when it starts and shows it in every frame it waits:
    // only the first showing after that drops.
    if (!hidden_ || started_) return;
    started_ = true;
    transform().SetPosition(feet + engine::Vector3{0, fromHeight, 0});
}

void PassengerDrop::Update() {
    if (!started_ || done_) return;
    elapsed_ += engine::Time::deltaTime();
    const float t = seconds > 0 ? engine::Mathf::Clamp01(elapsed_ / seconds) : 1;
    transform().SetPosition(feet + engine::Vector3{0, fromHeight * (1 - t * t), 0});
    done_ = t >= 1;
}
