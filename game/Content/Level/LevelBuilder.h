// The one builder of every level model: a level's layout (its file made concrete) becomes
//   <root>             named by the caller ("<level>(Clone)" when made from the template)
//     Sun              the level's light (the builder also sets ambient light, fog and sky)
//     City             ground, blocks of buildings, the designed buildings
//     Props            the designer's props, each with its collider
//     Spinners         rooftop fans and radar dishes (RotateObject)
//     Cars             cars (CarMovement) and their waypoint paths
//     UFOs, Roofs      saucers (UFOController) and the roof anchors they land on
//     Target-UFO       the targets: standing aliens in file order, then one passenger per saucer
//     Vantage          an empty object at the player's eye, turned the way the level starts looking
#pragma once
#include <string>
#include <vector>

#include "Content/Level/CityBuilder.h"
#include "Content/Level/LevelLayout.h"
#include "engine/core/GameObject.h"

namespace game::level {

class LevelBuilder {
public:
    static constexpr const char* kTargetHolder = "Target-UFO";
    static constexpr const char* kVantage = "Vantage";
    // The level scene's camera rig and its eye, which a level moves to its vantage as it is built.
    static constexpr const char* kCameraRig = "CameraRig";
    static constexpr const char* kEye = "camear";

    // `city` holds pieces of the city made ahead (CityBuilder::MakePiece), if any.
    static void Build(engine::GameObject& root, const LevelLayout& layout, std::vector<CityPiece> city = {});
    // An empty level for a level file that failed: the holder of targets, and over the level's
    // overlay the line "无法加载 <problem>" ("cannot load"), since the player has nothing to do
    // but leave through the pause menu.
    static void BuildEmpty(engine::GameObject& root, const std::string& problem);
    static constexpr const char* kLoadError = "LoadError";
};

}  // namespace game::level
