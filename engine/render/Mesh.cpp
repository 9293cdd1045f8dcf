/*
 * Answers questions about a mesh's CPU data and merges several meshes into one. Combine makes two
 * passes over its parts: the first settles which optional attributes the result carries, the
 * second transforms vertices and gathers indices per slot, which are then laid end to end as
 * sub-mesh ranges. Validate is where attribute counts and index ranges are checked; Combine takes
 * them for granted.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace engine {

SubMesh Mesh::GetSubMesh(int index) const {
    assert(index >= 0 && index < SubMeshCount() && "Mesh::GetSubMesh: no such sub-mesh");
    // An empty list stands for one range over all indices, so callers need no special case.
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes[index];
}

Bounds Mesh::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starting from the first vertex keeps the origin out of the box when the mesh lies away from
    // it.
    Bounds b{positions[0], positions[0]};
    for (const Vector3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

bool Mesh::Validate(std::string* why) const {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return fail("normal count differs from position count");
    if (!uvs.empty() && uvs.size() != n) return fail("uv count differs from position count");
    if (!colors.empty() && colors.size() != n) return fail("colour count differs from position count");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (std::uint32_t i : indices)
        if (i >= n) return fail("index " + std::to_string(i) + " is past the last vertex");
    // Widening before the addition keeps firstIndex + indexCount from wrapping at 32 bits where
    // size_t is wider.
    for (const SubMesh& s : subMeshes)
        if (s.indexCount % 3 != 0 || std::size_t{s.firstIndex} + s.indexCount > indices.size())
            return fail("a sub-mesh lies outside the index list");
    return true;
}

namespace {

// The matrix that carries normals: the inverse transpose of the upper 3x3.
Matrix4x4 NormalMatrix(const Matrix4x4& m) {
    // Under uneven scale a normal must shrink where the surface stretches: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0), which Combine then normalises.
    Matrix4x4 linear = m;
    linear.m[3][0] = linear.m[3][1] = linear.m[3][2] = 0;
    Matrix4x4 inv = linear.Inverse();
    Matrix4x4 t;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) t.m[c][r] = inv.m[r][c];
    return t;
}

float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace

Mesh Mesh::Combine(std::span<const Part> parts) {
    bool anyColor = false, anyUv = false;
    for (const Part& p : parts) {
        assert(p.mesh && "Mesh::Combine: a part without a mesh");
        assert(p.subMesh >= 0 && "Mesh::Combine: negative sub-mesh");
        // One part with colours or uvs makes all vertices of the result carry them, as an
        // attribute list must be empty or as long as positions.
        anyColor |= p.color.has_value() || !p.mesh->colors.empty();
        anyUv |= !p.mesh->uvs.empty();
    }

    Mesh out;
    std::map<int, std::vector<std::uint32_t>> bySubMesh;  // ordered, so slots come out in order
    for (const Part& p : parts) {
        const Mesh& src = *p.mesh;
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        const Matrix4x4 normalMatrix = NormalMatrix(p.transform);
        for (std::size_t i = 0; i < src.positions.size(); ++i) {
            out.positions.push_back(p.transform.MultiplyPoint(src.positions[i]));
            Vector3 n = src.normals.empty() ? Vector3::up() : normalMatrix.MultiplyVector(src.normals[i]).Normalized();
            out.normals.push_back(n);
            if (anyUv) out.uvs.push_back(src.uvs.empty() ? Vector2{} : src.uvs[i]);
            if (anyColor) {
                Color c = src.colors.empty() ? Color::white() : src.colors[i];
                out.colors.push_back(p.color ? c * *p.color : c);
            }
        }
        // A mirroring transform turns triangles inside out; swap two corners to keep them facing out.
        const bool mirrored = Determinant3(p.transform) < 0;
        auto& dst = bySubMesh[p.subMesh];
        // All of a part's triangles go to its one slot, whatever sub-meshes its source had. With
        // base 8, corners 0, 1, 2 become 8, 9, 10, or 8, 10, 9 when mirrored.
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            dst.push_back(base + src.indices[i]);
            dst.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
            dst.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
        }
    }
    const int slots = bySubMesh.empty() ? 0 : bySubMesh.rbegin()->first + 1;
    for (int slot = 0; slot < slots; ++slot) {
        SubMesh s{static_cast<std::uint32_t>(out.indices.size()), 0};
        // Unused slot numbers still get an empty range so that later ones keep their material
        // index: parts on 0 and 2 give three sub-meshes, the middle one with indexCount 0.
        if (auto it = bySubMesh.find(slot); it != bySubMesh.end()) {
            out.indices.insert(out.indices.end(), it->second.begin(), it->second.end());
            s.indexCount = static_cast<std::uint32_t>(it->second.size());
        }
        out.subMeshes.push_back(s);
    }
    if (slots == 1) out.subMeshes.clear();
    return out;
}

}  // namespace engine
