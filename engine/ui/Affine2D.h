// A 2D affine map, the placement of a UI element on screen: x' = a x + c y + tx, y' = b x + d y + ty.
#pragma once
#include "engine/core/Math.h"

namespace engine::ui {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);

    Affine2D operator*(const Affine2D& o) const;  // this after o
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 origin() const { return {tx, ty}; }
    float Determinant() const { return a * d - b * c; }
    bool Invertible() const;
    Affine2D Inverse() const;  // identity when not invertible (an element scaled to nothing)

    // The parts a rotated quad needs: scale along the mapped x and y axes (y negative when
    // mirrored) and the turn of the x axis in degrees.
    float ScaleX() const;
    float ScaleY() const;
    float RotationDegrees() const;
};

}  // namespace engine::ui
