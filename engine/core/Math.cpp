/*
 * Does the vector, colour, rotation and matrix arithmetic behind object placement. Rotations are
 * kept as quaternions and pass through a 3x3 array indexed [row][column] whenever axes or angles
 * are needed, so ToMatrix, FromMatrix, LookRotation and EulerAngles must agree on that layout.
 * Matrix4x4 is indexed the other way, [column][row], with the translation in column 3, and TRS
 * converts between the two. Input without a usable answer, such as a zero axis or a singular
 * matrix, yields the identity.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    // Values of t outside 0 to 1 stop at the ends; there is no extrapolation.
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.SqrMagnitude();
    // Equal points must return here, or the division by len would be 0/0. The sign test matters
    // because squaring loses it: from 0 towards 4 with maxDelta -5, 16 <= 25 would snap to the
    // target, whereas the step below moves away to -5.
    if (sq == 0.0f || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    float len = std::sqrt(sq);
    return current + d / len * maxDelta;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::FromHex(unsigned rgb, float a) {
    // 0xff8000 gives red 1, green 128/255 (about 0.502) and blue 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0) return identity();
    // A unit quaternion holds half the angle it turns by: 90 degrees about y gives (0, 0.707, 0,
    // 0.707).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
    // Yaw about world up, then pitch about the turned right axis, then roll about forward:
    // the product AngleAxis(yaw, up) * AngleAxis(pitch, right) * AngleAxis(roll, forward),
    // multiplied out so that a placement costs one sine and cosine per half angle.
    float halfX = pitchX * kDeg2Rad * 0.5f, halfY = yawY * kDeg2Rad * 0.5f, halfZ = rollZ * kDeg2Rad * 0.5f;
    float sx = std::sin(halfX), cx = std::cos(halfX);
    float sy = std::sin(halfY), cy = std::cos(halfY);
    float sz = std::sin(halfZ), cz = std::cos(halfZ);
    // With pitch and roll at 0 this reduces to (0, sy, 0, cy), a plain yaw, which is a quick check
    // after changing any term.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

namespace {

// Rotation matrix rows of a unit quaternion.
void ToMatrix(const Quaternion& q, float r[3][3]) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Column c is where the rotation sends axis c. A yaw of 90 degrees makes r[0][2] equal to 1,
    // so forward (z) ends up on x.
    r[0][0] = 1 - 2 * (yy + zz); r[0][1] = 2 * (xy - wz);     r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);     r[1][1] = 1 - 2 * (xx + zz); r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);     r[2][1] = 2 * (yz + wx);     r[2][2] = 1 - 2 * (xx + yy);
}

// Expects a pure rotation, without scale. Each branch finds one component from the diagonal and
// divides by s, four times that component. The branch is chosen so that the component is at least
// 0.5 in size, which keeps s at 2 or more and the divisions accurate.
Quaternion FromMatrix(const float r[3][3]) {
    float trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        // The products shared by the mirrored cells cancel, leaving 4wx; divided by s = 4w that is
        // x.
        q.x = (r[2][1] - r[1][2]) / s;
        q.y = (r[0][2] - r[2][0]) / s;
        q.z = (r[1][0] - r[0][1]) / s;
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        // A half turn about x has the diagonal 1, -1, -1: the trace is -1, s is 4 and q.x is 1,
        // where the first branch would have divided by 0.
        float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q.w = (r[2][1] - r[1][2]) / s;
        q.x = 0.25f * s;
        // Here the sum is used, as it leaves 4xy, and s is 4x.
        q.y = (r[0][1] + r[1][0]) / s;
        q.z = (r[0][2] + r[2][0]) / s;
    } else if (r[1][1] > r[2][2]) {
        float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q.w = (r[0][2] - r[2][0]) / s;
        q.x = (r[0][1] + r[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (r[1][2] + r[2][1]) / s;
    } else {
        float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q.w = (r[1][0] - r[0][1]) / s;
        q.x = (r[0][2] + r[2][0]) / s;
        q.y = (r[1][2] + r[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

float Wrap360(float deg) {
    float a = Mathf::Repeat(deg, 360.0f);
    // An angle a rounding error below zero wraps to just under 360; it is reported as 0 so that an
    // unturned axis reads as such.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return identity();
    // Up cross forward, in this order, gives right (y cross z is x); swapping them would mirror
    // the axes.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0) {
        // Looking straight along up: any right axis perpendicular to forward will do.
        r = Vector3::Cross(Vector3::forward(), f).Normalized();
        // Reached when forward also lies along Vector3::forward(), to which right is
        // perpendicular.
        if (r.SqrMagnitude() == 0) r = Vector3::right();
    }
    // Up is rebuilt from the other two axes, so the given up may lean; it only has to point off
    // the forward line. Both inputs are unit length and perpendicular, so the result needs no
    // normalizing.
    Vector3 u = Vector3::Cross(f, r);
    float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return FromMatrix(m);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close together, sin(theta) nears 0 and the weights below would lose precision or divide by
    // 0. A straight blend, normalized, is practically the same over so small an arc.
    if (d > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap stops rounding from pushing acos
    // past 1 into NaN.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Near 1, acos turns tiny rounding errors into visible angles. The price is that rotations
    // less than about 0.16 degrees apart read as 0.
    if (d > 0.999999f) return 0.0f;
    return 2.0f * std::acos(d) * kRad2Deg;
}

// Undoes Euler's yaw, pitch, roll order. Pitch comes from asin and so lies within 90 degrees of
// level: Euler(120, 0, 0) comes back as about (60, 180, 180), the same rotation in other numbers.
// Negative angles are wrapped, so a pitch of -30 reads as 330.
Vector3 Quaternion::EulerAngles() const {
    float r[3][3];
    ToMatrix(Normalized(), r);
    // This cell is minus the sine of the pitch; rounding can carry it slightly past 1, where asin
    // gives NaN.
    float sx = Mathf::Clamp(-r[1][2], -1.0f, 1.0f);
    float pitch = std::asin(sx);
    float yaw, roll;
    if (std::fabs(sx) < 0.99999f) {
        yaw = std::atan2(r[0][2], r[2][2]);
        roll = std::atan2(r[1][0], r[1][1]);
    } else {
        // Within about a quarter of a degree of straight up or down, yaw and roll turn about the
        // same line and cannot be told apart, so yaw takes the whole turn and roll is set to 0.
        yaw = std::atan2(-r[2][0], r[0][0]);
        roll = 0;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    float r[3][3];
    ToMatrix(q.Normalized(), r);
    Matrix4x4 out;
    for (int c = 0; c < 3; ++c) {
        float sc = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        // Scaling whole columns means a point is scaled along its own axes first, then rotated,
        // then moved by the translation.
        for (int row = 0; row < 3; ++row) out.m[c][row] = r[row][c] * sc;
        out.m[c][3] = 0;
    }
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

// a * b applies b first and then a, so a parent's matrix belongs on the left of its child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][r] * o.m[c][k];
            out.m[c][r] = v;
        }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // Matrices from TRS give w = 1 and skip this; only a projective matrix needs the division. At
    // w = 0 the point is returned undivided.
    if (w != 0 && w != 1) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out column 3, so directions and offsets are turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion on the flat column-major array.
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors just computed, expanding along the first four elements of the array.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A matrix that flattens space, such as one with a zero scale, has no inverse and gives the
    // identity. Very small scales count too: a uniform 1e-7 has a determinant of about 1e-21.
    if (std::fabs(det) < 1e-20f) return Identity();
    Matrix4x4 out;
    float* o = &out.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return out;
}

std::string ToString(Vector3 v) {
    char buf[96];
    // Two decimals, so 0.004 prints as 0.00 and equal text does not mean equal vectors.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string ToString(Quaternion q) {
    char buf[112];
    std::snprintf(buf, sizeof buf, "(%.4f, %.4f, %.4f, %.4f)", q.x, q.y, q.z, q.w);
    return buf;
}

}  // namespace engine
