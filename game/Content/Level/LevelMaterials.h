// The few materials the whole city shares, so a level draws in a handful of batches: facades
// (a window picture tinted per building by vertex colour), plain vertex-coloured surfaces, warm
// lamp glow, the street, and the cool glow of antenna and saucer lights.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Mesh;
}

namespace game::level {

class MeshBuilder;

struct LevelMaterials {
    std::shared_ptr<engine::Material> facade;
    std::shared_ptr<engine::Material> plain;
    std::shared_ptr<engine::Material> lampGlow;
    std::shared_ptr<engine::Material> street;
    std::shared_ptr<engine::Material> signalGlow;  // red aircraft lights on masts

    static const LevelMaterials& Get();  // made on first use, kept for the process
    // The street in a place's colour: the shared one for its own colour, else one kept per colour.
    std::shared_ptr<engine::Material> StreetOf(engine::Color color) const;
};

// Sub-mesh slots of every city mesh, in the order of a city renderer's materials.
enum CitySlot : int { kFacadeSlot = 0, kPlainSlot = 1, kLampSlot = 2, kSignalSlot = 3, kCitySlots = 4 };

// Gives `go` a renderer of the built city mesh with the city's materials in slot order.
void AddCityRenderer(engine::GameObject& go, const MeshBuilder& mesh, const std::string& name);
void AddCityRenderer(engine::GameObject& go, std::shared_ptr<const engine::Mesh> mesh);

}  // namespace game::level
