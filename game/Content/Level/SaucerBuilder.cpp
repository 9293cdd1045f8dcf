/*
 * Each call to Build makes two objects: an anchor marking where the saucer comes to rest, and the
 * saucer itself, whose UFOController is given that anchor, the speeds and the passenger. The mesh
 * and the materials are made once and shared by every saucer, so only transform and controller
 * settings differ between them. A passenger brought by a hovering saucer also gets a
 * PassengerDrop.
 */
#include "Content/Level/SaucerBuilder.h"

#include <cmath>

#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "Scripts/ItemObject/PassengerDrop.h"
#include "Scripts/Props/UFOController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

// These values index the list returned by SaucerMaterials, so the two orders must change together.
enum SaucerSlot : int { kHull = 0, kTrim = 1, kLights = 2, kGlass = 3, kSaucerSlots = 4 };

std::shared_ptr<const Mesh> SaucerMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        using namespace PropModels;
        static const Mesh smooth = Mesh::Sphere(0.5f, 24, 10);
        static const Mesh ring = Mesh::Cylinder(0.5f, 1, 24);
        MeshBuilder b(kSaucerSlots);
        const Color white = Color::white();
        b.AddMesh(smooth, Place({0, 1.15f, 0}, {}, {4.6f, 0.8f, 4.6f}), white, kHull);
        b.AddMesh(ring, Place({0, 1.12f, 0}, {}, {4.75f, 0.16f, 4.75f}), white, kTrim);
        b.AddMesh(smooth, Place({0, 1.5f, 0}, {}, {2.1f, 1.7f, 2.1f}), white, kGlass);
        b.AddMesh(ring, Place({0, 0.78f, 0}, {}, {1.9f, 0.1f, 1.9f}), white, kLights);
        constexpr int kLamps = 12;
        // Lamps sit every 30 degrees at radius 2.38, practically the trim ring's edge at 2.375, so
        // about half of each bulges out.
        for (int i = 0; i < kLamps; ++i) {
            const float a = i * 2 * engine::kPi / kLamps;
            b.AddMesh(UnitBlob(), Place({std::sin(a) * 2.38f, 1.12f, std::cos(a) * 2.38f}, {}, {0.3f, 0.22f, 0.3f}), white,
                      kLights);
        }
        for (int i = 0; i < 3; ++i) {
            const float a = i * 2 * engine::kPi / 3;
            // The pads are 0.08 thick around y 0.05, which puts their undersides at 0.01, all but
            // level with the origin that lands on the anchor.
            const Vector3 foot{std::sin(a) * 1.5f, 0.05f, std::cos(a) * 1.5f};
            b.AddMesh(UnitCylinder(), Place({foot.x * 0.8f, 0.5f, foot.z * 0.8f}, {std::cos(a) * 18, 0, -std::sin(a) * 18},
                                            {0.1f, 1.0f, 0.1f}), white, kTrim);
            b.AddMesh(UnitCylinder(), Place(foot, {}, {0.45f, 0.08f, 0.45f}), white, kTrim);
        }
        return std::make_shared<Mesh>(b.Build("Saucer"));
    }();
    return mesh;
}

std::vector<std::shared_ptr<Material>> SaucerMaterials() {
    // The returned vector is a copy, but its pointers lead to the same materials: altering one at
    // run time alters all saucers.
    static const std::vector<std::shared_ptr<Material>> materials = [] {
        auto hull = Material::Colored(Color::FromHex(0xb9c2cc), "SaucerHull");
        hull->emission = Color{0.06f, 0.07f, 0.09f, 1};
        auto trim = Material::Colored(Color::FromHex(0x3c4450), "SaucerTrim");
        auto lights = Material::Colored(Color::FromHex(0x7dfcff), "SaucerLights");
        lights->emission = Color{0.45f, 1, 0.95f, 1};
        auto glass = Material::Colored(Color{0.55f, 0.9f, 1, 0.55f}, "SaucerDome");
        glass->emission = Color{0.1f, 0.25f, 0.3f, 1};
        glass->transparent = true;
        return std::vector<std::shared_ptr<Material>>{hull, trim, lights, glass};
    }();
    return materials;
}

}  // namespace

GameObject& SaucerBuilder::Build(GameObject& parent, GameObject& anchors, const SaucerData& data, int index,
                                 GameObject* passenger) {
    const std::string n = std::to_string(index);
    GameObject& roof = GameObject::Create("Roof " + n, &anchors);
    // With a hover of 0 the anchor is on the roof; with 3 the saucer's origin stops 3 above it.
    roof.transform().SetPosition(data.roof + Vector3{0, data.hover, 0});

    GameObject& saucer = GameObject::Create("UFO " + n, &parent);
    saucer.transform().SetPosition(data.start);
    saucer.transform().SetLocalScale(Vector3::one() * data.scale);
    auto& renderer = saucer.AddComponent<engine::MeshRenderer>();
    renderer.mesh = SaucerMesh();
    renderer.materials = SaucerMaterials();
    auto& collider = saucer.AddComponent<engine::BoxCollider>();
    // Inside the disc's outline whichever way the saucer has spun, so it never reaches the
    // passenger standing beside it.
    collider.SetCenter({0, 1.25f, 0});
    // The corners lie 1.7 * sqrt(2), about 2.40, from the axis, within the 2.53 the rim lamps
    // reach; a wider box would break that when turned.
    collider.SetSize({3.4f, 1.3f, 3.4f});

    auto& ufo = saucer.AddComponent<UFOController>();
    // The controller keeps a plain pointer, so the anchor must exist for as long as the controller
    // uses it.
    ufo.roofTarget = &roof.transform();
    ufo.flyInSpeed = data.flyInSpeed;
    ufo.flyOutSpeed = data.flyOutSpeed;
    ufo.rotationSpeed = data.rotationSpeed;
    ufo.alienone = passenger;
    if (passenger && data.hover > 0) {
        auto& drop = passenger->AddComponent<PassengerDrop>();
        // The position is read now, so the passenger must already stand at its final spot when
        // Build is called.
        drop.feet = passenger->transform().position();
        // A hover of 3 gives a drop from 3.5, slightly above the saucer's origin.
        drop.fromHeight = data.hover + 0.5f;
    }
    return saucer;
}

}  // namespace game::level
