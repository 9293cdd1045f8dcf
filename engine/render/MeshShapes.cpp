// The primitive shapes of Mesh. Each surface is a grid of vertices wound by one helper, so every
// shape follows the same front-face rule.
#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

struct Vertex {
    Vector3 position, normal;
    Vector2 uv;
};

// Appends to all three lists together, which keeps them equally long, and returns the new vertex's
// index.
std::uint32_t Add(Mesh& m, const Vertex& v) {
    m.positions.push_back(v.position);
    m.normals.push_back(v.normal);
    m.uvs.push_back(v.uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// One triangle, wound so that it faces along `outward`.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
    // Only the sign of the dot product counts, so `outward` need not be unit length. Corners (0,
    // 0, 0), (1, 0, 0), (0, 0, 1) give a cross product of (0, -1, 0); for an upward face b and c
    // are swapped.
    Vector3 n = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A (columns + 1) x (rows + 1) grid of vertices from `at(u, v)`, u and v in 0 ... 1, joined into
// quads. Quads whose two corners on one edge coincide (the poles) become single triangles.
template <class At>
void AddGrid(Mesh& m, int columns, int rows, At at) {
    // Indices start after the vertices already present, so one mesh can hold several grids, as Box
    // does with six.
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            Vertex v = at(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
            // Replaces whatever uv the callback returned, which is why the shapes leave theirs
            // empty. On round shapes the first and last columns share positions but keep u = 0 and
            // u = 1, so the texture does not run backwards across the seam.
            v.uv = {static_cast<float>(c) / columns, static_cast<float>(r) / rows};
            Add(m, v);
        }
    auto index = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    // Compares squared distance, so points within about 1e-6 units count as one. An exact test
    // could miss a pole, where the sine of a rounded pi is not quite zero.
    auto same = [&](std::uint32_t a, std::uint32_t b) { return (m.positions[a] - m.positions[b]).SqrMagnitude() < 1e-12f; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            std::uint32_t a = index(c, r), b = index(c + 1, r), d = index(c, r + 1), e = index(c + 1, r + 1);
            // The winding rests on these normals, so a callback must return ones that point out of
            // the shape.
            Vector3 outward = m.normals[a] + m.normals[b] + m.normals[d] + m.normals[e];
            if (!same(a, b)) AddTriangle(m, a, b, e, outward);
            if (!same(d, e)) AddTriangle(m, a, e, d, outward);
        }
}

// A full turn for t in 0 ... 1, from +x towards +z. Passing the sine and cosine of a polar angle
// as radius and y gives a point on the unit sphere.
Vector3 OnCircle(float t, float radius, float y) {
    float angle = t * 2 * kPi;
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A fan around a centre vertex. The rim gets its own vertices with the flat normal, so the edge
// against a cylinder or cone wall stays sharp; the uvs cut a circle out of the picture's middle.
void AddDisc(Mesh& m, float radius, float y, Vector3 normal, int segments) {
    const std::uint32_t center = Add(m, {{0, y, 0}, normal, {0.5f, 0.5f}});
    const auto ring = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        Vector3 p = OnCircle(t, radius, y);
        Add(m, {p, normal, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)}});
    }
    for (int i = 0; i < segments; ++i) AddTriangle(m, center, ring + i, ring + i + 1, normal);
}

}  // namespace

Mesh Mesh::Box(Vector3 size) {
    Mesh m;
    m.name = "Box";
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces)
        AddGrid(m, 1, 1, [&](float u, float v) {
            // Picks a corner of the cube from -1 to 1, then scales it by the half size. For size
            // (2, 1, 4), the +x face at u = v = 0 gives (1, -1, -1), then (1, -0.5, -2).
            Vector3 p = f.normal + f.u * (u * 2 - 1) + f.v * (v * 2 - 1);
            return Vertex{Vector3::Scale(p, h), f.normal, {}};
        });
    return m;
}

Mesh Mesh::Plane(Vector2 size, int segments) {
    Mesh m;
    m.name = "Plane";
    // AddGrid divides by this count, so zero must not reach it.
    segments = std::max(1, segments);
    AddGrid(m, segments, segments, [&](float u, float v) {
        return Vertex{{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {}};
    });
    return m;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    Mesh m;
    m.name = "Sphere";
    segments = std::max(3, segments);
    // Two rings are the fewest that leave a row of vertices between the poles.
    rings = std::max(2, rings);
    AddGrid(m, segments, rings, [&](float u, float v) {
        float polar = (1 - v) * kPi;  // v = 0 at the bottom pole
        Vector3 n = OnCircle(u, std::sin(polar), std::cos(polar));
        return Vertex{n * radius, n.Normalized(), {}};
    });
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cylinder";
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    AddGrid(m, segments, 1, [&](float u, float v) {
        Vector3 n = OnCircle(u, 1, 0);
        return Vertex{OnCircle(u, radius, (v * 2 - 1) * h), n, {}};
    });
    AddDisc(m, radius, h, Vector3::up(), segments);
    AddDisc(m, radius, -h, Vector3::down(), segments);
    return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    m.name = "Capsule";
    segments = std::max(3, segments);
    const int half = std::max(1, rings / 2);
    // Half the length of the wall: height 2 and radius 0.5 leave 0.5 on either side of the centre.
    // A height below twice the radius gives a plain sphere, taller than asked.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    // Two hemispheres of `half` rings each; the rows at the equator repeat, one per hemisphere,
    // and the quads between them are the straight wall.
    const int rows = 2 * half + 1;
    AddGrid(m, segments, rows, [&](float u, float v) {
        // Rounding recovers the whole row number, which truncation could put one too low after the
        // division in AddGrid.
        int row = static_cast<int>(std::lround(v * rows));
        bool upper = row > half;
        // With 8 rings, half is 4: rows 0 to 4 climb from the bottom pole to the equator, rows 5
        // to 9 from the equator to the top. Rows 4 and 5 share the same angle and differ only by
        // the straight offset.
        float polar = upper ? (1 - static_cast<float>(row - half - 1) / half) * kPi * 0.5f
                            : kPi - static_cast<float>(row) / half * kPi * 0.5f;
        Vector3 n = OnCircle(u, std::sin(polar), std::cos(polar));
        return Vertex{n * radius + Vector3{0, upper ? straight : -straight, 0}, n.Normalized(), {}};
    });
    return m;
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cone";
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const float slant = std::atan2(radius, height);  // the wall's tilt away from vertical
    AddGrid(m, segments, 1, [&](float u, float v) {
        // The normal leans up by the slant: radius 0.5 and height 1 give about 0.89 outwards and
        // 0.45 up.
        Vector3 n = OnCircle(u, std::cos(slant), std::sin(slant));
        // The apex is repeated for each column so that each copy keeps its own normal.
        Vector3 p = v < 0.5f ? OnCircle(u, radius, -h) : Vector3{0, h, 0};
        return Vertex{p, n.Normalized(), {}};
    });
    AddDisc(m, radius, -h, Vector3::down(), segments);
    return m;
}

Mesh Mesh::Disc(float radius, int segments) {
    Mesh m;
    m.name = "Disc";
    AddDisc(m, radius, 0, Vector3::up(), std::max(3, segments));
    return m;
}

}  // namespace engine
