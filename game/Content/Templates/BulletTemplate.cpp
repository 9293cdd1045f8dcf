// The final-shot bullet: a glowing brass round with a short tracer streak behind it, a camera
// that follows it, a small trigger capsule (the shot enlarges it for the flight) and a kinematic
// body, so that its contacts with the targets' colliders are reported while it flies.
#include <memory>

#include "Content/Templates/LevelItemTemplates.h"
#include "Scripts/ItemObject/Bullet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

struct BulletLook {
    std::shared_ptr<const engine::Mesh> round, streak;
    std::shared_ptr<engine::Material> brass, tracer;
};

const BulletLook& Look() {
    static const BulletLook look = [] {
        BulletLook l;
        // The round lies along +z, its tip forward.
        const engine::Mesh body = engine::Mesh::Cylinder(0.5f, 1, 12);
        const engine::Mesh tip = engine::Mesh::Cone(0.5f, 1, 12);
        const engine::Mesh::Part parts[] = {
            {&body, engine::Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(90, 0, 0), {0.05f, 0.16f, 0.05f}), {}, 0},
            {&tip, engine::Matrix4x4::TRS({0, 0, 0.12f}, Quaternion::Euler(90, 0, 0), {0.05f, 0.08f, 0.05f}), {}, 0},
        };
        l.round = std::make_shared<const engine::Mesh>(engine::Mesh::Combine(parts));
        l.streak = std::make_shared<const engine::Mesh>(engine::Mesh::Cylinder(0.5f, 1, 8));
        l.brass = engine::Material::Colored(Color::FromHex(0xD9A441), "BulletBrass");
        l.brass->emission = {0.5f, 0.32f, 0.08f, 1};
        l.tracer = engine::Material::Colored({1, 0.85f, 0.45f, 0.55f}, "BulletTracer");
        l.tracer->unlit = true;
        l.tracer->transparent = true;
        return l;
    }();
    return look;
}

void BuildBullet(engine::GameObject& root) {
    const BulletLook& look = Look();
    engine::GameObject& round = engine::GameObject::Create("round", &root);
    round.AddComponent<engine::MeshRenderer>(look.round, look.brass);

    // The tracer streak behind the round, what the eye follows at a distance.
    engine::GameObject& streak = engine::GameObject::Create("latscamera", &root);
    streak.transform().SetLocalPosition({0, 0, -0.45f});
    streak.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    streak.transform().SetLocalScale({0.03f, 0.7f, 0.03f});
    streak.AddComponent<engine::MeshRenderer>(look.streak, look.tracer);

    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.02f);
    capsule.SetHeight(0.12f);
    capsule.SetIsTrigger(true);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);

    // The bullet camera, over the player's view while it is enabled. The shot takes it off the
    // bullet (BulletCamera) so that it can hold on the hit and glide back into the eye.
    engine::GameObject& chase = engine::GameObject::Create("chaseCamera", &root);
    chase.SetTag("MainCamera");
    chase.transform().SetLocalPosition({0, 0.09f, -1.4f});
    auto& camera = chase.AddComponent<engine::Camera>();
    camera.fieldOfView = 30;
    camera.nearClipPlane = 0.05f;
    camera.depth = 10;

    auto& bullet = root.AddComponent<ItemObject::Bullet>();
    bullet.latscamera = &streak;
}

}  // namespace

void RegisterBulletTemplate() { engine::Resources::RegisterTemplate("Weapon-Prefabs/Bullet/Bullet", BuildBullet); }

}  // namespace game
