// A directional light (the sun): shines along its transform's +z axis. The first enabled light
// lights the scene; without one only the ambient light of RenderSettings remains.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneRenderer;

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneRenderer* registeredWith_ = nullptr;
};

}  // namespace engine
