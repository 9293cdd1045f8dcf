#include "Content/Level/PlaceDressing.h"

#include <cmath>

#include "Content/Level/CityBuilder.h"
#include "Content/Level/LevelMaterials.h"
#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "Content/Level/Vantage.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBeyondTargets = Vantage::kTargetMaxDistance + 25;  // where far dressing may stand
constexpr float kHorizon = 1400;                                     // the side of the water or sand

Vector3 AtBearing(float bearing, float distance, float y = 0) {
    const float a = bearing * engine::kDeg2Rad;
    return {std::sin(a) * distance, y, std::cos(a) * distance};
}

// The faces of a building that look towards the player, with what lies along them.
struct Face {
    Vector3 center;  // at ground level, on the wall
    Vector3 out, along;
    float width;
};
std::vector<Face> FacesTowardsVantage(const PlannedBuilding& b) {
    const Vector3 c{b.position.x, 0, b.position.y};
    const float w = b.size.x, d = b.size.y;
    const Face all[] = {{c + Vector3{w / 2, 0, 0}, {1, 0, 0}, {0, 0, 1}, d},
                        {c - Vector3{w / 2, 0, 0}, {-1, 0, 0}, {0, 0, 1}, d},
                        {c + Vector3{0, 0, d / 2}, {0, 0, 1}, {1, 0, 0}, w},
                        {c - Vector3{0, 0, d / 2}, {0, 0, -1}, {1, 0, 0}, w}};
    std::vector<Face> faces;
    for (const Face& f : all)
        if (f.out.x * -c.x + f.out.z * -c.z > 0) faces.push_back(f);
    return faces;
}

// A lit pane on the wall: one quad facing out, a sixth of a box's triangles; nobody sees its back.
void Pane(MeshBuilder& mesh, const Face& f, Vector3 center, float width, float height, int slot) {
    const Vector3 a = f.along * (width / 2), up{0, height / 2, 0};
    const Vector3 corners[4] = {center - a - up, center + a - up, center + a + up, center - a + up};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.AddQuad(corners, f.out, uv, Color::white(), slot);
}

void Harbour(MeshBuilder& mesh, const LevelLayout& layout) {
    mesh.AddBox({0, -0.35f, 0}, {kHorizon, 0.1f, kHorizon}, Color::FromHex(0x2f5f7f), kPlainSlot);  // the sea
    engine::Random rng(layout.data.city ? layout.data.city->seed * 7 + 1 : 7);
    const float quay = std::max(kBeyondTargets, layout.city.extent - 12);
    const Color paints[] = {Color::FromHex(0xc0392b), Color::FromHex(0x2e86c1), Color::FromHex(0x27ae60),
                            Color::FromHex(0xe67e22), Color::FromHex(0x8e44ad), Color::FromHex(0x95a5a6)};
    // Containers in rows along the quay, two or three high.
    for (float bearing = 50; bearing <= 190; bearing += 7) {
        const Vector3 at = AtBearing(bearing, quay - 6 + rng.Value() * 4);
        const int high = 1 + rng.Next(0, 3);
        for (int level = 0; level < high; ++level)
            mesh.AddBox(at + Vector3{0, 1.3f + level * 2.6f, 0}, {6, 2.5f, 2.4f}, paints[rng.Next(0, 6)], kPlainSlot,
                        bearing + 90);
    }
    // Gantry cranes on the quay's edge, their booms out over the water.
    const Color yellow = Color::FromHex(0xe0b020), dark = Color::FromHex(0x3b3f45);
    for (float bearing : {70.0f, 112.0f, 150.0f, 183.0f}) {
        const Vector3 base = AtBearing(bearing, quay + 6);
        const Vector3 out = AtBearing(bearing, 1), side{out.z, 0, -out.x};
        for (float s : {-4.0f, 4.0f})
            for (float f : {-3.0f, 3.0f}) mesh.AddBox(base + side * s + out * f + Vector3{0, 18, 0}, {1.1f, 36, 1.1f}, yellow, kPlainSlot);
        mesh.AddBox(base + Vector3{0, 36.5f, 0}, {9.5f, 1.8f, 9.5f}, yellow, kPlainSlot, bearing);
        mesh.AddBox(base + out * 12 + Vector3{0, 38, 0}, {1.6f, 1.4f, 44}, yellow, kPlainSlot, bearing);  // the boom
        mesh.AddBox(base + Vector3{0, 39.5f, 0}, {3.4f, 2.8f, 3.4f}, dark, kPlainSlot, bearing);
        mesh.AddBox(base + Vector3{0, 41.5f, 0}, {0.6f, 0.6f, 0.6f}, Color::white(), kSignalSlot);
    }
}

void Downtown(MeshBuilder& mesh, const LevelLayout& layout) {
    for (const PlannedBuilding& b : layout.city.buildings) {
        engine::Random rng(b.detailSeed ^ 0x9e3779b9u);
        for (const Face& f : FacesTowardsVantage(b)) {
            // Lit windows: a share of the bays, floor by floor, flush on the wall.
            // The facade's window bays start at the wall's low end.
            const int bays = std::max(1, static_cast<int>(f.width / CityBuilder::kBayWidth));
            for (float y = CityBuilder::kFloorHeight * 0.55f; y < b.height - 1; y += CityBuilder::kFloorHeight)
                for (int i = 0; i < bays; ++i) {
                    if (rng.Value() > 0.28f) continue;
                    const float u = -f.width / 2 + (i + 0.5f) * CityBuilder::kBayWidth;
                    const Vector3 at = f.center + f.along * u + f.out * 0.04f + Vector3{0, y, 0};
                    Pane(mesh, f, at, 1.7f, 1.5f, kLampSlot);
                }
            // Neon along the top of the wall on every other tall building.
            if (b.height > 20 && rng.Value() < 0.5f) {
                const Vector3 at = f.center + f.out * 0.12f + Vector3{0, b.height - 1.2f, 0};
                Pane(mesh, f, at, f.width * 0.8f, 0.5f, rng.Value() < 0.5f ? kSignalSlot : kLampSlot);
            }
        }
    }
}

void Garden(MeshBuilder& mesh, const LevelLayout& layout) {
    const Color lawn = Color::FromHex(0x5f8f4a), hedge = Color::FromHex(0x3f6b35);
    for (const PlannedBuilding& b : layout.city.buildings) {
        if (b.roof != "none" || b.height > 24) continue;
        const Vector3 top{b.position.x, b.height, b.position.y};
        mesh.AddBox(top + Vector3{0, 0.1f, 0}, {b.size.x - 0.8f, 0.2f, b.size.y - 0.8f}, lawn, kPlainSlot);
        mesh.AddBox(top + Vector3{0, 0.45f, b.size.y / 2 - 0.9f}, {b.size.x - 1.2f, 0.5f, 0.6f}, hedge, kPlainSlot);
        engine::Random rng(b.detailSeed ^ 0x51ed27u);
        const int trees = 1 + rng.Next(0, 2);
        for (int i = 0; i < trees; ++i) {
            const Vector3 at = top + Vector3{(rng.Value() - 0.5f) * b.size.x * 0.5f, 0.2f, (rng.Value() - 0.5f) * b.size.y * 0.5f};
            PropModels::Tree(mesh, at, 0.55f + rng.Value() * 0.2f, b.detailSeed + i);
        }
    }
}

void Highway(MeshBuilder& mesh, const PlaceStyle& place, const LevelLayout& layout) {
    mesh.AddBox({0, -0.06f, 0}, {kHorizon, 0.1f, kHorizon}, place.ground * Color{0.95f, 0.95f, 0.95f}, kPlainSlot);
    // The highway runs through the town along the second street east of the centre, past the
    // foot of the player's perch, and on out to the horizon both ways; it is as flat as the street.
    const float x = layout.city.streetStep * 1.5f;
    mesh.AddBox({x, 0.04f, 0}, {9, 0.08f, 900}, Color::FromHex(0x3a3a3c), kPlainSlot);
    for (float z = -440; z < 440; z += 12)
        mesh.AddBox({x, 0.09f, z}, {0.3f, 0.04f, 5}, Color::FromHex(0xf2c94c), kPlainSlot);
    for (float side : {-4.1f, 4.1f}) mesh.AddBox({x + side, 0.09f, 0}, {0.2f, 0.04f, 900}, Color::FromHex(0xe8e4d0), kPlainSlot);
    // Mesas on the horizon.
    engine::Random rng(layout.data.city ? layout.data.city->seed * 13 + 3 : 13);
    const Color rock = Color::FromHex(0xa0603a);
    for (float bearing = 30; bearing <= 215; bearing += 26 + rng.Value() * 10) {
        const Vector3 at = AtBearing(bearing, 380 + rng.Value() * 120);
        const float w = 40 + rng.Value() * 50, h = 30 + rng.Value() * 40;
        mesh.AddBox(at + Vector3{0, h / 2, 0}, {w, h, w * 0.7f}, rock, kPlainSlot, bearing);
        mesh.AddBox(at + Vector3{0, h + 3, 0}, {w * 0.8f, 6, w * 0.55f}, rock * Color{1.1f, 1.05f, 1}, kPlainSlot, bearing);
    }
}

}  // namespace

void PlaceDressing::Build(GameObject& root, const PlaceStyle& place, const LevelLayout& layout) {
    if (place.dressing == Dressing::None) return;
    GameObject& go = GameObject::Create("Dressing", &root);
    MeshBuilder mesh(kCitySlots);
    switch (place.dressing) {
        case Dressing::Harbour: Harbour(mesh, layout); break;
        case Dressing::Downtown: Downtown(mesh, layout); break;
        case Dressing::Garden: Garden(mesh, layout); break;
        case Dressing::Highway: Highway(mesh, place, layout); break;
        case Dressing::None: break;
    }
    AddCityRenderer(go, mesh, "Dressing");
}

}  // namespace game::level
