/*
 * Builds, combines and inverts 2D affine maps, and splits them back into scale and turn.
 */
#include "engine/ui/Affine2D.h"

#include <cmath>

namespace engine::ui {

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2D::Invertible() const { return std::fabs(Determinant()) > 1e-12f; }

Affine2D Affine2D::Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) <= 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2D::ScaleX() const { return std::sqrt(a * a + b * b); }

// ScaleX is a length and can't be negative, so a mirror on either axis is reported here: scale
// (-2, 3) has determinant -6 and reads back as 2 and -3 with a half turn.
float Affine2D::ScaleY() const {
    const float s = std::sqrt(c * c + d * d);
    return Determinant() < 0 ? -s : s;
}

float Affine2D::RotationDegrees() const { return std::atan2(b, a) * kRad2Deg; }

}  // namespace engine::ui
