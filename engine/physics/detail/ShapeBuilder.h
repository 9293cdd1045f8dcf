// Internal: turns a collider's shape description and its transform's scale into a Bullet shape.
#pragma once
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine::detail {

// Sizes are clamped to a small positive minimum so a zero or negative size never reaches Bullet.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vector3 lossyScale);

}  // namespace engine::detail
