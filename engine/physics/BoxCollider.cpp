/*
 * Holds a box's edge lengths and calls ShapeChanged only when a new size differs.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const { return {ColliderShape::Kind::Box, size_, 0, 0}; }

}  // namespace engine
