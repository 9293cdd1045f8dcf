// A level file made concrete: every "on the surface below" height resolved, the filler city
// generated from its seed, and the filler kept out of every target's line of sight. Pure data;
// the same file always gives the same layout.
#pragma once
#include <vector>

#include "Content/Level/CityPlan.h"
#include "Content/Level/LevelData.h"
#include "Content/Level/LevelGeometry.h"
#include "Content/Level/Places.h"

namespace game::level {

struct PlacedTarget {
    engine::Vector3 feet;
    float facing = 0;  // yaw
    AlienLook look;
    int saucer = -1;   // the saucer that brings it, or -1 for a target standing from the start
    std::vector<PathPoint> walk;  // heights resolved; empty for a target that stands
    float speed = 0;
};

struct LevelLayout {
    LevelData data;                     // props, spinners and saucer roofs with their heights resolved
    CityPlan city;
    std::vector<PlacedTarget> targets;  // in the order they appear under "Target-UFO"
    std::vector<SolidBox> designedSolids;
    const PlaceStyle* place = nullptr;  // never null once made by From

    static LevelLayout From(const LevelData& data);
};

}  // namespace game::level
