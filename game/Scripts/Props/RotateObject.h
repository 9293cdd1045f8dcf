// Spins an object about its own up axis: rooftop fans, radar dishes, signs.
#pragma once
#include "engine/core/Component.h"

class RotateObject : public engine::Component {
public:
    float rotateSpeed = 30;  // degrees per second

    void Update() override;
};
