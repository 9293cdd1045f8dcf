/*
 * Describes a sphere by its radius and asks for a rebuild when that changes.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const { return {ColliderShape::Kind::Sphere, {}, radius_, 0}; }

}  // namespace engine
