// Draws a mesh at its object's transform: sub-mesh i with materials[i]. Sub-meshes without a
// material slot are not drawn, so a renderer with no slots shows nothing. Mesh and materials are
// shared and may be swapped at any time (a hit target gets a second material).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class SceneRenderer;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    void SetMaterial(std::shared_ptr<Material> m);  // the first slot, added when there is none

    // Bounding sphere in world space for the given object-to-world matrix (radius 0 without a mesh).
    void WorldBounds(const Matrix4x4& localToWorld, Vector3* center, float* radius) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneRenderer* registeredWith_ = nullptr;
    // The mesh's own bounding sphere, kept until the mesh or its revision changes.
    mutable std::uint64_t boundsMesh_ = 0;
    mutable std::uint32_t boundsRevision_ = 0;
    mutable Vector3 boundsCenter_;
    mutable float boundsRadius_ = 0;
};

}  // namespace engine
