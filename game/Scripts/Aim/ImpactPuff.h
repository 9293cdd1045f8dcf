// Where a missed shot went: a short puff at the point the ray met, in the look of what it met
// (grey dust off concrete, pale chips off glass, sparks off metal), with a thud or a ricochet
// heard from there. It rises, spreads and fades within a second, then removes itself.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct Material;
}

enum class Surface { Concrete, Glass, Metal };

class ImpactPuff : public engine::Component {
public:
    static constexpr float kLifetime = 0.9f;  // seconds of game time

    // What a shot that met `hit` at a face turned along `normal` struck.
    static Surface SurfaceOf(const engine::GameObject& hit, engine::Vector3 normal);
    static const char* NameOf(Surface surface);
    // A puff at the point, its grains thrown out along the normal. It grows with the distance
    // from the eye, so that a miss far away still shows in the scope.
    static ImpactPuff* Spawn(engine::Vector3 point, engine::Vector3 normal, Surface surface, float distance);

    Surface surface = Surface::Concrete;
    float age = 0;

    void Update() override;

private:
    struct Grain {
        engine::Handle<engine::GameObject> object;
        engine::Vector3 velocity;
        float spin = 0;
    };
    std::vector<Grain> grains_;
    std::vector<std::shared_ptr<engine::Material>> looks_;
    engine::Color color_;
    float gravity_ = 0;
};
