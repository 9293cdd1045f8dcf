// What the player stands on, made from the level's vantage. The old town's tower, the office
// tower and the roof garden are buildings of the level (the city builder gives them their
// walls and windows); the crane and the mesa are built here, as are the roofs' furnishings.
// Every perch keeps the eye near its edges on the side of the view, so its roof never hides
// the streets below within the look-around limits.
#pragma once
#include <optional>
#include <vector>

#include "Content/Level/LevelData.h"
#include "Content/Level/LevelGeometry.h"
#include "engine/core/GameObject.h"

namespace game::level {

class PerchBuilder {
public:
    // The perch's building, or none for a perch that is not one.
    static std::optional<BuildingData> Body(const Vantage& vantage, engine::Color tint);
    // The solid parts that are no building (the crane's legs and deck, the mesa), for the
    // filler to keep clear of.
    static std::vector<SolidBox> Solids(const Vantage& vantage);
    // The parts that are no building, and the furnishings of the roofs, under `parent`.
    static void Build(engine::GameObject& parent, const Vantage& vantage, engine::Color tint);
};

}  // namespace game::level
