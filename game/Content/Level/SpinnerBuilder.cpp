/*
 * The prop is split in two so that only part of it turns: the root carries the still base and the
 * collider, and its child, the rotor, carries the moving mesh and RotateObject. Each half is
 * collected in its own MeshBuilder, then given its renderer once filled.
 */
#include "Content/Level/SpinnerBuilder.h"

#include "Content/Level/LevelMaterials.h"
#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "Scripts/Props/RotateObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject& SpinnerBuilder::Build(GameObject& parent, const SpinnerData& data, int index) {
    using namespace PropModels;
    const bool radar = data.type == "radar";
    GameObject& root = GameObject::Create((radar ? "Radar " : "Fan ") + std::to_string(index), &parent);
    root.transform().SetPosition(data.position);
    root.transform().SetLocalScale(Vector3::one() * data.scale);
    GameObject& rotor = GameObject::Create("Rotor", &root);
    MeshBuilder base(kCitySlots), moving(kCitySlots);
    const Color metal = Color::FromHex(0x8e959c), dark = Color::FromHex(0x3a3f45);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    if (radar) {
        base.AddMesh(UnitCylinder(), Place({0, 0.3f, 0}, {}, {1.2f, 0.6f, 1.2f}), dark, kPlainSlot);
        base.AddMesh(UnitCylinder(), Place({0, 1.4f, 0}, {}, {0.25f, 1.6f, 0.25f}), metal, kPlainSlot);
        // The rotor's origin is the pivot, here the top of the mast (1.4 plus half of 1.6); the
        // moving parts are measured from it.
        rotor.transform().SetLocalPosition({0, 2.2f, 0});
        moving.AddMesh(UnitSphere(), Place({0, 0.6f, 0.3f}, {-25, 0, 0}, {2.6f, 2.6f, 0.35f}), Color::white(), kPlainSlot);
        moving.AddMesh(UnitCylinder(), Place({0, 0.6f, 0.9f}, {65, 0, 0}, {0.08f, 1.0f, 0.08f}), metal, kPlainSlot);
        moving.AddMesh(UnitSphere(), Place({0, 0.82f, 1.35f}, {}, {0.16f, 0.16f, 0.16f}), Color::white(), kSignalSlot);
        collider.SetCenter({0, 1.6f, 0});
        collider.SetSize({2.6f, 3.2f, 2.6f});
    } else {
        base.AddBox({0, 0.5f, 0}, {2.2f, 1.0f, 2.2f}, metal, kPlainSlot);
        base.AddMesh(UnitCylinder(), Place({0, 1.02f, 0}, {}, {1.9f, 0.06f, 1.9f}), dark, kPlainSlot);
        // At 1.1 the 0.04 thick blades start at 1.08, clear of the dark disc, whose top is at
        // 1.05.
        rotor.transform().SetLocalPosition({0, 1.1f, 0});
        // Each bar runs through the hub, so four bars at 0, 45, 90 and 135 degrees look like eight
        // blades.
        for (int i = 0; i < 4; ++i)
            moving.AddBox({0, 0, 0}, {0.22f, 0.04f, 1.7f}, Color::FromHex(0xd0d4d8), kPlainSlot, i * 45.0f);
        moving.AddMesh(UnitCylinder(), Place({0, 0.04f, 0}, {}, {0.3f, 0.12f, 0.3f}), dark, kPlainSlot);
        // The box spans y 0 to 1.2, up to the top of the hub.
        collider.SetCenter({0, 0.6f, 0});
        collider.SetSize({2.2f, 1.2f, 2.2f});
    }
    AddCityRenderer(root, base, radar ? "RadarBase" : "FanHousing");
    AddCityRenderer(rotor, moving, radar ? "RadarDish" : "FanBlades");
    rotor.AddComponent<RotateObject>().rotateSpeed = data.speed;
    return root;
}

}  // namespace game::level
