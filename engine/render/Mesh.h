// CPU geometry: vertex attributes, triangles and sub-meshes (one material slot each), with
// builders for the primitive shapes props are made of and Combine for compound props.
//
// Winding: Cross(b - a, c - a) of a triangle's corners points out of its front face, so front
// faces run clockwise on screen (the left-handed convention of engine/core/Math.h).
// Shapes are centred on the origin, unit-ish in size, with +y up.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderResource.h"

namespace engine {

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    Vector3 min, max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

class Mesh : public RenderResource {
public:
    // [Data] positions are required; normals, uvs and colours are either empty or one per position.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;  // multiplied into the material colour
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: a single sub-mesh over all indices
    std::string name;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;  // asserts on a bad index
    Bounds ComputeBounds() const;
    // False with the reason when attribute counts disagree or an index is out of range.
    bool Validate(std::string* why = nullptr) const;

    // [Shapes]
    static Mesh Box(Vector3 size = Vector3::one());
    static Mesh Plane(Vector2 size = {10, 10}, int segments = 1);  // in x/z, facing +y
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh Cylinder(float radius = 0.5f, float height = 2, int segments = 24);  // along y
    static Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);  // height includes the caps
    static Mesh Cone(float radius = 0.5f, float height = 1, int segments = 24);  // apex at +height/2
    static Mesh Disc(float radius = 0.5f, int segments = 24);  // in x/z, facing +y

    // [Compound props] Parts are transformed and appended; parts that name the same sub-mesh share
    // it. A part colour is written into the vertex colours (white for parts without one).
    struct Part {
        const Mesh* mesh = nullptr;
        Matrix4x4 transform;
        std::optional<Color> color;
        int subMesh = 0;
    };
    static Mesh Combine(std::span<const Part> parts);
};

}  // namespace engine
