#include "Content/Level/PerchBuilder.h"

#include <algorithm>
#include <memory>

#include "Content/Level/LevelMaterials.h"
#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The footprints, as half sides, and how far inside its front edges the eye stands.
struct Footprint {
    Vector2 half;
    float margin;
};
constexpr Footprint kHighrise{{7, 7}, 1.0f};
constexpr Footprint kGarden{{8, 8}, 1.2f};
constexpr Footprint kMesa{{22, 22}, 1.5f};
constexpr Footprint kCraneDeck{{3.6f, 4.2f}, 0.8f};
constexpr float kDeckThickness = 0.5f;

// Every view turns between bearings 40 and 200, so it always leaves a footprint across its +x
// or its -z edge: the eye stands near both, and the perch reaches back towards bearing 315.
Vector2 CentreBehind(const Vantage& v, Footprint f) {
    return {v.eye.x - (f.half.x - f.margin), v.eye.z + (f.half.y - f.margin)};
}

float StandingHeight(const Vantage& v) { return v.eye.y - Vantage::kStandingEye; }

SolidBox Box(Vector2 centre, Vector2 half, float bottom, float top) {
    return {{centre.x - half.x, bottom, centre.y - half.y}, {centre.x + half.x, top, centre.y + half.y}};
}

void AddCollider(GameObject& go, const SolidBox& box) {
    auto& collider = go.AddComponent<engine::BoxCollider>();
    collider.SetCenter((box.min + box.max) * 0.5f);
    collider.SetSize(box.max - box.min);
}

void AddSolid(MeshBuilder& mesh, GameObject& go, const SolidBox& box, Color color) {
    mesh.AddBox((box.min + box.max) * 0.5f, box.max - box.min, color, kPlainSlot);
    AddCollider(go, box);
}

// [SECTION] Crane

std::vector<SolidBox> CraneSolids(const Vantage& v) {
    const Vector2 c = CentreBehind(v, kCraneDeck);
    const float deckTop = StandingHeight(v), legTop = deckTop - kDeckThickness;
    std::vector<SolidBox> solids{Box(c, kCraneDeck.half, legTop, deckTop)};
    const Vector2 inset = kCraneDeck.half - Vector2{0.45f, 0.45f};
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) solids.push_back(Box(c + Vector2{sx * inset.x, sz * inset.y}, {0.45f, 0.45f}, 0, legTop));
    return solids;
}

void Crane(MeshBuilder& mesh, GameObject& go, const Vantage& v, Color yellow) {
    const Color dark = Color::FromHex(0x3b3f45), glass = Color::FromHex(0x22303c);
    const std::vector<SolidBox> solids = CraneSolids(v);
    for (const SolidBox& s : solids) AddSolid(mesh, go, s, yellow);
    const Vector2 c = CentreBehind(v, kCraneDeck);
    const float deck = StandingHeight(v);
    // Ties between the legs' tops, the gantry that reads as a crane from below.
    const float tie = deck - kDeckThickness - 0.5f;
    for (float sz : {-1.0f, 1.0f})
        mesh.AddBox({c.x, tie, c.y + sz * (kCraneDeck.half.y - 0.45f)}, {kCraneDeck.half.x * 2, 0.6f, 0.5f}, yellow, kPlainSlot);
    for (float sx : {-1.0f, 1.0f})
        mesh.AddBox({c.x + sx * (kCraneDeck.half.x - 0.45f), tie, c.y}, {0.5f, 0.6f, kCraneDeck.half.y * 2}, yellow, kPlainSlot);
    // The cab behind the eye, its windows dark.
    const SolidBox cab = Box(c + Vector2{-1.2f, 1.4f}, {1.5f, 1.5f}, deck, deck + 2.6f);
    AddSolid(mesh, go, cab, yellow);
    mesh.AddBox((cab.min + cab.max) * 0.5f + Vector3{0, 0.4f, 0}, cab.max - cab.min + Vector3{0.06f, -1.7f, 0.06f}, glass, kPlainSlot);
    // A rail along the deck's front edges.
    const float railY = deck + 1.0f;
    mesh.AddBox({c.x + kCraneDeck.half.x - 0.05f, railY, c.y}, {0.08f, 0.08f, kCraneDeck.half.y * 2}, dark, kPlainSlot);
    mesh.AddBox({c.x, railY, c.y - kCraneDeck.half.y + 0.05f}, {kCraneDeck.half.x * 2, 0.08f, 0.08f}, dark, kPlainSlot);
    // The mast just behind the eye and the boom straight out over the view, high enough to
    // clear every target; the cab hangs under it.
    const Vector3 f = v.Forward();
    const Vector3 behind = v.eye - f * 4;
    const Vector3 mast{std::clamp(behind.x, c.x - kCraneDeck.half.x + 0.6f, c.x + kCraneDeck.half.x - 0.6f), 0,
                       std::clamp(behind.z, c.y - kCraneDeck.half.y + 0.6f, c.y + kCraneDeck.half.y - 0.6f)};
    mesh.AddBox(mast + Vector3{0, (deck + v.eye.y + 8.5f) / 2, 0}, {0.9f, v.eye.y + 8.5f - deck, 0.9f}, yellow, kPlainSlot);
    const Vector3 boomBase{mast.x, v.eye.y + 7.5f, mast.z};
    // Seen from below: these keep their bottom faces.
    mesh.AddBox(boomBase + f * 14, {1.3f, 1.3f, 46}, yellow, kPlainSlot, v.yaw, true);
    for (float s : {-0.5f, 0.5f})  // the boom's lattice, as two chords under it
        mesh.AddBox(boomBase + f * 14 + Vector3{f.z, 0, -f.x} * s + Vector3{0, -1.1f, 0}, {0.25f, 0.25f, 46}, yellow, kPlainSlot, v.yaw, true);
    mesh.AddBox(boomBase - f * 8 + Vector3{0, -1, 0}, {3, 2.4f, 3}, dark, kPlainSlot, v.yaw, true);  // the counterweight
    mesh.AddBox(boomBase + f * 36.5f + Vector3{0, -1, 0}, {0.5f, 0.5f, 0.5f}, Color::white(), kSignalSlot, 0, true);
}

// [SECTION] Roofs

void HighriseRoof(MeshBuilder& mesh, const Vantage& v) {
    const Vector2 c = CentreBehind(v, kHighrise);
    const float roof = StandingHeight(v);
    const Color pad = Color::FromHex(0x3a3d44), paint = Color::FromHex(0xe8e4d0);
    mesh.AddBox({c.x, roof + 0.05f, c.y}, {9, 0.1f, 9}, pad, kPlainSlot);
    for (float s : {-1.2f, 1.2f}) mesh.AddBox({c.x + s, roof + 0.12f, c.y}, {0.5f, 0.04f, 4.2f}, paint, kPlainSlot);
    mesh.AddBox({c.x, roof + 0.12f, c.y}, {2.4f, 0.04f, 0.5f}, paint, kPlainSlot);
    // A mast in the far corner with its warning light, and the lift's machine room.
    const Vector3 mast{c.x - 5.6f, roof, c.y + 5.6f};
    mesh.AddBox(mast + Vector3{0, 6, 0}, {0.35f, 12, 0.35f}, Color::FromHex(0x8a8f96), kPlainSlot);
    mesh.AddBox(mast + Vector3{0, 12.3f, 0}, {0.6f, 0.6f, 0.6f}, Color::FromHex(0xff3b30), kSignalSlot);
    mesh.AddBox({c.x + 3.5f, roof + 1.3f, c.y + 5}, {4, 2.6f, 3}, Color::FromHex(0x5c6166), kPlainSlot);
}

void GardenRoof(MeshBuilder& mesh, const Vantage& v, Color tint) {
    const Vector2 c = CentreBehind(v, kGarden);
    const float roof = StandingHeight(v);
    const Color lawn = Color::FromHex(0x5f8f4a), hedge = Color::FromHex(0x3f6b35), wood = Color::FromHex(0x7a5a3c);
    mesh.AddBox({c.x, roof + 0.05f, c.y}, {kGarden.half.x * 2 - 0.8f, 0.1f, kGarden.half.y * 2 - 0.8f}, lawn, kPlainSlot);
    // Hedges along the back edges; the front stays open over the view.
    mesh.AddBox({c.x - kGarden.half.x + 0.8f, roof + 0.5f, c.y}, {0.7f, 1, kGarden.half.y * 2 - 1.6f}, hedge, kPlainSlot);
    mesh.AddBox({c.x, roof + 0.5f, c.y + kGarden.half.y - 0.8f}, {kGarden.half.x * 2 - 1.6f, 1, 0.7f}, hedge, kPlainSlot);
    // A pergola behind the eye, a bench under it, trees and planters further back.
    const Vector3 p{c.x + 1.5f, roof, c.y - 1.5f};
    for (float sx : {-1.8f, 1.8f})
        for (float sz : {-1.4f, 1.4f}) mesh.AddBox(p + Vector3{sx, 1.3f, sz}, {0.2f, 2.6f, 0.2f}, wood, kPlainSlot);
    for (float sz : {-1.4f, -0.5f, 0.5f, 1.4f}) mesh.AddBox(p + Vector3{0, 2.65f, sz}, {4, 0.12f, 0.15f}, wood, kPlainSlot);
    mesh.AddBox(p + Vector3{0, 0.45f, 0}, {2.2f, 0.12f, 0.6f}, wood, kPlainSlot);
    for (int i = 0; i < 3; ++i) {
        const Vector3 at{c.x - 4 + i * 3.2f, roof + 0.1f, c.y + 4.5f - i * 1.6f};
        mesh.AddBox(at + Vector3{0, 0.35f, 0}, {1.4f, 0.7f, 1.4f}, tint * Color{0.8f, 0.8f, 0.8f}, kPlainSlot);
        PropModels::Tree(mesh, at + Vector3{0, 0.7f, 0}, 0.55f + i * 0.08f, 41u + static_cast<std::uint32_t>(i));
    }
}

// [SECTION] Mesa

std::vector<SolidBox> MesaSolids(const Vantage& v) {
    const Vector2 c = CentreBehind(v, kMesa);
    const float top = StandingHeight(v);
    // The plateau, and a lower shoulder behind it that meets its front cliffs flush.
    return {Box(c, kMesa.half, 0, top), Box(c + Vector2{-10, 10}, kMesa.half + Vector2{10, 10}, 0, top * 0.6f)};
}

void Mesa(MeshBuilder& mesh, GameObject& go, const Vantage& v, Color rock) {
    const std::vector<SolidBox> solids = MesaSolids(v);
    AddSolid(mesh, go, solids[0], rock);
    AddSolid(mesh, go, solids[1], rock * Color{0.9f, 0.88f, 0.86f});
    // Bands of darker rock on the cliffs, and a cap of paler stone.
    const SolidBox& top = solids[0];
    const Vector3 centre = (top.min + top.max) * 0.5f, size = top.max - top.min;
    for (float k : {0.3f, 0.72f})
        mesh.AddBox({centre.x, top.max.y * k, centre.z}, {size.x + 0.3f, 1.4f, size.z + 0.3f}, rock * Color{0.78f, 0.72f, 0.7f}, kPlainSlot);
    mesh.AddBox({centre.x, top.max.y + 0.1f, centre.z}, {size.x - 0.4f, 0.2f, size.z - 0.4f}, rock * Color{1.12f, 1.08f, 1.02f}, kPlainSlot);
    for (int i = 0; i < 5; ++i) {
        const Vector3 at{centre.x - 4 - i * 3.1f, top.max.y + 0.5f, centre.z + 3 + (i % 2) * 5.0f};
        mesh.AddBox(at, {1.6f + i * 0.3f, 1.0f + (i % 3) * 0.4f, 1.3f + i * 0.2f}, rock * Color{0.85f, 0.82f, 0.8f}, kPlainSlot, i * 27.0f);
    }
}

}  // namespace

std::optional<BuildingData> PerchBuilder::Body(const Vantage& v, Color tint) {
    BuildingData body;
    body.color = tint;
    switch (v.perch) {
        case Perch::Tower:
            // Centred below the eye, a platform raising the eye over its roof.
            body.position = {v.eye.x, v.eye.z};
            body.size = {Vantage::kTowerHalfWidth * 2, Vantage::kTowerHalfWidth * 2};
            body.height = v.eye.y - Vantage::kTowerBelowEye;
            body.roof = "vantage";
            return body;
        case Perch::Highrise:
        case Perch::Garden: {
            const Footprint f = v.perch == Perch::Highrise ? kHighrise : kGarden;
            body.position = CentreBehind(v, f);
            body.size = f.half * 2;
            body.height = StandingHeight(v);
            body.roof = "none";
            return body;
        }
        case Perch::Crane:
        case Perch::Mesa: return std::nullopt;
    }
    return std::nullopt;
}

std::vector<SolidBox> PerchBuilder::Solids(const Vantage& v) {
    if (v.perch == Perch::Crane) return CraneSolids(v);
    if (v.perch == Perch::Mesa) return MesaSolids(v);
    return {};
}

void PerchBuilder::Build(GameObject& parent, const Vantage& v, Color tint) {
    if (v.perch == Perch::Tower) return;  // the tower is all building
    GameObject& go = GameObject::Create("Perch", &parent);
    MeshBuilder mesh(kCitySlots);
    switch (v.perch) {
        case Perch::Crane: Crane(mesh, go, v, tint); break;
        case Perch::Highrise: HighriseRoof(mesh, v); break;
        case Perch::Garden: GardenRoof(mesh, v, tint); break;
        case Perch::Mesa: Mesa(mesh, go, v, tint); break;
        case Perch::Tower: break;
    }
    AddCityRenderer(go, mesh, "Perch");
}

}  // namespace game::level
