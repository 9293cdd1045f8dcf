// Builds a spinning rooftop prop with RotateObject on its moving part: a ventilation fan
// (housing and blades) or a radar dish on a mast.
#pragma once
#include "Content/Level/LevelData.h"
#include "engine/core/GameObject.h"

namespace game::level {

class SpinnerBuilder {
public:
    // An unknown type is built as a fan.
    static engine::GameObject& Build(engine::GameObject& parent, const SpinnerData& data, int index);
};

}  // namespace game::level
