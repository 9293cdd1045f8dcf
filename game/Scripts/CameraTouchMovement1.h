// Looking around a level: a drag of a finger (or the mouse) turns the view within fixed limits of
// pitch and yaw. It also notes when the latest press that could start a drag began, which the
// scope's back area uses to tell a tap from a drag, and tells the guided first level when the
// player has looked away from the starting direction.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CameraTouchMovement1 : public engine::Component {
public:
    static constexpr float kMinRotationX = -40, kMaxRotationX = 40;
    static constexpr float kMinRotationY = 40, kMaxRotationY = 200;

    static engine::Handle<CameraTouchMovement1> Instance;
    float sensitivity = 2;
    float rotationX = 0;        // the view's pitch is -rotationX
    float rotationY = 122.34f;  // the view's yaw
    bool isDragging = false;
    float antime = 0;           // Time::time() when the latest drag-starting press began

    void Awake() override;
    void Update() override;

    void ApplyRotation();

private:
    void BeginDrag();
};
