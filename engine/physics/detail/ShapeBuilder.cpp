/*
 * Builds a Bullet box, sphere or capsule from a collider's sizes and the absolute scale, so
 * mirroring does not change the size.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {
namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;  // Bullet's default, kept inside the box

// Finiteness is tested first because std::max would return a NaN given as its first argument.
float Positive(float v) { return std::isfinite(v) ? std::max(v, kMinExtent) : kMinExtent; }

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vector3 lossyScale) {
    Vector3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        Vector3 half = Vector3::Scale(shape.size, s) * 0.5f;
        half = {Positive(half.x), Positive(half.y), Positive(half.z)};
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin lies inside the box; a thin box needs a thinner one.
        box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        // A sphere cannot become an ellipsoid, so the largest axis scale counts.
        return std::make_unique<btSphereShape>(Positive(shape.radius * std::max({s.x, s.y, s.z})));
    case ColliderShape::Kind::Capsule: {
        float radius = Positive(shape.radius * std::max(s.x, s.z));
        float height = shape.height * s.y;
        // Bullet wants the height without the caps: height 2 and radius 0.5 give 1, while height
        // 0.8 gives 0, a ball.
        float cylinder = std::isfinite(height) ? std::max(0.0f, height - 2 * radius) : 0.0f;
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

}  // namespace engine::detail
