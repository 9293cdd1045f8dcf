// A saucer that hovers instead of landing lets its passenger down: shown at the saucer, the
// passenger sinks to where it will stand, a little faster at the end, as if lowered on a beam.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PassengerDrop : public engine::Component {
public:
    engine::Vector3 feet;     // where it ends up standing
    float fromHeight = 6;     // above the feet, where it appears
    float seconds = 1.2f;     // the way down

    bool Landed() const { return done_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float elapsed_ = 0;
    bool hidden_ = false;
    bool started_ = false;
    bool done_ = false;
};
