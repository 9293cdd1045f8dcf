// An axis-aligned box in the object's local space.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }  // full edge lengths
    void SetSize(Vector3 size);

    ColliderShape Shape() const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
