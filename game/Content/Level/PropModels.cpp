/*
 * Models are put together from scaled primitives, appended to the caller's MeshBuilder with a
 * colour and a material slot. A model function first makes one root matrix from its base, yaw and
 * scale, then passes it to Part with measures in the model's own frame, where y 0 is the surface
 * it stands on. Prop is the entry for level data: it picks a model function by type name, or
 * builds the simpler shapes itself from the prop's size.
 */
#include "Content/Level/PropModels.h"

#include <cmath>

#include "Content/Level/LevelMaterials.h"
#include "engine/core/Random.h"

namespace game::level::PropModels {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector3;

// The mesh is made on the first call and kept until the program ends, so the reference stays
// valid; the other unit shapes work the same way.
const Mesh& UnitBox() {
    static const Mesh m = Mesh::Box();
    return m;
}
const Mesh& UnitCylinder() {
    static const Mesh m = Mesh::Cylinder(0.5f, 1, 8);
    return m;
}
const Mesh& UnitSphere() {
    static const Mesh m = Mesh::Sphere(0.5f, 10, 7);
    return m;
}
const Mesh& UnitBlob() {
    static const Mesh m = Mesh::Sphere(0.5f, 7, 5);
    return m;
}
const Mesh& UnitCone() {
    static const Mesh m = Mesh::Cone(0.5f, 1, 8);
    return m;
}

namespace {

// A part of a model: a unit primitive scaled to `size`, centred at `at` in the model's frame.
void Part(MeshBuilder& b, const Matrix4x4& root, const Mesh& shape, Vector3 at, Vector3 size, Color color,
          int slot = kPlainSlot, Vector3 euler = {}) {
    // The root is applied last, so its scale stretches the offsets between parts along with the
    // parts, and a scaled model stays joined.
    b.AddMesh(shape, root * Place(at, euler, size), color, slot);
}

Matrix4x4 Root(Vector3 base, float yaw, Vector3 scale = Vector3::one()) { return Place(base, {0, yaw, 0}, scale); }

}  // namespace

void Tree(MeshBuilder& b, Vector3 base, float scale, std::uint32_t seed) {
    // One seed gives one tree: the yaw is drawn first, the leaf tint second. Another draw ahead of
    // these would change the look of trees already placed.
    engine::Random rng(seed);
    const Matrix4x4 root = Root(base, rng.Value() * 360, Vector3::one() * scale);
    const Color bark = Color::FromHex(0x6b4a32);
    const Color leaves = Color::Lerp(Color::FromHex(0x3f7a35), Color::FromHex(0x6a9a3a), rng.Value());
    Part(b, root, UnitBox(), {0, 1.2f, 0}, {0.3f, 2.4f, 0.3f}, bark);
    // The crown reaches from y 1.9 to 5.3 and swallows the top 0.5 of the 2.4 high trunk, so no
    // gap shows.
    Part(b, root, UnitBlob(), {0, 3.6f, 0}, {3.0f, 3.4f, 3.0f}, leaves);
}

void Lamp(MeshBuilder& b, Vector3 base, float yaw) {
    const Matrix4x4 root = Root(base, yaw);
    const Color metal = Color::FromHex(0x3b4148);
    Part(b, root, UnitBox(), {0, 2.5f, 0}, {0.14f, 5, 0.14f}, metal);
    Part(b, root, UnitBox(), {0, 5.0f, 0.45f}, {0.12f, 0.12f, 1.0f}, metal);
    Part(b, root, UnitBox(), {0, 4.92f, 0.9f}, {0.35f, 0.14f, 0.5f}, metal);
    // The glowing pane ends at y 4.82, just under the head's lower face at 4.85, so it shows from
    // below instead of being buried.
    Part(b, root, UnitBox(), {0, 4.84f, 0.9f}, {0.28f, 0.04f, 0.4f}, Color::white(), kLampSlot);
}

void WaterTank(MeshBuilder& b, Vector3 base, float scale) {
    const Matrix4x4 root = Root(base, 0, Vector3::one() * scale);
    const Color wood = Color::FromHex(0x8a6545), steel = Color::FromHex(0x4d5257);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in x and the next bit the side in z, so 0 to 3 visit the
        // four corners.
        const float x = i % 2 ? 0.8f : -0.8f, z = i / 2 ? 0.8f : -0.8f;
        Part(b, root, UnitBox(), {x, 0.6f, z}, {0.15f, 1.2f, 0.15f}, steel);
    }
    Part(b, root, UnitBox(), {0, 1.25f, 0}, {2.0f, 0.1f, 2.0f}, steel);
    Part(b, root, UnitCylinder(), {0, 2.3f, 0}, {2.2f, 2.0f, 2.2f}, wood);
    // The two bands are 2.26 wide against the tank's 2.2, standing out 0.03 all round so that
    // their faces don't coincide with the wood.
    Part(b, root, UnitCylinder(), {0, 1.9f, 0}, {2.26f, 0.12f, 2.26f}, steel);
    Part(b, root, UnitCylinder(), {0, 2.8f, 0}, {2.26f, 0.12f, 2.26f}, steel);
    Part(b, root, UnitCone(), {0, 3.6f, 0}, {2.4f, 0.8f, 2.4f}, steel);
}

void Antenna(MeshBuilder& b, Vector3 base, float scale) {
    const Matrix4x4 root = Root(base, 0, Vector3::one() * scale);
    const Color metal = Color::FromHex(0x9aa0a6);
    Part(b, root, UnitBox(), {0, 0.15f, 0}, {0.8f, 0.3f, 0.8f}, Color::FromHex(0x5a5f66));
    Part(b, root, UnitCylinder(), {0, 2.5f, 0}, {0.1f, 5, 0.1f}, metal);
    // The crossbars shorten with height: 0.9, 0.75 and 0.6 wide at y 2, 3 and 4.
    for (float y : {2.0f, 3.0f, 4.0f}) Part(b, root, UnitBox(), {0, y, 0}, {1.2f - y * 0.15f, 0.05f, 0.05f}, metal);
    Part(b, root, UnitSphere(), {0, 5.05f, 0}, {0.22f, 0.22f, 0.22f}, Color::white(), kSignalSlot);
}

void AcUnits(MeshBuilder& b, Vector3 base, float scale, std::uint32_t seed) {
    engine::Random rng(seed);
    const Matrix4x4 root = Root(base, rng.Value() < 0.5f ? 0.0f : 90.0f, Vector3::one() * scale);
    const int count = 1 + rng.Next(0, 3);
    for (int i = 0; i < count; ++i) {
        // Centres the row on the base whatever the count: two boxes sit at -0.75 and 0.75, leaving
        // 0.3 between their 1.2 wide bodies.
        const float x = (i - (count - 1) * 0.5f) * 1.5f;
        Part(b, root, UnitBox(), {x, 0.45f, 0}, {1.2f, 0.9f, 0.8f}, Color::FromHex(0xc9ccce));
        // The cylinder's axis is turned from y to z so the disc lies against the front face at z
        // 0.4, from which it stands out 0.02.
        Part(b, root, UnitCylinder(), {x, 0.6f, 0.41f}, {0.6f, 0.02f, 0.6f}, Color::FromHex(0x55595e), kPlainSlot,
             {90, 0, 0});
    }
}

void Car(MeshBuilder& b, Vector3 base, float yaw, Color paint, bool van) {
    const Matrix4x4 root = Root(base, yaw);
    const Color glass = Color::FromHex(0x27313d), tyre = Color::FromHex(0x1d1f22);
    const float length = van ? 4.8f : 4.2f;
    Part(b, root, UnitBox(), {0, 0.62f, 0}, {1.85f, 0.65f, length}, paint);
    if (van) {
        Part(b, root, UnitBox(), {0, 1.45f, -0.3f}, {1.8f, 1.05f, 3.6f}, paint);
        // The van's upper body ends at z 1.5, so the windscreen, reaching 1.545, lies just proud
        // of it.
        Part(b, root, UnitBox(), {0, 1.55f, 1.52f}, {1.7f, 0.6f, 0.05f}, glass);
    } else {
        Part(b, root, UnitBox(), {0, 1.2f, -0.2f}, {1.65f, 0.55f, 2.2f}, glass);
    }
    for (int i = 0; i < 4; ++i) {
        // Axles follow the length, at z ±1.344 for the 4.2 car. The wheels' radius equals their
        // centre height of 0.35, so they touch the ground.
        const float x = i % 2 ? 0.88f : -0.88f, z = (i / 2 ? 1 : -1) * length * 0.32f;
        Part(b, root, UnitCylinder(), {x, 0.35f, z}, {0.7f, 0.28f, 0.7f}, tyre, kPlainSlot, {0, 0, 90});
    }
    // The car's front is +z: lamp-slot lights go here, signal-slot ones at the back.
    Part(b, root, UnitBox(), {0.6f, 0.68f, length * 0.5f}, {0.35f, 0.16f, 0.05f}, Color::white(), kLampSlot);
    Part(b, root, UnitBox(), {-0.6f, 0.68f, length * 0.5f}, {0.35f, 0.16f, 0.05f}, Color::white(), kLampSlot);
    Part(b, root, UnitBox(), {0.6f, 0.68f, -length * 0.5f}, {0.3f, 0.14f, 0.05f}, Color::white(), kSignalSlot);
    Part(b, root, UnitBox(), {-0.6f, 0.68f, -length * 0.5f}, {0.3f, 0.14f, 0.05f}, Color::white(), kSignalSlot);
}

void Prop(MeshBuilder& b, const PropData& p) {
    const Vector3 s = p.size;
    // Tree, tank, antenna and ac take s.y as a uniform scale and ignore x and z; lamp and car
    // ignore the size altogether.
    if (p.type == "tree") return Tree(b, p.position, s.y, static_cast<std::uint32_t>(p.position.x * 31 + p.position.z * 17));
    if (p.type == "lamp") return Lamp(b, p.position, p.yaw);
    if (p.type == "tank") return WaterTank(b, p.position, s.y);
    if (p.type == "antenna") return Antenna(b, p.position, s.y);
    // With a fixed seed, props of this type share one count and one orientation.
    if (p.type == "ac") return AcUnits(b, p.position, s.y, 7);
    if (p.type == "car") return Car(b, p.position, p.yaw, p.color.value_or(Color::FromHex(0x2f6fb3)));
    // The size is left out of the root, so the shapes below can stretch some measures and keep
    // others, such as post thickness, fixed.
    const Matrix4x4 root = Root(p.position, p.yaw);
    if (p.type == "billboard") {
        const Color post = Color::FromHex(0x50555b);
        Part(b, root, UnitBox(), {-2.2f * s.x, 1.6f * s.y, 0}, {0.25f, 3.2f * s.y, 0.25f}, post);
        Part(b, root, UnitBox(), {2.2f * s.x, 1.6f * s.y, 0}, {0.25f, 3.2f * s.y, 0.25f}, post);
        Part(b, root, UnitBox(), {0, 4.6f * s.y, 0}, {6.4f * s.x, 3.2f * s.y, 0.3f}, p.color.value_or(Color::FromHex(0xf2c14e)));
        // The inner panel lies on the -z side, so a billboard at yaw 0 shows its face towards -z.
        Part(b, root, UnitBox(), {0, 4.6f * s.y, -0.17f}, {5.6f * s.x, 2.4f * s.y, 0.05f}, Color::FromHex(0xe85d4a));
        return;
    }
    if (p.type == "bench") {
        const Color wood = p.color.value_or(Color::FromHex(0x8c6239));
        // Only s.x counts for a bench: it gets longer, while seat height and depth stay the same.
        Part(b, root, UnitBox(), {0, 0.42f, 0}, {1.8f * s.x, 0.08f, 0.5f}, wood);
        Part(b, root, UnitBox(), {0, 0.7f, -0.24f}, {1.8f * s.x, 0.4f, 0.06f}, wood);
        Part(b, root, UnitBox(), {-0.8f * s.x, 0.2f, 0}, {0.08f, 0.4f, 0.45f}, Color::FromHex(0x3b3f44));
        Part(b, root, UnitBox(), {0.8f * s.x, 0.2f, 0}, {0.08f, 0.4f, 0.45f}, Color::FromHex(0x3b3f44));
        return;
    }
    // Crates and walls (and anything unknown): a box of the given edge lengths.
    const Color fallback = p.type == "wall" ? Color::FromHex(0xa89f91) : Color::FromHex(0xa57b4f);
    // Lifted by half its height, the box rests on the prop's position instead of being sunk into
    // it.
    Part(b, root, UnitBox(), {0, s.y * 0.5f, 0}, s, p.color.value_or(fallback));
    // The band is 2% wider than the box to avoid coinciding faces; an unknown type gets the box
    // without it.
    if (p.type == "crate")
        Part(b, root, UnitBox(), {0, s.y * 0.5f, 0}, {s.x * 1.02f, s.y * 0.15f, s.z * 1.02f}, fallback * Color{0.7f, 0.7f, 0.7f});
}

}  // namespace game::level::PropModels
