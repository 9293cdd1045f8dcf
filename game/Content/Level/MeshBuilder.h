// Collects the triangles of a compound model (a city block, an alien's head) into one mesh
// with a few sub-meshes, one per material slot. Unlike Mesh::Combine it gives boxes texture
// coordinates in world units, so that a facade picture repeats once per window bay whatever
// the building's size.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game::level {

class MeshBuilder {
public:
    explicit MeshBuilder(int subMeshes = 1) : indices_(subMeshes) {}

    // A quad p0 p1 p2 p3 (in order around its edge), facing `normal` whichever way it was listed.
    void AddQuad(const engine::Vector3 (&p)[4], engine::Vector3 normal, const engine::Vector2 (&uv)[4],
                 engine::Color color, int subMesh);
    // A box turned by `yaw` degrees about its centre's vertical axis; `withBottom` false leaves
    // out the face nobody sees on the ground.
    void AddBox(engine::Vector3 center, engine::Vector3 size, engine::Color color, int subMesh, float yaw = 0,
                bool withBottom = false);
    // An axis-aligned building body: walls in `wallSubMesh` with texture coordinates counting
    // window bays (u) and floors (v), the roof in `roofSubMesh`.
    void AddFacadeBox(engine::Vector3 min, engine::Vector3 max, engine::Color wall, engine::Color roof,
                      int wallSubMesh, int roofSubMesh, float bayWidth, float floorHeight);
    // Any mesh, placed by `transform`, all of its triangles into one sub-mesh.
    void AddMesh(const engine::Mesh& mesh, const engine::Matrix4x4& transform, engine::Color color, int subMesh);

    bool Empty() const { return positions_.empty(); }
    int TriangleCount() const;
    engine::Mesh Build(std::string name) const;

private:
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Vector2> uvs_;
    std::vector<engine::Color> colors_;
    std::vector<std::vector<std::uint32_t>> indices_;
};

// Placement helpers for building models out of parts.
engine::Matrix4x4 Place(engine::Vector3 position, engine::Vector3 eulerDegrees = {},
                        engine::Vector3 scale = engine::Vector3::one());

}  // namespace game::level
