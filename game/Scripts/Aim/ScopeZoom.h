// The scope's zoom steps: inside the open scope the mouse wheel and a two-finger pinch magnify
// the view from the scope's opening zoom up to the equipped rifle's Zoom times it, easing there
// rather than jumping. Closing the scope brings it back to the opening zoom for the next time.
#pragma once
#include "Scripts/Data/WeaponData.h"
#include "engine/core/Component.h"

class ScopeZoom : public engine::Component {
public:
    static constexpr float kMaxMagnification = RifleFigures{}.Zoom;  // the built-in rifle's
    static constexpr float kWheelStep = 1.25f;         // magnification per wheel notch
    static constexpr float kEaseRate = 14;             // per second: how fast the view follows

    float maxMagnification = kMaxMagnification;  // over the opening zoom; the rifle's, from start
    float targetMagnification = 1;
    float magnification = 1;

    void Start() override;
    void Update() override;

    // The field of view that shows the scope's opening view magnified m times.
    static float FieldOfViewFor(float magnification);

private:
    void ReadWheel();
    void ReadPinch();
    void Reset();

    float lastPinchSpan_ = 0;
    bool zoomable_ = false;  // the open scope was at rest in the previous frame
};
