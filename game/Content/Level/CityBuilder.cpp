/*
 * Works out each piece of the city as plain data, a mesh and a list of collider boxes, and only
 * then creates objects from it. MakePiece picks a block or the designed group, and the Append
 * helpers add geometry to one MeshBuilder and boxes to one list. Build lays the ground, takes each
 * piece ready-made or makes it on the spot, and then goes through the plans again to collect the
 * turning roof parts. A building's random details come from its detailSeed alone, so working it
 * out twice, or in another order, gives the same result.
 */
#include "Content/Level/CityBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "Content/Level/CityGenerator.h"
#include "Content/Level/LevelGeometry.h"
#include "Content/Level/LevelMaterials.h"
#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "Content/Level/Vantage.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using Boxes = std::vector<CityPiece::Box>;

// Rows of containers filling the lot, stacked to the planned height, in shipping colours.
void AppendYard(MeshBuilder& mesh, Boxes& colliders, const PlannedBuilding& b) {
    // The draw below picks from 0 to 5, so its bound has to change together with the number of
    // paints.
    static const Color paints[] = {Color::FromHex(0xc0392b), Color::FromHex(0x2e86c1), Color::FromHex(0x27ae60),
                                   Color::FromHex(0xe67e22), Color::FromHex(0x8e44ad), Color::FromHex(0x7f8c8d)};
    constexpr float kLength = 6, kWidth = 2.5f, kGap = 0.3f;
    const bool alongX = b.size.x >= b.size.y;
    const float length = alongX ? b.size.x : b.size.y, width = alongX ? b.size.y : b.size.x;
    // A lot 20 long holds 20 / 6.3 = 3 columns once the fraction is cut. The lower limit of 1
    // keeps a container on a lot shorter than one container.
    const int columns = std::max(1, static_cast<int>(length / (kLength + kGap)));
    const int rows = std::max(1, static_cast<int>(width / (kWidth + kGap)));
    // Yard heights are planned as whole multiples of the container height. Rounding recovers that
    // multiple, where plain truncation could lose a layer to float error.
    const int layers = std::max(1, static_cast<int>(std::round(b.height / CityPlan::kContainerHeight)));
    engine::Random rng(b.detailSeed);
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < rows; ++row) {
            // These are cell centres as fractions of the lot, so spare room is shared evenly
            // between the stacks: three columns give u = -1/3, 0 and 1/3.
            const float u = (col + 0.5f) / columns - 0.5f, v = (row + 0.5f) / rows - 0.5f;
            const Vector2 at = b.position + (alongX ? Vector2{u * length, v * width} : Vector2{v * width, u * length});
            for (int k = 0; k < layers; ++k)
                mesh.AddBox({at.x, (k + 0.5f) * CityPlan::kContainerHeight, at.y},
                            alongX ? Vector3{kLength, CityPlan::kContainerHeight - 0.1f, kWidth}
                                   : Vector3{kWidth, CityPlan::kContainerHeight - 0.1f, kLength},
                            paints[rng.Next(0, 6)] * Color{0.8f, 0.8f, 0.8f}, kPlainSlot);
        }
    // One box for the whole yard: the stacks stand close, so shots stop at them as at a wall.
    colliders.push_back({{b.position.x, b.height / 2, b.position.y}, {b.size.x, b.height, b.size.y}});
}

// Where a building's roof clutter stands; the draws continue for its size.
Vector3 RoofSpot(const PlannedBuilding& b, engine::Random& rng) {
    // The offset is at most a fifth of the roof's width or depth from its centre, which is 4 on a
    // roof 20 wide. Exactly two numbers are drawn, x first, and callers that start from the same
    // seed rely on that to get the same spot.
    const float w = b.size.x, d = b.size.y;
    return {b.position.x + (rng.Value() - 0.5f) * w * 0.4f, b.height, b.position.y + (rng.Value() - 0.5f) * d * 0.4f};
}

bool HasRoofClutter(const PlannedBuilding& b) { return b.roof != "yard" && b.roof != "vantage"; }

// Yards and the vantage tower leave early, so the plinth, parapet, balconies and clutter below
// apply only to the other buildings.
void AppendBuilding(MeshBuilder& mesh, Boxes& colliders, const PlannedBuilding& b) {
    if (b.roof == "yard") return AppendYard(mesh, colliders, b);
    const float h = b.height, w = b.size.x, d = b.size.y;
    const Vector3 c{b.position.x, 0, b.position.y};
    const Color roof = b.color * Color{0.55f, 0.55f, 0.55f};
    const Color trim = b.color * Color{0.75f, 0.75f, 0.75f};
    mesh.AddFacadeBox({c.x - w / 2, 0, c.z - d / 2}, {c.x + w / 2, h, c.z + d / 2}, b.color, roof, kFacadeSlot, kPlainSlot,
                      CityBuilder::kBayWidth, CityBuilder::kFloorHeight);
    colliders.push_back({{c.x, h / 2, c.z}, {w, h, d}});
    if (b.roof == "vantage") {
        // The player's perch: a platform under the eye, with a hatch beside it.
        const float top = h + Vantage::kTowerBelowEye - Vantage::kStandingEye;
        // The box fills the space from the roof at h up to top, so its height is positive only
        // while kTowerBelowEye is greater than kStandingEye.
        mesh.AddBox({c.x, (h + top) / 2, c.z}, {2, top - h, 2}, Color::FromHex(0x6d7278), kPlainSlot);
        mesh.AddBox({c.x + 1.9f, h + 0.4f, c.z - 1.9f}, {1.2f, 0.8f, 1.2f}, Color::FromHex(0x5c6166), kPlainSlot);
        colliders.push_back({{c.x, (h + top) / 2, c.z}, {2, top - h, 2}});
        return;
    }
    // Plinth and parapet: the street floor and the roof edge read as such from afar.
    mesh.AddBox({c.x, 0.4f, c.z}, {w + 0.3f, 0.8f, d + 0.3f}, trim, kPlainSlot);
    // Parapet thickness and height. Each strip is moved in by half its thickness so that its outer
    // face is flush with the wall, and the two side strips are shortened by 2 * p so that they
    // meet the others at the corners without overlapping.
    const float p = 0.3f, ph = 0.7f;
    mesh.AddBox({c.x, h + ph / 2, c.z - d / 2 + p / 2}, {w, ph, p}, trim, kPlainSlot);
    mesh.AddBox({c.x, h + ph / 2, c.z + d / 2 - p / 2}, {w, ph, p}, trim, kPlainSlot);
    mesh.AddBox({c.x - w / 2 + p / 2, h + ph / 2, c.z}, {p, ph, d - 2 * p}, trim, kPlainSlot);
    mesh.AddBox({c.x + w / 2 - p / 2, h + ph / 2, c.z}, {p, ph, d - 2 * p}, trim, kPlainSlot);

    if (b.balconies) {
        // On the faces the player sees: those whose outward normal points towards the vantage.
        const Vector2 toVantage = Vector2{-c.x, -c.z};
        // Here half is the distance from the building's centre to the wall along the normal, and
        // width is the length of that wall.
        struct Face {
            Vector2 normal;
            float half, width;
        };
        const Face faces[] = {{{1, 0}, w / 2, d}, {{-1, 0}, w / 2, d}, {{0, 1}, d / 2, w}, {{0, -1}, d / 2, w}};
        for (const Face& f : faces) {
            // The vantage stands at the origin, so the dot product is positive only for walls
            // turned towards it. A building at x 30, z -10 has toVantage (-30, 10) and gets
            // balconies on its -x and +z walls. A wall seen exactly edge-on gives 0 and is
            // skipped.
            if (f.normal.x * toVantage.x + f.normal.y * toVantage.y <= 0) continue;
            // Stopping 2 below the roof keeps the 0.9 high rail under the roof edge. A building 20
            // high gets balconies at 6.4 and 12.8, since 19.2 is past the limit of 18.
            for (float y = CityBuilder::kFloorHeight * 2; y < h - 2; y += CityBuilder::kFloorHeight * 2) {
                const Vector3 out{f.normal.x, 0, f.normal.y};
                const Vector3 along{-f.normal.y, 0, f.normal.x};
                // The slab is 0.9 deep and starts at the wall, with its top at y. CityGenerator
                // widens a building with balconies by 1.8, or 0.9 a side, when it clears
                // sightlines, so a deeper slab needs a larger allowance there.
                const Vector3 slab = c + out * (f.half + 0.45f) + Vector3{0, y - 0.075f, 0};
                const float width = f.width * 0.6f;
                // Both directions are unit vectors along an axis, so one term drops out per axis,
                // and fabs keeps the size positive. A +z wall 10 wide gives a slab of 6 by 0.15 by
                // 0.9.
                const Vector3 size = Vector3{std::fabs(along.x) * width + std::fabs(out.x) * 0.9f, 0.15f,
                                             std::fabs(along.z) * width + std::fabs(out.z) * 0.9f};
                mesh.AddBox(slab, size, trim, kPlainSlot);
                // Centred at 0.87 and 0.06 thick, the rail ends at 0.9 from the wall, flush with
                // the slab's outer edge.
                const Vector3 rail = c + out * (f.half + 0.87f) + Vector3{0, y + 0.45f, 0};
                const Vector3 railSize{std::fabs(along.x) * width + std::fabs(out.x) * 0.06f, 0.9f,
                                       std::fabs(along.z) * width + std::fabs(out.z) * 0.06f};
                mesh.AddBox(rail, railSize, Color::FromHex(0x3e4349), kPlainSlot);
                colliders.push_back({slab, size});
            }
        }
    }

    // The first two draws place the clutter and the next one sizes a tank or antenna. Fan and
    // radar roofs match none of the cases below, because AddSpinner handles them.
    engine::Random rng(b.detailSeed);
    const Vector3 top = RoofSpot(b, rng);
    if (b.roof == "tank") PropModels::WaterTank(mesh, top, 0.9f + rng.Value() * 0.3f);
    else if (b.roof == "antenna") PropModels::Antenna(mesh, top, 0.8f + rng.Value() * 0.6f);
    else if (b.roof == "ac") PropModels::AcUnits(mesh, top, 1, b.detailSeed);
}

// Roof fans and dishes turn, so they are objects of their own rather than part of the mesh.
void AddSpinner(const PlannedBuilding& b, std::vector<SpinnerData>& spinners) {
    if (!HasRoofClutter(b) || (b.roof != "fan" && b.roof != "radar")) return;
    engine::Random rng(b.detailSeed);
    spinners.push_back({b.roof, RoofSpot(b, rng), b.roof == "fan" ? 120.0f : 40.0f, 1});
}

// The street markings around one block: dashed centre lines on its east and north streets.
void AppendStreet(MeshBuilder& mesh, const PlannedBlock& block, float step) {
    const Color paint = Color::FromHex(0xe8e4d0);
    // A step is one block plus one street, so half a step from the block's centre is the middle of
    // the street. With a block of 40 and a street of 12 that is 26, midway between the block edges
    // at 20 and 32. Painting only two sides keeps neighbouring blocks from drawing the same line
    // twice.
    const float half = step * 0.5f;
    for (float along = -half + 2; along < half - 1; along += 5) {
        mesh.AddBox({block.center.x + half, 0.02f, block.center.y + along}, {0.25f, 0.04f, 2.2f}, paint, kPlainSlot);
        mesh.AddBox({block.center.x + along, 0.02f, block.center.y + half}, {2.2f, 0.04f, 0.25f}, paint, kPlainSlot);
    }
}

// The designer's buildings as the filler's are planned, each with a seed of its own.
std::vector<PlannedBuilding> PlanDesigned(const std::vector<BuildingData>& designed) {
    std::vector<PlannedBuilding> out;
    // Seeds follow the list order, so inserting a building changes the details, and any default
    // colour, of those after it. The list is planned once for the mesh and again for the spinners,
    // and both runs must give the same seeds.
    std::uint32_t seed = 1;
    for (const BuildingData& d : designed) {
        PlannedBuilding b;
        b.position = d.position;
        b.size = d.size;
        b.height = d.height;
        b.color = d.color.value_or(CityGenerator::DefaultPalette()[seed % CityGenerator::DefaultPalette().size()]);
        b.roof = d.roof == "auto" ? "none" : d.roof;
        b.balconies = d.balconies;
        b.designed = true;
        // The unsigned product wraps at 32 bits, which spreads neighbouring seeds far apart. The
        // increment comes after the colour above has used the old value.
        b.detailSeed = seed++ * 2654435761u;
        out.push_back(std::move(b));
    }
    return out;
}

CityPiece MakeBlock(const CityPlan& plan, const PlaceStyle& place, int index) {
    const PlannedBlock& block = plan.blocks[index];
    CityPiece piece;
    piece.name = "Block " + std::to_string(block.gridX) + "," + std::to_string(block.gridZ);
    MeshBuilder mesh(kCitySlots);
    const float h = LevelGeometry::kSidewalkHeight;
    mesh.AddBox({block.center.x, h / 2, block.center.y}, {block.size, h, block.size}, place.sidewalk, kPlainSlot);
    piece.colliders.push_back({{block.center.x, h / 2, block.center.y}, {block.size, h, block.size}});
    AppendStreet(mesh, block, plan.streetStep);
    // Buildings rise from street level through the sidewalk slab, while the trees and lamps below
    // are lifted to stand on its top.
    for (const PlannedBuilding& b : plan.buildings)
        if (b.block == index) AppendBuilding(mesh, piece.colliders, b);
    for (const PlannedTree& t : plan.trees)
        if (t.block == index)
            PropModels::Tree(mesh, {t.position.x, LevelGeometry::kSidewalkHeight, t.position.y}, t.scale,
                             static_cast<std::uint32_t>(t.position.x * 13 + t.position.y * 7));
    for (const PlannedLamp& l : plan.lamps)
        if (l.block == index) PropModels::Lamp(mesh, {l.position.x, LevelGeometry::kSidewalkHeight, l.position.y}, l.yaw);
    piece.mesh = std::make_shared<engine::Mesh>(mesh.Build(piece.name));
    return piece;
}

// All designed buildings share one mesh and one object, with no sidewalk or street paint of their
// own. PieceCount includes this piece only when the list has entries.
CityPiece MakeDesigned(const std::vector<BuildingData>& designed) {
    CityPiece piece;
    piece.name = "Designed";
    MeshBuilder mesh(kCitySlots);
    for (const PlannedBuilding& b : PlanDesigned(designed)) AppendBuilding(mesh, piece.colliders, b);
    piece.mesh = std::make_shared<engine::Mesh>(mesh.Build(piece.name));
    return piece;
}

}  // namespace

int CityBuilder::PieceCount(const CityPlan& plan, const std::vector<BuildingData>& designed) {
    return static_cast<int>(plan.blocks.size()) + (designed.empty() ? 0 : 1);
}

CityPiece CityBuilder::MakePiece(const CityPlan& plan, const std::vector<BuildingData>& designed,
                                 const PlaceStyle& place, int index) {
    const int blocks = static_cast<int>(plan.blocks.size());
    // The assert vanishes in builds with NDEBUG, so callers must keep to the range themselves.
    // With 60 blocks and some designed buildings, index 59 is the last block and 60 the designed
    // piece.
    assert(index >= 0 && index < PieceCount(plan, designed) && "CityBuilder::MakePiece: no such piece");
    return index < blocks ? MakeBlock(plan, place, index) : MakeDesigned(designed);
}

void CityBuilder::Build(GameObject& parent, const CityPlan& plan, const std::vector<BuildingData>& designed,
                        std::vector<SpinnerData>& spinners, const PlaceStyle& place, std::vector<CityPiece> made) {
    // The street: one plane over the whole city with a thick collider under it.
    GameObject& ground = GameObject::Create("Ground", &parent);
    {
        const float side = plan.extent * 2;
        auto& renderer = ground.AddComponent<engine::MeshRenderer>();
        renderer.mesh = std::make_shared<engine::Mesh>(engine::Mesh::Plane({side, side}, 8));
        renderer.materials = {LevelMaterials::Get().StreetOf(place.ground)};
        auto& collider = ground.AddComponent<engine::BoxCollider>();
        // Centred at -1 and 2 thick, the box has its top at height 0, level with the street plane.
        collider.SetCenter({0, -1, 0});
        collider.SetSize({side, 2, side});
    }

    const int count = PieceCount(plan, designed);
    for (int i = 0; i < count; ++i) {
        // A list that is too short, or an entry without a mesh, is made up for here, so loading
        // may stop at any point. Entries are matched by index alone: they must come from the same
        // plan and style, in PieceCount order.
        const bool ready = i < static_cast<int>(made.size()) && made[i].mesh;
        CityPiece piece = ready ? std::move(made[i]) : MakePiece(plan, designed, place, i);
        GameObject& go = GameObject::Create(piece.name, &parent);
        for (const CityPiece::Box& box : piece.colliders) {
            auto& collider = go.AddComponent<engine::BoxCollider>();
            collider.SetCenter(box.center);
            collider.SetSize(box.size);
        }
        AddCityRenderer(go, std::move(piece.mesh));
    }

    // Spinners are worked out from the plan rather than the pieces, so pieces made ahead need not
    // carry them. A building with a negative block belongs to no block's mesh, and a spinner for
    // it would hang in the air.
    for (const PlannedBuilding& b : plan.buildings)
        if (b.block >= 0) AddSpinner(b, spinners);
    for (const PlannedBuilding& b : PlanDesigned(designed)) AddSpinner(b, spinners);
}

}  // namespace game::level
