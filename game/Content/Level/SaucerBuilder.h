// Builds a flying saucer (a silver disc with a glass dome, a ring of glowing rim lights, a glow
// underneath and three landing legs) with its UFOController, and the roof anchor it lands on.
// The saucer's origin is the underside of its legs, so landing on the anchor puts it on the roof.
#pragma once
#include "Content/Level/LevelData.h"
#include "engine/core/GameObject.h"

namespace game::level {

class SaucerBuilder {
public:
    // The saucer under `parent` at the data's start, its anchor under `anchors` at the roof;
    // `passenger` is the target it brings (hidden by the controller until the landing).
    static engine::GameObject& Build(engine::GameObject& parent, engine::GameObject& anchors, const SaucerData& data,
                                     int index, engine::GameObject* passenger);
};

}  // namespace game::level
