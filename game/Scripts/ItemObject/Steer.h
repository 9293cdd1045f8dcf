// Makes a guide pointer of the overlay bob: up by moveDistance and back, once a second, forever.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

class Steer : public engine::Component {
public:
    const float moveDistance = 100;  // canvas units
    const float duration = 0.5f;     // each way
    const engine::Ease easeType = engine::Ease::InOutQuad;

    void Start() override;
};
