/*
 * Registers the component with the current scene renderer while it is enabled, and turns the
 * mesh's cached local bounding sphere into a world-space one for the matrix passed in.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
    if (material) materials.push_back(std::move(material));
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
}

void MeshRenderer::WorldBounds(const Matrix4x4& m, Vector3* center, float* radius) const {
    if (!mesh) {
        *center = m.MultiplyPoint({});
        *radius = 0;
        return;
    }
    // The vertices are walked again only when the mesh's id or revision differs; positions edited
    // under the same revision keep the old sphere.
    if (boundsMesh_ != mesh->Id() || boundsRevision_ != mesh->Revision()) {
        const Bounds b = mesh->ComputeBounds();
        boundsCenter_ = b.Center();
        boundsRadius_ = 0;
        for (const Vector3& p : mesh->positions) boundsRadius_ = std::max(boundsRadius_, (p - boundsCenter_).Magnitude());
        boundsMesh_ = mesh->Id();
        boundsRevision_ = mesh->Revision();
    }
    *center = m.MultiplyPoint(boundsCenter_);
    // The longest axis decides, so the sphere still encloses a mesh scaled unevenly: scale (1, 3,
    // 2) multiplies the radius by 3.
    float scale = 0;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Vector3{m.m[c][0], m.m[c][1], m.m[c][2]}.Magnitude());
    *radius = boundsRadius_ * scale;
}

void MeshRenderer::OnEnable() {
    registeredWith_ = &SceneRenderer::Current();
    registeredWith_->Register(this);
}

void MeshRenderer::OnDisable() {
    if (registeredWith_) registeredWith_->Unregister(this);
    registeredWith_ = nullptr;
}

}  // namespace engine
