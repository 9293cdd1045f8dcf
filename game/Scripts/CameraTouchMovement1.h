// Looking around a level: a drag of a finger (or the mouse) turns the view within fixed limits of
// pitch and yaw. The turn per pointer pixel follows the field of view and the player's aiming
// settings, so the scene moves under the crosshair as far as the pointer moved, in the scope as
// with the naked eye. It also notes when and how far the latest drag-starting press went, which
// the scope's back area uses to tell a tap from a drag, and tells the guided first level when the
// player has looked away from the starting direction.
//
// The view follows a drag with the equipped rifle's handling: each drag adds to a turn still to
// make, and the view eases through it with the rifle's time constant (a light rifle at once, a
// heavy one over a tenth of a second or so). Anything that sets rotationX/rotationY itself (the
// radar hint) drops the turn still to make.
#pragma once
#include "Scripts/Aim/AimSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CameraTouchMovement1 : public engine::Component {
public:
    static constexpr float kMinRotationX = -40, kMaxRotationX = 40;
    static constexpr float kMinRotationY = 40, kMaxRotationY = 200;
    // A press that travelled further than this (canvas units) is a drag, however short it was.
    static constexpr float kTapSlop = 12;

    static engine::Handle<CameraTouchMovement1> Instance;
    AimSettings aim;            // read from the store at start; the controls page updates it
    float rotationX = 0;        // the view's pitch is -rotationX
    float rotationY = 122.34f;  // the view's yaw
    bool isDragging = false;
    float antime = 0;           // Time::time() when the latest drag-starting press began
    float followSeconds = 0;    // the rifle's handling: 0 turns at once; set at start

    void Awake() override;
    void Start() override;
    void Update() override;

    void ApplyRotation();
    // Starts the view looking this way (a level's vantage): the drag state, the object's
    // rotation and the starting direction the sideways-look hint stays around.
    void LookFrom(float yaw, float elevation);
    // Degrees of turn for one pointer pixel now (the field of view of this object's camera).
    float DegreesPerPixel() const;
    // How far the latest drag-starting press has travelled from where it began, canvas units,
    // counting where the pointer is now (a release may come with the last move in one frame).
    float PressTravel() const;

private:
    void BeginDrag(engine::Vector2 at);
    void Turn(engine::Vector2 pixels);
    void NoteTravel(engine::Vector2 at);
    void FollowTurn();

    engine::Vector2 turnLeft_;     // degrees still to turn: x pitch (rotationX), y yaw
    engine::Vector2 appliedView_;  // rotationX, rotationY as this component last set them

    float homeYaw_ = 122.34f, homeElevation_ = 0;  // where the level started looking
    engine::Vector2 pressStart_;
    float pressTravel_ = 0;
};
