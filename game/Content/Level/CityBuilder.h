// Turns a city plan into scene objects: the ground, one object per block (a single mesh for its
// sidewalk, buildings, roof clutter, trees and lamps, plus a box collider per building) and
// one for the designed buildings. Spinning roof fans become objects of their own.
#pragma once
#include "Content/Level/Places.h"
#include <vector>

#include "Content/Level/CityPlan.h"
#include "Content/Level/LevelData.h"
#include "engine/core/GameObject.h"

namespace game::level {

class CityBuilder {
public:
    static constexpr float kBayWidth = 3.0f;
    static constexpr float kFloorHeight = 3.2f;  // balconies sit at every second floor line

    // Builds under `parent`; roof fans and dishes are added to `spinners` for the caller to build.
    static void Build(engine::GameObject& parent, const CityPlan& plan, const std::vector<BuildingData>& designed,
                      std::vector<SpinnerData>& spinners, const PlaceStyle& place = Places::Default());
};

}  // namespace game::level
