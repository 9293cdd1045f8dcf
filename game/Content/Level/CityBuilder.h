// Turns a city plan into scene objects: the ground, one object per block (a single mesh for its
// sidewalk, buildings, roof clutter, trees and lamps, plus a box collider per building) and
// one for the designed buildings. Spinning roof fans become objects of their own.
//
// The slow part, thousands of facade quads, needs no object: each block's share of it is a
// piece that a loading screen can make ahead, a few blocks a frame (MakePiece), and hand to Build.
#pragma once
#include "Content/Level/Places.h"
#include <memory>
#include <string>
#include <vector>

#include "Content/Level/CityPlan.h"
#include "Content/Level/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace game::level {

// One city object's mesh and the boxes of its colliders, worked out before the object exists.
struct CityPiece {
    struct Box {
        engine::Vector3 center, size;
    };
    std::string name;                           // of the object, and of its mesh
    std::shared_ptr<const engine::Mesh> mesh;
    std::vector<Box> colliders;
};

class CityBuilder {
public:
    static constexpr float kBayWidth = 3.0f;
    static constexpr float kFloorHeight = 3.2f;  // balconies sit at every second floor line

    // The pieces in the order Build places them: one per block, then one for the designed buildings.
    static int PieceCount(const CityPlan& plan, const std::vector<BuildingData>& designed);
    static CityPiece MakePiece(const CityPlan& plan, const std::vector<BuildingData>& designed, const PlaceStyle& place,
                               int index);

    // Builds under `parent`; roof fans and dishes are added to `spinners` for the caller to build.
    // `made` holds the first pieces if they were made ahead; Build makes the rest.
    static void Build(engine::GameObject& parent, const CityPlan& plan, const std::vector<BuildingData>& designed,
                      std::vector<SpinnerData>& spinners, const PlaceStyle& place = Places::Default(),
                      std::vector<CityPiece> made = {});
};

}  // namespace game::level
