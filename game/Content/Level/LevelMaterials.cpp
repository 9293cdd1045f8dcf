/*
 * Makes the materials a city mesh is drawn with and hangs them on a renderer. Get builds the set
 * once, painting the facade picture pixel by pixel, and StreetOf adds a street material for each
 * further colour asked for. Both AddCityRenderer overloads end in the one that lists four of the
 * materials by sub-mesh slot, so that list and CitySlot have to change together.
 */
#include "Content/Level/LevelMaterials.h"

#include <utility>
#include <vector>

#include "Content/Level/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::Image;
using engine::Material;

namespace {

// One window bay of one floor: wall around a window with a sill and a pale reflection at the top
// of the glass. White walls, so the vertex colour decides the building's tint.
std::shared_ptr<Image> FacadeTile() {
    constexpr int kSize = 64;
    auto tile = std::make_shared<Image>(kSize, kSize, Color::white());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Color c = Color::white();
            // The window lies inside the frame's rectangle, so it has to be tested first. What is
            // left of the frame is a border 2 pixels wide, x 11-12 and 51-52 at the sides.
            const bool window = x >= 13 && x < 51 && y >= 12 && y < 46;
            const bool frame = x >= 11 && x < 53 && y >= 10 && y < 48;
            const bool sill = x >= 9 && x < 55 && y >= 48 && y < 52;
            if (window) {
                const float t = (y - 12) / 34.0f;  // 0 at the top of the glass
                c = Color::Lerp(Color{0.55f, 0.66f, 0.78f}, Color{0.16f, 0.21f, 0.3f}, t * 1.4f);
                if (x == 31 || x == 32) c = Color{0.75f, 0.75f, 0.75f};  // the mullion
            } else if (sill) {
                c = Color{0.82f, 0.82f, 0.8f};
            } else if (frame) {
                c = Color{0.62f, 0.62f, 0.6f};
            } else if (y < 2 || y >= kSize - 2) {
                c = Color{0.88f, 0.88f, 0.86f};  // the line between floors
            }
            tile->SetPixel(x, y, c);
        }
    }
    tile->repeat = true;
    tile->mipmaps = true;
    return tile;
}

std::shared_ptr<Material> Glow(Color color, Color emission, const char* name) {
    auto m = Material::Colored(color, name);
    m->emission = emission;
    return m;
}

}  // namespace

const LevelMaterials& LevelMaterials::Get() {
    static const LevelMaterials materials = [] {
        LevelMaterials m;
        m.facade = Material::Colored(Color::white(), "Facade");
        m.facade->texture = FacadeTile();
        m.plain = Material::Colored(Color::white(), "CityPlain");
        m.lampGlow = Glow({1, 0.9f, 0.6f}, {0.9f, 0.75f, 0.4f}, "LampGlow");
        m.street = Material::Colored(Color::FromHex(0x4a4d52), "Street");
        m.signalGlow = Glow({1, 0.2f, 0.15f}, {1, 0.15f, 0.1f}, "SignalGlow");
        return m;
    }();
    return materials;
}

// Two calls with the same colour return the same pointer, so a change made to that material shows
// wherever it is used.
std::shared_ptr<Material> LevelMaterials::StreetOf(Color color) const {
    if (color == street->color) return street;
    static std::vector<std::pair<Color, std::shared_ptr<Material>>> kept;
    for (const auto& [c, m] : kept)
        if (c == color) return m;
    kept.emplace_back(color, Material::Colored(color, "Street"));
    return kept.back().second;
}

void AddCityRenderer(engine::GameObject& go, const MeshBuilder& mesh, const std::string& name) {
    AddCityRenderer(go, std::make_shared<engine::Mesh>(mesh.Build(name)));
}

void AddCityRenderer(engine::GameObject& go, std::shared_ptr<const engine::Mesh> mesh) {
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    const LevelMaterials& m = LevelMaterials::Get();
    // A sub-mesh finds its material by position: facade 0, plain 1, lamp 2, signal 3. The street
    // has no slot and so is not in the list.
    renderer.materials = {m.facade, m.plain, m.lampGlow, m.signalGlow};
}

}  // namespace game::level
