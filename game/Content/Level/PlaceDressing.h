// What makes a district more than its tints: generated from the level's plan and its place.
//   Harbour   water out to the horizon, container stacks and gantry cranes along the far quay
//   Downtown  lit windows on the faces the player sees, red and amber neon along the roofs
//   Garden    green roofs with shrubs and trees on the low buildings
//   Highway   sand out to the horizon, a highway through the town, mesas beyond it
// Everything goes into one mesh on the city's materials, so a place adds one draw per material
// at most. Nothing of it stands between the player and a target: it lies beyond the farthest
// target, sits flush on walls, or keeps to roofs whose height the sightlines already allow for.
#pragma once
#include "Content/Level/LevelLayout.h"
#include "Content/Level/Places.h"
#include "engine/core/GameObject.h"

namespace game::level {

class PlaceDressing {
public:
    static void Build(engine::GameObject& root, const PlaceStyle& place, const LevelLayout& layout);
};

}  // namespace game::level
