// A level file as data: what game/Resources/Scenes/<Name>.json says, after parsing and before
// anything is built. Positions are world units with the city grid's centre at the origin, where
// the player's perch stands unless the level moves it (see Vantage.h); yaw in degrees, 0 along
// +z, turning right.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Content/Level/Vantage.h"
#include "engine/core/Math.h"

namespace game::level {

struct LightingData {
    float sunPitch = 50, sunYaw = 150;  // the sun shines along this direction
    engine::Color sunColor{1, 0.96f, 0.88f, 1};
    float sunIntensity = 1.1f;
    engine::Color ambient{0.42f, 0.44f, 0.5f, 1};
    engine::Color skyTop{0.25f, 0.45f, 0.85f, 1};
    engine::Color skyHorizon{0.78f, 0.86f, 0.95f, 1};
    engine::Color skyBottom{0.4f, 0.4f, 0.42f, 1};
    bool fog = true;
    engine::Color fogColor{0.78f, 0.84f, 0.92f, 1};
    float fogStart = 160, fogEnd = 520;  // beyond the farthest target, so no target fades
};

// Seeded filler: a grid of blocks around the vantage tower, streets between them.
struct CityData {
    std::uint32_t seed = 1;
    float radius = 190;                      // blocks whose centre lies farther are left out
    float minYaw = 10, maxYaw = 235;         // blocks outside these bearings are never seen
    float block = 26, street = 10;           // a block's side and a street's width
    float minHeight = 8, maxHeight = 42;     // building heights
    float density = 0.85f;                   // chance that a lot holds a building
    float trees = 0.5f;                      // chance of a tree at each sidewalk spot
    float lamps = 1;                         // chance of a street lamp at each lamp spot
    float roofProps = 0.6f;                  // chance of a water tank, antenna or AC boxes per roof
    float yards = 0;                         // chance that a lot left empty holds stacked containers
    std::vector<engine::Color> palette;      // facade tints; a default set when empty
};

struct BuildingData {
    engine::Vector2 position;  // footprint centre, x and z
    engine::Vector2 size{10, 10};
    float height = 20;
    std::optional<engine::Color> color;
    std::string roof = "auto";  // auto, none, tank, antenna, ac, fan, radar
    bool balconies = false;     // a ledge every other floor on the side facing the vantage
};

// A free-standing prop: cover, clutter and landmarks placed by the designer.
struct PropData {
    std::string type;               // crate, wall, tank, ac, antenna, billboard, tree, lamp, bench, car
    engine::Vector3 position;       // base centre; y < 0 asks for the surface below (x, z)
    float yaw = 0;
    engine::Vector3 size{1, 1, 1};  // for boxes and walls; a scale for the others
    std::optional<engine::Color> color;
};

struct SpinnerData {
    std::string type = "fan";       // fan, radar
    engine::Vector3 position;       // y < 0: on the surface below
    float speed = 30;               // degrees per second
    float scale = 1;
};

struct CarData {
    std::vector<engine::Vector2> path;  // waypoints on the street, x and z
    engine::Color color{0.8f, 0.15f, 0.12f, 1};
    float speed = 5;
    float turnRate = 5;
    std::string kind = "car";           // car, van
};

struct AlienLook {
    std::string skin = "green";  // green, purple, teal, lime, violet
    std::string idle = "bob";    // bob, sway, wave
    float scale = 1;
};

// One stop of a walking target: where its feet go (y < 0: the surface below) and how long it
// stands there on arriving.
struct PathPoint {
    engine::Vector3 position;
    float wait = 0;
};

struct TargetData {
    engine::Vector3 position;     // the feet; y < 0 asks for the surface below (x, z)
    std::optional<float> facing;  // yaw; unset: turned towards the vantage
    AlienLook look;
    std::vector<PathPoint> path;  // walked back and forth from its first point; empty: stands
    float speed = 1.5f;           // walking, units per second
};

struct SaucerData {
    engine::Vector3 start;        // where it appears in the sky
    engine::Vector3 roof;         // where it lands (the underside of its legs); y < 0: surface
    float flyInSpeed = 5, flyOutSpeed = 7, rotationSpeed = 100;
    float hover = 0;              // above the roof point: it stops there and drops its passenger; 0 lands
    engine::Vector2 passengerOffset{0, 0};  // from the roof point, x and z; zero: chosen
    std::optional<float> passengerFacing;
    AlienLook passenger{"purple", "wave", 1};
    float scale = 1;
};

struct LevelData {
    std::string name;
    std::string place = "city";  // one of Places::Names()
    Vantage vantage;             // the place's, or the file's own
    LightingData lighting;
    std::optional<CityData> city;
    std::vector<BuildingData> buildings;
    std::vector<PropData> props;
    std::vector<SpinnerData> spinners;
    std::vector<CarData> cars;
    std::vector<TargetData> targets;
    std::vector<SaucerData> saucers;

    // Targets under "Target-UFO": the standing ones in file order, then one passenger per saucer.
    int TargetCount() const { return static_cast<int>(targets.size() + saucers.size()); }
};

}  // namespace game::level
