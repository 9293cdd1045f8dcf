// What the level's city is made of, as plain boxes and spots, before any mesh or collider
// exists: the seeded filler blocks, the designer's buildings, trees and lamps. The builder
// turns a plan into objects; tests and tools read it to reason about sightlines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::level {

struct PlannedBuilding {
    engine::Vector2 position;  // footprint centre, x and z
    engine::Vector2 size;
    float height = 10;
    engine::Color color;
    std::string roof = "none";  // none, tank, antenna, ac, fan, radar; "yard": stacked containers, no building
    bool balconies = false;
    bool designed = false;      // placed by the level file rather than the filler
    int block = -1;             // index into CityPlan::blocks; -1 for designed buildings
    std::uint32_t detailSeed = 0;
};

struct PlannedBlock {
    engine::Vector2 center;
    float size = 26;      // the sidewalk slab's side
    int gridX = 0, gridZ = 0;
};

struct PlannedTree {
    engine::Vector2 position;
    float scale = 1;
    int block = -1;
};

struct PlannedLamp {
    engine::Vector2 position;
    float yaw = 0;  // the arm points this way
    int block = -1;
};

struct CityPlan {
    static constexpr float kContainerHeight = 2.6f;  // one container of a yard's stacks

    std::vector<PlannedBlock> blocks;
    std::vector<PlannedBuilding> buildings;
    std::vector<PlannedTree> trees;
    std::vector<PlannedLamp> lamps;
    float extent = 200;     // half the side of the ground
    float streetStep = 36;  // block + street: street centre lines lie at odd multiples of half of it
};

}  // namespace game::level
