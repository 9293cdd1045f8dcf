// The look of the world that is not tied to an object: ambient light, distance fog and the sky
// gradient behind everything. One set per engine; scene builders set what their scene needs.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderSettings {
public:
    static RenderSettings& Current();  // of the running engine

    Color ambientLight{0.35f, 0.35f, 0.4f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStartDistance = 50;
    float fogEndDistance = 300;
    SkyGradient sky;
};

}  // namespace engine
