// The solid shapes of a level that are known from its file alone: where things stand and what
// may block a line of sight. Used to stand targets and props on the surface under them and to
// keep the filler city out of the way of every target.
#pragma once
#include <vector>

#include "Content/Level/LevelData.h"
#include "engine/core/Math.h"

namespace game::level {

// An axis-aligned box (props are treated by their bounding box).
struct SolidBox {
    SolidBox() = default;
    SolidBox(engine::Vector3 lo, engine::Vector3 hi, bool flat = true) : min(lo), max(hi), flatTop(flat) {}

    engine::Vector3 min, max;
    bool flatTop = true;  // something can stand on it
    // A turned prop's own footprint (its box above is the bounding box of the turned footprint):
    // what stands on it must stand on the footprint itself, not on a corner of the bounds.
    bool turned = false;
    engine::Vector2 footCenter, footHalf;
    float yaw = 0;

    bool FootprintContains(float x, float z) const;
};

namespace LevelGeometry {

inline constexpr float kSidewalkHeight = 0.15f;
inline constexpr float kAlienHeight = 1.7f;  // at scale 1, antennae included

// Bounding box of a prop at its resolved position.
SolidBox PropBox(const PropData& prop);
SolidBox BuildingBox(engine::Vector2 position, engine::Vector2 size, float height);
// The height of the highest flat top under (x, z) among `boxes`, or 0 (the street).
float SurfaceAt(const std::vector<SolidBox>& boxes, float x, float z);
// Whether the segment a-b passes through the box grown by `margin` on every side.
bool SegmentHitsBox(engine::Vector3 a, engine::Vector3 b, const SolidBox& box, float margin);
// The lowest height of the segment a-b over the box's footprint (grown by margin), or a large
// number when the segment does not pass over it.
float SegmentLowestOver(engine::Vector3 a, engine::Vector3 b, const SolidBox& box, float margin);
// The centre of a target standing at `feet` with the given scale: where the ray aims.
engine::Vector3 TargetCenter(engine::Vector3 feet, float scale);

}  // namespace LevelGeometry

}  // namespace game::level
