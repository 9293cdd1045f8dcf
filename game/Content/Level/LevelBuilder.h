// The one builder of every level model: a level's layout (its file made concrete) becomes
//   <root>             named by the caller ("<level>(Clone)" when made from the template)
//     Sun              the level's light (the builder also sets ambient light, fog and sky)
//     City             ground, blocks of buildings, the designed buildings
//     Props            the designer's props, each with its collider
//     Spinners         rooftop fans and radar dishes (RotateObject)
//     Cars             cars (CarMovement) and their waypoint paths
//     UFOs, Roofs      saucers (UFOController) and the roof anchors they land on
//     Target-UFO       the targets: standing aliens in file order, then one passenger per saucer
#pragma once
#include "Content/Level/LevelLayout.h"
#include "engine/core/GameObject.h"

namespace game::level {

class LevelBuilder {
public:
    static constexpr const char* kTargetHolder = "Target-UFO";

    static void Build(engine::GameObject& root, const LevelLayout& layout);
    // An empty level: the holder of targets and nothing else, for a level file that failed.
    static void BuildEmpty(engine::GameObject& root);
};

}  // namespace game::level
