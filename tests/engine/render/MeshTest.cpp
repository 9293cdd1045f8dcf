/*
 * Checks the built-in mesh shapes, the joining of meshes into one and the validation of mesh data.
 * Shapes() is the table that most of the shape tests loop over, building fresh meshes from it and
 * comparing them with known counts and volumes. SignedVolume and IsClosed judge a mesh by its
 * triangles alone, so they catch holes and wrong winding without relying on the stored normals.
 * Both read indices in threes and need them to be in range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Volume enclosed by the triangles, positive when they all face outwards.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // This product is six times the signed volume of the tetrahedron from the origin to the
        // triangle. Over a closed surface the parts outside cancel, so the result does not depend
        // on where the mesh lies; for an open one it does.
        v += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return static_cast<float>(v / 6.0);
}

// Every edge, after welding vertices at the same place, is used once in each direction.
bool IsClosed(const Mesh& m) {
    auto key = [&](std::uint32_t i) {
        Vector3 p = m.positions[i];
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) edges[{key(m.indices[i + e]), key(m.indices[i + (e + 1) % 3])}]++;
    for (auto& [edge, count] : edges) {
        // Two neighbours wound in opposite senses run along their common edge in the same
        // direction, which makes its count 2; a hole leaves an edge without its reverse.
        if (count != 1) return false;
        auto reverse = edges.find({edge.second, edge.first});
        if (reverse == edges.end() || reverse->second != 1) return false;
    }
    return true;
}

struct ShapeCase {
    const char* name;
    std::function<Mesh()> build;
    int triangles;
    bool closed;
    float volume;  // expected enclosed volume (closed shapes), within tessellation error
};

const float kPiF = 3.14159265f;

// The counts follow from the tessellation: a sphere of 32 by 16 has 14 bands of 32 quads and two
// pole bands of 32 single triangles, 896 + 64 = 960. The capsule's height of 3 includes its caps,
// so with radius 0.5 the straight part is 2 long, and the volume is that cylinder plus one whole
// sphere.
std::vector<ShapeCase> Shapes() {
    return {
        {"Box", [] { return Mesh::Box({2, 3, 4}); }, 12, true, 24},
        {"Plane", [] { return Mesh::Plane({4, 4}, 3); }, 18, false, 0},
        {"Sphere", [] { return Mesh::Sphere(1, 32, 16); }, 32 * 14 * 2 + 2 * 32, true, 4.0f / 3 * kPiF},
        {"Cylinder", [] { return Mesh::Cylinder(1, 2, 32); }, 32 * 2 + 2 * 32, true, kPiF * 2},
        {"Capsule", [] { return Mesh::Capsule(0.5f, 3, 32, 8); }, 9 * 64 - 2 * 32,
         true, kPiF * 0.25f * 2 + 4.0f / 3 * kPiF * 0.125f},
        {"Cone", [] { return Mesh::Cone(1, 3, 32); }, 32 + 32, true, kPiF * 3 / 3},
        {"Disc", [] { return Mesh::Disc(1, 20); }, 20, false, 0},
    };
}

}  // namespace

TEST(MeshShapes, EveryShapeHasValidDataUnitNormalsAndItsTriangleCount) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        Mesh m = c.build();
        std::string why;
        EXPECT_TRUE(m.Validate(&why)) << why;
        EXPECT_EQ(m.TriangleCount(), c.triangles);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        for (const Vector3& n : m.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
    }
}

// Flat sides cut inside the true curve: a 32-sided cylinder holds about 0.6 % less than the round
// one, well within the 3 % allowed.
TEST(MeshShapes, ClosedShapesAreWatertightAndWoundOutwards) {
    for (const ShapeCase& c : Shapes()) {
        if (!c.closed) continue;
        SCOPED_TRACE(c.name);
        Mesh m = c.build();
        EXPECT_TRUE(IsClosed(m));
        // A shape wound inside out has a negative volume; a tessellated one is a little smaller.
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * 0.03f);
    }
}

TEST(MeshShapes, TriangleWindingAgreesWithVertexNormals) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        Mesh m = c.build();
        int against = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            std::uint32_t a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
            Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
            // Zero counts as against, so a triangle without area fails as well.
            if (Vector3::Dot(face, m.normals[a] + m.normals[b] + m.normals[d]) <= 0) ++against;
        }
        EXPECT_EQ(against, 0);
    }
}

TEST(MeshShapes, FlatShapesFaceUp) {
    for (Mesh m : {Mesh::Plane(), Mesh::Disc()}) {
        for (const Vector3& n : m.normals) EXPECT_EQ(n, Vector3::up());
        for (const Vector3& p : m.positions) EXPECT_EQ(p.y, 0);
    }
}

TEST(MeshShapes, BoxSpansItsSize) {
    Bounds b = Mesh::Box({2, 3, 4}).ComputeBounds();
    EXPECT_EQ(b.min, (Vector3{-1, -1.5f, -2}));
    EXPECT_EQ(b.max, (Vector3{1, 1.5f, 2}));
}

TEST(MeshCombine, PartsAreMovedAndMirroredPartsStayOutwardFacing) {
    Mesh box = Mesh::Box();
    Mesh::Part parts[] = {
        {&box, Matrix4x4::TRS({5, 0, 0}, Quaternion::identity(), Vector3::one()), std::nullopt, 0},
        {&box, Matrix4x4::TRS({-5, 0, 0}, Quaternion::Euler(0, 90, 0), {-1, 2, 1}), std::nullopt, 0},
    };
    // The scale (-1, 2, 1) mirrors the second box, which turns its triangles inside out unless
    // their order is reversed; the volumes would then add up to 1 - 2 = -1 instead of 3.
    Mesh combined = Mesh::Combine(parts);
    EXPECT_TRUE(combined.Validate());
    EXPECT_EQ(combined.TriangleCount(), 24);
    EXPECT_NEAR(SignedVolume(combined), 1 + 2, 1e-4f);  // the mirrored, stretched box counts positive
    Bounds b = combined.ComputeBounds();
    EXPECT_NEAR(b.min.x, -5.5f, 1e-5f);
    EXPECT_NEAR(b.max.x, 5.5f, 1e-5f);
    for (const Vector3& n : combined.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
}

TEST(MeshCombine, SubMeshSlotsAndPartColoursAreKept) {
    Mesh box = Mesh::Box();
    Mesh disc = Mesh::Disc(0.5f, 8);
    Mesh::Part parts[] = {
        {&box, Matrix4x4::Identity(), Color::red(), 0},
        {&disc, Matrix4x4::Identity(), std::nullopt, 2},
        {&box, Matrix4x4::Identity(), std::nullopt, 0},
    };
    Mesh combined = Mesh::Combine(parts);
    ASSERT_EQ(combined.SubMeshCount(), 3);
    EXPECT_EQ(combined.GetSubMesh(0).indexCount, 2u * 36u);
    EXPECT_EQ(combined.GetSubMesh(1).indexCount, 0u);  // an unused slot stays, so slots line up with materials
    EXPECT_EQ(combined.GetSubMesh(2).indexCount, 8u * 3u);
    // One coloured part is enough to give every vertex a colour; the parts that set none are
    // filled with white.
    ASSERT_EQ(combined.colors.size(), combined.positions.size());
    EXPECT_EQ(combined.colors.front(), Color::red());
    EXPECT_EQ(combined.colors.back(), Color::white());
    EXPECT_TRUE(combined.Validate());
}

TEST(MeshValidate, RejectsDataTheGpuWouldReadOutOfBounds) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> damage;
    };
    // The undamaged box has 36 indices, so {30, 9} reaches to 39, and dropping one index leaves
    // 35, which is not a multiple of three.
    const Case cases[] = {
        {"index past the end", [](Mesh& m) { m.indices[4] = 999; }},
        {"partial triangle", [](Mesh& m) { m.indices.pop_back(); }},
        {"short normals", [](Mesh& m) { m.normals.pop_back(); }},
        {"short colours", [](Mesh& m) { m.colors.assign(3, Color::white()); }},
        {"sub-mesh past the end", [](Mesh& m) { m.subMeshes = {{30, 9}}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = Mesh::Box();
        c.damage(m);
        std::string why;
        EXPECT_FALSE(m.Validate(&why));
        EXPECT_FALSE(why.empty());
    }
}
