#include "Content/Level/LevelLayout.h"

#include <algorithm>
#include <cmath>

#include "Content/Level/CityGenerator.h"
#include "Content/Level/PerchBuilder.h"

namespace game::level {

using engine::Vector2;
using engine::Vector3;

namespace {

float YawTowards(Vector3 from, Vector3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * engine::kRad2Deg;
}

// From the landed saucer's centre: clear of its disc (radius 2.4) however it has turned.
constexpr float kPassengerDistance = 3.5f;

// Where a saucer's passenger stands when none is given: beside the landed saucer, on the side
// towards the player and a little to the right, so the saucer never hides it.
Vector2 DefaultPassengerOffset(Vector3 roof, float saucerScale, Vector3 eye) {
    Vector2 toVantage{eye.x - roof.x, eye.z - roof.z};
    const float length = toVantage.Length();
    if (length < 1e-3f) return {kPassengerDistance * saucerScale, 0};
    toVantage = toVantage / length;
    const float turn = 40 * engine::kDeg2Rad;
    const Vector2 turned{toVantage.x * std::cos(turn) + toVantage.y * std::sin(turn),
                         -toVantage.x * std::sin(turn) + toVantage.y * std::cos(turn)};
    return turned * (kPassengerDistance * saucerScale);
}

}  // namespace

LevelLayout LevelLayout::From(const LevelData& source) {
    LevelLayout layout;
    layout.data = source;
    LevelData& data = layout.data;

    // What the player stands on is part of every level.
    const PlaceStyle* style = Places::Find(data.place);
    layout.place = style ? style : &Places::Default();
    const Vector3 eye = data.vantage.eye;
    if (std::optional<BuildingData> body = PerchBuilder::Body(data.vantage, layout.place->tower))
        data.buildings.insert(data.buildings.begin(), *body);

    for (const BuildingData& b : data.buildings)
        layout.designedSolids.push_back(LevelGeometry::BuildingBox(b.position, b.size, b.height));
    for (const SolidBox& box : PerchBuilder::Solids(data.vantage)) layout.designedSolids.push_back(box);
    // Props stand on buildings or on each other in file order.
    for (PropData& p : data.props) {
        if (p.position.y < 0) p.position.y = LevelGeometry::SurfaceAt(layout.designedSolids, p.position.x, p.position.z);
        layout.designedSolids.push_back(LevelGeometry::PropBox(p));
    }
    for (SpinnerData& s : data.spinners)
        if (s.position.y < 0) s.position.y = LevelGeometry::SurfaceAt(layout.designedSolids, s.position.x, s.position.z);
    for (SaucerData& s : data.saucers)
        if (s.roof.y < 0) s.roof.y = LevelGeometry::SurfaceAt(layout.designedSolids, s.roof.x, s.roof.z);

    std::vector<SolidBox> keepClear;
    for (const BuildingData& b : data.buildings)
        keepClear.push_back(LevelGeometry::BuildingBox(b.position, b.size + Vector2{2, 2}, b.height));
    for (const PropData& p : data.props) keepClear.push_back(LevelGeometry::PropBox(p));
    for (SolidBox box : PerchBuilder::Solids(data.vantage)) {
        box.min = box.min - Vector3{1, 0, 1};
        box.max = box.max + Vector3{1, 0, 1};
        keepClear.push_back(box);
    }

    // A street target stands on the sidewalk height only where there is sidewalk; the street
    // itself is at 0, which SurfaceAt gives. Settled once the city's blocks are known.
    std::vector<Vector3*> onStreet;
    auto settle = [&](Vector3& feet, float scale) {
        if (feet.y < 0) {
            feet.y = LevelGeometry::SurfaceAt(layout.designedSolids, feet.x, feet.z);
            if (feet.y == 0) onStreet.push_back(&feet);
        }
        const float r = 1.2f * scale;
        keepClear.push_back({{feet.x - r, feet.y, feet.z - r}, {feet.x + r, feet.y + 2 * scale, feet.z + r}, false});
    };
    auto place = [&](Vector3 feet, std::optional<float> facing, const AlienLook& look, int saucer) {
        PlacedTarget t{feet, 0, look, saucer};
        layout.targets.push_back(t);
        settle(layout.targets.back().feet, look.scale);
        layout.targets.back().facing = facing.value_or(YawTowards(layout.targets.back().feet, eye));
    };
    layout.targets.reserve(data.targets.size() + data.saucers.size());  // `onStreet` points into it
    for (const TargetData& t : data.targets) {
        place(t.position, t.facing, t.look, -1);
        PlacedTarget& placed = layout.targets.back();
        placed.walk = t.path;
        placed.speed = t.speed;
    }
    for (PlacedTarget& t : layout.targets) {
        for (PathPoint& stop : t.walk) settle(stop.position, t.look.scale);
        // Nothing of the filler stands in a walker's way between its stops either.
        for (std::size_t i = 0; i + 1 < t.walk.size(); ++i) {
            const Vector3 a = t.walk[i].position, b = t.walk[i + 1].position;
            const float r = 1.2f * t.look.scale;
            keepClear.push_back({{std::min(a.x, b.x) - r, std::min(a.y, b.y), std::min(a.z, b.z) - r},
                                 {std::max(a.x, b.x) + r, std::max(a.y, b.y) + 2 * t.look.scale, std::max(a.z, b.z) + r}, false});
        }
    }
    for (std::size_t i = 0; i < data.saucers.size(); ++i) {
        SaucerData& s = data.saucers[i];
        if (s.passengerOffset == Vector2{0, 0}) s.passengerOffset = DefaultPassengerOffset(s.roof, s.scale, eye);
        const Vector3 feet{s.roof.x + s.passengerOffset.x, -1, s.roof.z + s.passengerOffset.y};
        place(feet, s.passengerFacing, s.passenger, static_cast<int>(i));
        // The saucer's own landing spot stays clear too.
        const float r = 3.2f * s.scale;
        keepClear.push_back({{s.roof.x - r, s.roof.y, s.roof.z - r}, {s.roof.x + r, s.roof.y + 3, s.roof.z + r}, false});
    }

    if (data.city) {
        std::vector<Sightline> sightlines;
        std::vector<PlacedTarget> spots;  // every place a target stands, walkers' stops included
        for (const PlacedTarget& t : layout.targets) {
            spots.push_back(t);
            // A walker is kept in sight along its legs, every few units; designed cover stays.
            for (std::size_t i = 0; i < t.walk.size(); ++i) {
                const Vector3 a = t.walk[i].position;
                const Vector3 b = i + 1 < t.walk.size() ? t.walk[i + 1].position : a;
                const int steps = std::max(1, static_cast<int>((b - a).Magnitude() / 4));
                for (int k = 0; k < steps; ++k) {
                    spots.push_back(t);
                    spots.back().feet = Vector3::Lerp(a, b, static_cast<float>(k) / steps);
                }
            }
        }
        for (const PlacedTarget& t : spots) {
            const Vector3 center = LevelGeometry::TargetCenter(t.feet, t.look.scale);
            const Vector3 d = center - eye;
            const float length = d.Magnitude();
            // Stop short of the target so that what stands right behind or under it may stay.
            const float keep = std::max(0.0f, length - 0.6f * t.look.scale);
            sightlines.push_back({eye, eye + d * (keep / std::max(length, 1e-3f))});
            // Its head too: a target seen only to its waist is hard to find.
            const Vector3 head = t.feet + Vector3{0, LevelGeometry::kAlienHeight * 0.85f * t.look.scale, 0};
            const Vector3 dh = head - eye;
            sightlines.push_back({eye, eye + dh * ((dh.Magnitude() - 0.6f) / dh.Magnitude())});
        }
        for (const SaucerData& s : data.saucers) sightlines.push_back({s.start, s.roof + Vector3{0, 1.5f + s.hover, 0}});
        layout.city = CityGenerator::Generate(*data.city, keepClear, sightlines);
        // The sidewalk slabs come with the city: whoever stands on one stands on its top.
        auto onSidewalk = [&](Vector3 p) {
            for (const PlannedBlock& b : layout.city.blocks)
                if (std::fabs(p.x - b.center.x) <= b.size * 0.5f && std::fabs(p.z - b.center.y) <= b.size * 0.5f) return true;
            return false;
        };
        for (Vector3* feet : onStreet)
            if (onSidewalk(*feet)) feet->y = LevelGeometry::kSidewalkHeight;
        for (PropData& p : data.props)
            if (p.position.y == 0 && onSidewalk(p.position)) p.position.y = LevelGeometry::kSidewalkHeight;
    }
    return layout;
}

}  // namespace game::level
