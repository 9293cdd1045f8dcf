// Builds a car (or van) that drives its path back and forth with CarMovement, and the path's
// waypoint anchors. The car starts on the first waypoint facing the second.
#pragma once
#include "Content/Level/LevelData.h"
#include "engine/core/GameObject.h"

namespace game::level {

class CarBuilder {
public:
    static engine::GameObject& Build(engine::GameObject& parent, const CarData& data, int index);
};

}  // namespace game::level
