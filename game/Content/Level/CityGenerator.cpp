#include "Content/Level/CityGenerator.h"

#include <algorithm>
#include <cmath>

#include "Content/Level/Vantage.h"
#include "engine/core/Random.h"

namespace game::level {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kSidewalk = 2.2f;       // from the block's edge to the lots
constexpr float kRoofPropHeight = 4.5f;  // what a roof's tank or antenna adds above it
// Beyond the farthest target trees and lamps are a few pixels even through the scope: the
// blocks out there keep their buildings only, which halves the city's triangles.
constexpr float kDetailRadius = 160;

float Bearing(Vector2 p) {
    float deg = std::atan2(p.x, p.y) * engine::kRad2Deg;
    return deg < 0 ? deg + 360 : deg;
}

bool Overlaps(const SolidBox& a, const SolidBox& b) {
    return a.min.x < b.max.x && a.max.x > b.min.x && a.min.z < b.max.z && a.max.z > b.min.z;
}

// Whether a block whose centre is `center` can be seen from the vantage within the yaw range.
bool InView(Vector2 center, float halfSize, const CityData& city) {
    const float dist = center.Length();
    if (dist < halfSize * 2.5f) return true;  // the blocks around the tower are always seen
    const float margin = std::atan2(halfSize * 1.5f, dist) * engine::kRad2Deg;
    const float bearing = Bearing(center);
    for (float shift : {-360.0f, 0.0f, 360.0f}) {
        const float b = bearing + shift;
        if (b + margin >= city.minYaw && b - margin <= city.maxYaw) return true;
    }
    return false;
}

std::string RoofFor(engine::Random& rng, float chance) {
    if (rng.Value() >= chance) return "none";
    static const char* kinds[] = {"tank", "antenna", "ac", "ac", "tank", "fan"};
    return kinds[rng.Next(0, 6)];
}

// Keeps a filler building out of every line of sight: lowered below the line where the line
// passes over it, left out when that would leave a stump.
bool ClearSightlines(PlannedBuilding& b, const std::vector<Sightline>& sightlines) {
    for (const Sightline& line : sightlines) {
        // Balconies stand out of the walls facing the vantage.
        const engine::Vector2 grow = b.balconies ? engine::Vector2{1.8f, 1.8f} : engine::Vector2{0, 0};
        const SolidBox body = LevelGeometry::BuildingBox(b.position, b.size + grow, b.height);
        SolidBox withProps = body;
        withProps.max.y += kRoofPropHeight;
        if (!LevelGeometry::SegmentHitsBox(line.from, line.to, withProps, CityGenerator::kSightMargin)) continue;
        if (!LevelGeometry::SegmentHitsBox(line.from, line.to, body, CityGenerator::kSightMargin)) {
            b.roof = "none";  // only its roof clutter was in the way
            continue;
        }
        const float lowest = LevelGeometry::SegmentLowestOver(line.from, line.to, body, CityGenerator::kSightMargin);
        b.height = std::floor(lowest - 1.0f);
        b.roof = "none";
        if (b.height < 3) return false;
    }
    return true;
}

bool CrossesSightline(const SolidBox& box, const std::vector<Sightline>& sightlines) {
    for (const Sightline& line : sightlines)
        if (LevelGeometry::SegmentHitsBox(line.from, line.to, box, CityGenerator::kSightMargin)) return true;
    return false;
}

}  // namespace

const std::vector<Color>& CityGenerator::DefaultPalette() {
    static const std::vector<Color> palette = {
        Color::FromHex(0xd8cbb3), Color::FromHex(0xc28f6b), Color::FromHex(0x9fb3c8), Color::FromHex(0xe6e0d4),
        Color::FromHex(0xb7a58c), Color::FromHex(0x8d9ba6), Color::FromHex(0xcfa78a), Color::FromHex(0xa9c2b0),
        Color::FromHex(0xd9b9a0), Color::FromHex(0x7f8c99),
    };
    return palette;
}

CityPlan CityGenerator::Generate(const CityData& city, const std::vector<SolidBox>& keepClear,
                                 const std::vector<Sightline>& sightlines) {
    CityPlan plan;
    const float step = city.block + city.street;
    plan.streetStep = step;
    const int reach = static_cast<int>(std::ceil(city.radius / step)) + 1;
    plan.extent = reach * step + step * 0.5f;
    const std::vector<Color>& palette = city.palette.empty() ? DefaultPalette() : city.palette;
    engine::Random rng(city.seed);
    const float half = city.block * 0.5f;

    for (int gx = -reach; gx <= reach; ++gx) {
        for (int gz = -reach; gz <= reach; ++gz) {
            const Vector2 center{gx * step, gz * step};
            // Every block draws the same numbers whether or not it is kept, so that a change of
            // radius or view range does not reshuffle the rest of the city.
            engine::Random blockRng(city.seed * 7919u + static_cast<std::uint32_t>((gx + 64) * 131 + (gz + 64)));
            if (center.Length() > city.radius || !InView(center, half, city)) continue;
            const int blockIndex = static_cast<int>(plan.blocks.size());
            plan.blocks.push_back({center, city.block, gx, gz});
            const bool vantageBlock = gx == 0 && gz == 0;

            // Lots: one, two or four per block.
            std::vector<std::pair<Vector2, Vector2>> lots;  // centre, size
            const float inner = city.block - 2 * kSidewalk;
            const int split = vantageBlock ? 0 : blockRng.Next(0, 10);
            if (vantageBlock) {
            } else if (split < 2) {
                lots.push_back({center, {inner, inner}});
            } else if (split < 5) {
                const bool alongX = blockRng.Value() < 0.5f;
                for (int k = 0; k < 2; ++k) {
                    const float offset = (k == 0 ? -0.25f : 0.25f) * inner;
                    lots.push_back({center + (alongX ? Vector2{offset, 0} : Vector2{0, offset}),
                                    alongX ? Vector2{inner * 0.5f, inner} : Vector2{inner, inner * 0.5f}});
                }
            } else {
                for (int k = 0; k < 4; ++k)
                    lots.push_back({center + Vector2{(k % 2 ? 0.25f : -0.25f) * inner, (k / 2 ? 0.25f : -0.25f) * inner},
                                    {inner * 0.5f, inner * 0.5f}});
            }

            const float nearness = std::clamp(center.Length() / std::max(city.radius, 1.0f), 0.0f, 1.0f);
            for (const auto& [lotCenter, lotSize] : lots) {
                const float gap = 0.6f + blockRng.Value() * 1.4f;  // setback from the lot's edges
                PlannedBuilding b;
                b.position = lotCenter + Vector2{(blockRng.Value() - 0.5f) * gap, (blockRng.Value() - 0.5f) * gap};
                b.size = {lotSize.x - gap * 1.5f, lotSize.y - gap * 1.5f};
                // Taller towards the edge of the city, so the skyline has depth.
                const float u = blockRng.Value();
                const float reachUp = 0.35f + 0.65f * nearness;
                b.height = std::round(city.minHeight + (city.maxHeight - city.minHeight) * std::min(1.0f, u * u * 1.4f) * reachUp + u * 3);
                b.height = std::clamp(b.height, city.minHeight, city.maxHeight);
                b.color = palette[blockRng.Next(0, static_cast<int>(palette.size()))];
                b.roof = RoofFor(blockRng, city.roofProps);
                b.balconies = blockRng.Value() < 0.3f;
                b.block = blockIndex;
                b.detailSeed = static_cast<std::uint32_t>(blockRng.Next(0, 1 << 30));
                const bool built = blockRng.Value() < city.density;
                if (!built) {
                    // A dock's empty lot is a yard of containers, one to three high.
                    if (city.yards <= 0 || blockRng.Value() >= city.yards) continue;
                    b.roof = "yard";
                    b.balconies = false;
                    b.height = CityPlan::kContainerHeight * static_cast<float>(1 + blockRng.Next(0, 3));
                }
                const SolidBox footprint = LevelGeometry::BuildingBox(b.position, b.size, b.height);
                bool blocked = false;
                for (const SolidBox& clear : keepClear) blocked = blocked || Overlaps(footprint, clear);
                if (blocked || !ClearSightlines(b, sightlines)) continue;
                plan.buildings.push_back(b);
            }

            // Trees along the sidewalks, lamps at the corners.
            if (center.Length() > kDetailRadius) continue;
            const float edge = half - 1.1f;
            for (int side = 0; side < 4; ++side) {
                for (float along = -half + 5; along <= half - 5; along += 7) {
                    const float chance = blockRng.Value();
                    const float scale = 0.8f + blockRng.Value() * 0.5f;
                    if (chance >= city.trees) continue;
                    const Vector2 p = center + (side == 0   ? Vector2{along, -edge}
                                                : side == 1 ? Vector2{along, edge}
                                                : side == 2 ? Vector2{-edge, along}
                                                            : Vector2{edge, along});
                    PropData tree{"tree", {p.x, LevelGeometry::kSidewalkHeight, p.y}, 0, {scale, scale, scale}, {}};
                    SolidBox box = LevelGeometry::PropBox(tree);
                    bool blocked = CrossesSightline(box, sightlines);
                    for (const SolidBox& clear : keepClear) blocked = blocked || Overlaps(box, clear);
                    if (!blocked) plan.trees.push_back({p, scale, blockIndex});
                }
            }
            for (int corner = 0; corner < 4; ++corner) {
                if (blockRng.Value() >= city.lamps) continue;
                const Vector2 dir{corner % 2 ? 1.0f : -1.0f, corner / 2 ? 1.0f : -1.0f};
                const Vector2 p = center + dir * (half - 0.8f);
                PropData lamp{"lamp", {p.x, LevelGeometry::kSidewalkHeight, p.y}, 0, {1, 1, 1}, {}};
                if (CrossesSightline(LevelGeometry::PropBox(lamp), sightlines)) continue;
                plan.lamps.push_back({p, std::atan2(dir.x, dir.y) * engine::kRad2Deg, blockIndex});
            }
        }
    }
    return plan;
}

}  // namespace game::level
