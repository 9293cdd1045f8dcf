/*
 * Grows one shared vertex pool and a separate index list for each sub-mesh. AddBox and
 * AddFacadeBox work out corners and texture coordinates and pass every face to AddQuad, while
 * AddMesh appends a finished mesh directly. Both routes add a position, normal, texture coordinate
 * and colour for each vertex, so the four arrays stay in step and one index serves them all. Build
 * then joins the index lists in sub-mesh order, so parts may be added in any order before it.
 */
#include "Content/Level/MeshBuilder.h"

#include <cassert>
#include <cmath>

namespace game::level {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

Matrix4x4 Place(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return Matrix4x4::TRS(position, engine::Quaternion::Euler(eulerDegrees), scale);
}

void MeshBuilder::AddQuad(const Vector3 (&p)[4], Vector3 normal, const Vector2 (&uv)[4], Color color, int subMesh) {
    assert(subMesh >= 0 && subMesh < static_cast<int>(indices_.size()) && "MeshBuilder: no such sub-mesh");
    // Read before the corners are pushed, since the indices count from the start of the whole
    // pool.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    for (int i = 0; i < 4; ++i) {
        positions_.push_back(p[i]);
        normals_.push_back(normal);
        uvs_.push_back(uv[i]);
        colors_.push_back(color);
    }
    // Front faces are those whose Cross(b - a, c - a) points out (see Mesh.h).
    const bool forward = Vector3::Dot(Vector3::Cross(p[1] - p[0], p[2] - p[0]), normal) >= 0;
    auto& out = indices_[subMesh];
    // Both orders split the quad along p0-p2. Corners (0,0,0), (1,0,0), (1,1,0) give a cross
    // product of (0,0,1), so a normal of (0,0,-1) takes the reversed order.
    if (forward)
        out.insert(out.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        out.insert(out.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void MeshBuilder::AddBox(Vector3 center, Vector3 size, Color color, int subMesh, float yaw, bool withBottom) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        if (!withBottom && f.normal.y < 0) continue;
        Vector3 p[4];
        const Vector3 corners[4] = {f.normal - f.u - f.v, f.normal + f.u - f.v, f.normal + f.u + f.v, f.normal - f.u + f.v};
        // Scaling comes before the turn, so `size` is measured along the box's own axes: size
        // (4,2,6) puts corner (1,-1,-1) at (2,-1,-3) before yaw and centre apply.
        for (int i = 0; i < 4; ++i) p[i] = center + turn * Vector3::Scale(corners[i], h);
        AddQuad(p, turn * f.normal, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color, subMesh);
    }
}

void MeshBuilder::AddFacadeBox(Vector3 min, Vector3 max, Color wall, Color roof, int wallSubMesh, int roofSubMesh,
                               float bayWidth, float floorHeight) {
    const float w = max.x - min.x, d = max.z - min.z, h = max.y - min.y;
    // Whole bays across each face, so a window never sits cut at a corner.
    const float baysX = std::max(1.0f, std::round(w / bayWidth)), baysZ = std::max(1.0f, std::round(d / bayWidth));
    // Not rounded, unlike the bays: a wall 10 high with floors of 3 ends at v = 3.33, cutting the
    // top row instead of stretching it.
    const float floors = h / floorHeight;
    auto wallQuad = [&](Vector3 a, Vector3 b, Vector3 normal, float bays) {
        const Vector3 p[4] = {a, b, {b.x, max.y, b.z}, {a.x, max.y, a.z}};
        AddQuad(p, normal, {{0, 0}, {bays, 0}, {bays, floors}, {0, floors}}, wall, wallSubMesh);
    };
    // The walls' ends are listed the same way round the footprint, so u never runs mirrored on the
    // opposite side; AddQuad corrects only the winding.
    wallQuad({min.x, min.y, min.z}, {max.x, min.y, min.z}, {0, 0, -1}, baysX);
    wallQuad({max.x, min.y, max.z}, {min.x, min.y, max.z}, {0, 0, 1}, baysX);
    wallQuad({min.x, min.y, max.z}, {min.x, min.y, min.z}, {-1, 0, 0}, baysZ);
    wallQuad({max.x, min.y, min.z}, {max.x, min.y, max.z}, {1, 0, 0}, baysZ);
    const Vector3 top[4] = {{min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
    AddQuad(top, {0, 1, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, roof, roofSubMesh);
}

// Indices are copied in their own order, so `transform` must not mirror, and it needs an inverse,
// so no scale may be zero.
void MeshBuilder::AddMesh(const engine::Mesh& mesh, const Matrix4x4& transform, Color color, int subMesh) {
    assert(subMesh >= 0 && subMesh < static_cast<int>(indices_.size()) && "MeshBuilder: no such sub-mesh");
    const auto base = static_cast<std::uint32_t>(positions_.size());
    // Normals go through the inverse transpose, so squashed spheres keep their shading right.
    const Matrix4x4 inverse = transform.Inverse();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        positions_.push_back(transform.MultiplyPoint(mesh.positions[i]));
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        Vector3 t{inverse.m[0][0] * n.x + inverse.m[0][1] * n.y + inverse.m[0][2] * n.z,
                  inverse.m[1][0] * n.x + inverse.m[1][1] * n.y + inverse.m[1][2] * n.z,
                  inverse.m[2][0] * n.x + inverse.m[2][1] * n.y + inverse.m[2][2] * n.z};
        // The inverse changes lengths: a y scale of 0.5 takes (0.6,0.8,0) to (0.6,1.6,0), which
        // must be brought back to unit length.
        normals_.push_back(t.Normalized());
        uvs_.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{});
        colors_.push_back(i < mesh.colors.size() ? mesh.colors[i] * color : color);
    }
    auto& out = indices_[subMesh];
    for (std::uint32_t index : mesh.indices) out.push_back(base + index);
}

int MeshBuilder::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& list : indices_) n += list.size();
    return static_cast<int>(n / 3);
}

engine::Mesh MeshBuilder::Build(std::string name) const {
    engine::Mesh mesh;
    mesh.name = std::move(name);
    mesh.positions = positions_;
    mesh.normals = normals_;
    mesh.uvs = uvs_;
    mesh.colors = colors_;
    for (const auto& list : indices_) {
        engine::SubMesh sub;
        // Taken before the list is appended: lists of 6 and 12 indices start at 0 and 6. An empty
        // list still gets its entry, which keeps sub-mesh numbers matched to material slots.
        sub.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
        sub.indexCount = static_cast<std::uint32_t>(list.size());
        mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
        mesh.subMeshes.push_back(sub);
    }
    return mesh;
}

}  // namespace game::level
