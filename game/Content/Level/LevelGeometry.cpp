/*
 * Works out the solid boxes of props and buildings and answers questions about them: which surface
 * lies under a point, and how a line of sight passes a box. A turned prop keeps both its bounds
 * and its own footprint. Standing on it is judged by the footprint, while the segment tests use
 * the wider bounds.
 */
#include "Content/Level/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::level {

using engine::Vector2;
using engine::Vector3;

bool SolidBox::FootprintContains(float x, float z) const {
    if (x < min.x || x > max.x || z < min.z || z > max.z) return false;
    if (!turned) return true;
    // Turns the offset back into the prop's own frame. A 4 by 1 wall at 45 degrees has bounds
    // reaching 1.77 each way, but the corner point (1.7, 1.7) gives lz = 2.4, beyond 0.5, and is
    // refused.
    const float yawRad = yaw * engine::kDeg2Rad, c = std::cos(yawRad), s = std::sin(yawRad);
    const float dx = x - footCenter.x, dz = z - footCenter.y;
    const float lx = dx * c - dz * s, lz = dx * s + dz * c;
    return std::fabs(lx) <= footHalf.x && std::fabs(lz) <= footHalf.y;
}

namespace LevelGeometry {


namespace {

// Footprint half-size and height of each prop type at size 1; the size scales them.
struct PropShape {
    const char* type;
    float halfX, halfZ, height;
    bool flatTop;
};
constexpr PropShape kShapes[] = {
    {"crate", 0.5f, 0.5f, 1, true},      {"wall", 0.5f, 0.5f, 1, true},      {"tank", 1.3f, 1.3f, 4.2f, false},
    {"ac", 0.6f, 0.45f, 0.9f, true},     {"antenna", 0.3f, 0.3f, 5, false},  {"billboard", 3.2f, 0.3f, 6.2f, false},
    {"tree", 1.8f, 1.8f, 5.5f, false},   {"lamp", 0.8f, 0.8f, 5.2f, false},  {"bench", 0.9f, 0.3f, 0.5f, true},
    {"car", 2.1f, 0.95f, 1.5f, true},
};

}  // namespace

SolidBox PropBox(const PropData& prop) {
    // An unknown type keeps this flat-topped unit box, scaled by its size.
    PropShape shape{"", 0.5f, 0.5f, 1, true};
    for (const PropShape& s : kShapes)
        if (prop.type == s.type) shape = s;
    // Boxy props take their size as edge lengths; the others as a scale of their model.
    const bool sized = prop.type == "crate" || prop.type == "wall";
    // Here y is the full height, not half, because a prop's position is its base.
    Vector3 half = sized ? Vector3{prop.size.x * 0.5f, prop.size.y, prop.size.z * 0.5f}
                         : Vector3{shape.halfX * prop.size.x, shape.height * prop.size.y, shape.halfZ * prop.size.z};
    // Turned props: the bounding box of the turned footprint.
    const float yaw = prop.yaw * engine::kDeg2Rad;
    const float c = std::fabs(std::cos(yaw)), s = std::fabs(std::sin(yaw));
    const float hx = half.x * c + half.z * s, hz = half.x * s + half.z * c;
    const Vector3 p = prop.position;
    SolidBox box{{p.x - hx, p.y, p.z - hz}, {p.x + hx, p.y + half.y, p.z + hz}, shape.flatTop};
    // At quarter turns the bounds equal the footprint. The tolerance is needed because the float
    // sine or cosine there is rarely exactly 0.
    box.turned = s > 1e-4f && c > 1e-4f;
    box.footCenter = {p.x, p.z};
    box.footHalf = {half.x, half.z};
    box.yaw = prop.yaw;
    return box;
}


SolidBox BuildingBox(Vector2 position, Vector2 size, float height) {
    return {{position.x - size.x * 0.5f, 0, position.y - size.y * 0.5f},
            {position.x + size.x * 0.5f, height, position.y + size.y * 0.5f},
            true};
}

// Tops count whatever their order: a crate 1 high on a roof at 20 gives 21. A tree over that roof
// is skipped, as its top is not flat.
float SurfaceAt(const std::vector<SolidBox>& boxes, float x, float z) {
    float top = 0;
    for (const SolidBox& b : boxes)
        if (b.flatTop && b.FootprintContains(x, z)) top = std::max(top, b.max.y);
    return top;
}

namespace {

// The part [t0, t1] of the segment a + t (b - a), t in 0 ... 1, inside the slab lo ... hi of one
// axis; false when it misses.
bool ClipAxis(float a, float d, float lo, float hi, float& t0, float& t1) {
    // A segment parallel to the slab is inside it for its whole length or not at all, and dividing
    // by d would fail.
    if (std::fabs(d) < 1e-9f) return a >= lo && a <= hi;
    float u0 = (lo - a) / d, u1 = (hi - a) / d;
    if (u0 > u1) std::swap(u0, u1);
    // The range only narrows, so successive calls for different axes leave the part inside all
    // their slabs.
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    return t0 <= t1;
}

}  // namespace

bool SegmentHitsBox(Vector3 a, Vector3 b, const SolidBox& box, float margin) {
    const Vector3 d = b - a;
    float t0 = 0, t1 = 1;
    return ClipAxis(a.x, d.x, box.min.x - margin, box.max.x + margin, t0, t1) &&
           ClipAxis(a.y, d.y, box.min.y - margin, box.max.y + margin, t0, t1) &&
           ClipAxis(a.z, d.z, box.min.z - margin, box.max.z + margin, t0, t1);
}

float SegmentLowestOver(Vector3 a, Vector3 b, const SolidBox& box, float margin) {
    const Vector3 d = b - a;
    float t0 = 0, t1 = 1;
    if (!ClipAxis(a.x, d.x, box.min.x - margin, box.max.x + margin, t0, t1) ||
        !ClipAxis(a.z, d.z, box.min.z - margin, box.max.z + margin, t0, t1))
        return std::numeric_limits<float>::max();
    // Height is linear along the segment, so the lowest point is at one end of the clipped part:
    // falling from 30 to 10 over t 0.4 to 0.6 gives 22 and 18, hence 18.
    return std::min(a.y + d.y * t0, a.y + d.y * t1);
}

Vector3 TargetCenter(Vector3 feet, float scale) { return feet + Vector3{0, kAlienHeight * 0.5f * scale, 0}; }

}  // namespace LevelGeometry

}  // namespace game::level
