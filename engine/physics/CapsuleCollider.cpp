/*
 * Holds a capsule's radius and height and calls ShapeChanged only when one differs; Shape passes
 * both on unadjusted, whatever their ratio.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const { return {ColliderShape::Kind::Capsule, {}, radius_, height_}; }

}  // namespace engine
