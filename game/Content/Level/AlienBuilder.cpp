/*
 * Assembles a target alien as a jointed figure: a root with one capsule collider, a rig beneath
 * it, and six parts that carry their own mesh, collider and kinematic body. Meshes are built once
 * and materials once per skin, so all aliens share them. Build resolves the skin, creates the
 * parts torso first, joins the rest to the torso, switches off collisions within the figure, and
 * then adds the idle clips and the Alien component.
 */
#include "Content/Level/AlienBuilder.h"

#include <map>

#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "Scripts/ItemObject/Alien.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

// These numbers are both the slots written into the meshes and the positions in each renderer's
// material list, so a change of order here must be repeated where Build fills that list.
enum AlienSlot : int { kSkin = 0, kDark = 1, kGlow = 2, kSuit = 3, kAlienSlots = 4 };

struct NamedSkin {
    const char* name;
    AlienSkin skin;
};
// The first entry doubles as the fallback for unknown names. Build spells that fallback out as
// "green", so the two must stay in step.
const NamedSkin kSkins[] = {
    {"green", {Color::FromHex(0x6fd65a), Color::FromHex(0xb6ff6e), Color::FromHex(0x5b3a8c)}},
    {"purple", {Color::FromHex(0x9b62dc), Color::FromHex(0xf08cff), Color::FromHex(0x2f7d6a)}},
    {"teal", {Color::FromHex(0x3cc7b4), Color::FromHex(0x8cfff2), Color::FromHex(0x8c3a5b)}},
    {"lime", {Color::FromHex(0xb5e34a), Color::FromHex(0xfbff86), Color::FromHex(0x3a4a8c)}},
    {"violet", {Color::FromHex(0xc45fc9), Color::FromHex(0xff9af4), Color::FromHex(0x2d6a8c)}},
};

void Add(MeshBuilder& b, const Mesh& shape, Vector3 at, Vector3 size, int slot, Vector3 euler = {}) {
    b.AddMesh(shape, Place(at, euler, size), Color::white(), slot);
}

// The parts, each with its joint at its origin: the neck for the head, the hip for the torso
// and the legs, the shoulders for the arms.
struct AlienMeshes {
    std::shared_ptr<const Mesh> head, torso, arm, leg;
};

// The function-local static runs the builder on the first call only; later calls return the same
// meshes, so aliens differ in material and scale but not in shape.
const AlienMeshes& Meshes() {
    static const AlienMeshes meshes = [] {
        using namespace PropModels;
        const Mesh& sphere = UnitSphere();
        const Mesh& cylinder = UnitCylinder();
        static const Mesh smooth = Mesh::Sphere(0.5f, 14, 10);
        AlienMeshes m;
        MeshBuilder head(kAlienSlots);
        Add(head, smooth, {0, 0.29f, 0}, {0.64f, 0.54f, 0.58f}, kSkin);   // the dome of the skull
        Add(head, sphere, {0, 0.1f, 0.04f}, {0.34f, 0.28f, 0.34f}, kSkin);  // the narrow chin
        // One pass per side: multiplying x and the tilts by -1 or 1 mirrors the eyes and antennae.
        for (float side : {-1.0f, 1.0f}) {
            Add(head, sphere, {side * 0.13f, 0.25f, 0.25f}, {0.2f, 0.27f, 0.1f}, kDark, {0, side * 18, side * 28});
            Add(head, PropModels::UnitBlob(), {side * 0.1f, 0.31f, 0.29f}, {0.05f, 0.05f, 0.03f}, kGlow);  // a glint
            Add(head, cylinder, {side * 0.14f, 0.6f, 0}, {0.03f, 0.22f, 0.03f}, kSkin, {0, 0, -side * 25});
            // Sits on the antenna's tip: half its length, 0.11, tilted by 25 degrees moves from
            // (0.14, 0.6) by about (0.05, 0.10), which gives roughly (0.19, 0.7).
            Add(head, PropModels::UnitBlob(), {side * 0.19f, 0.7f, 0}, {0.09f, 0.09f, 0.09f}, kGlow);
        }
        Add(head, PropModels::UnitBox(), {0, 0.08f, 0.2f}, {0.09f, 0.012f, 0.02f}, kDark);
        m.head = std::make_shared<Mesh>(head.Build("AlienHead"));

        MeshBuilder torso(kAlienSlots);
        static const Mesh body = Mesh::Capsule(0.15f, 0.52f, 12, 4);
        Add(torso, body, {0, 0.26f, 0}, {1, 1, 0.85f}, kSuit);
        Add(torso, cylinder, {0, 0.53f, 0}, {0.1f, 0.14f, 0.1f}, kSkin);         // the neck
        Add(torso, cylinder, {0, 0.06f, 0}, {0.31f, 0.06f, 0.27f}, kDark);       // the belt
        Add(torso, PropModels::UnitBlob(), {0, 0.32f, 0.125f}, {0.1f, 0.1f, 0.03f}, kGlow);  // the badge
        m.torso = std::make_shared<Mesh>(torso.Build("AlienTorso"));

        MeshBuilder arm(kAlienSlots);
        static const Mesh limb = Mesh::Capsule(0.045f, 0.46f, 8, 3);
        Add(arm, limb, {0, -0.23f, 0}, Vector3::one(), kSkin);
        Add(arm, sphere, {0, -0.47f, 0.01f}, {0.1f, 0.11f, 0.09f}, kSkin);
        m.arm = std::make_shared<Mesh>(arm.Build("AlienArm"));

        MeshBuilder leg(kAlienSlots);
        static const Mesh thigh = Mesh::Capsule(0.06f, 0.52f, 8, 3);
        Add(leg, thigh, {0, -0.27f, 0}, Vector3::one(), kSkin);
        // The sole meets the ground at the root's origin: hip height 0.58, less 0.54 to the boot's
        // centre, less half its height of 0.08, is 0.
        Add(leg, PropModels::UnitBox(), {0, -0.54f, 0.04f}, {0.13f, 0.08f, 0.21f}, kDark);  // the boot
        m.leg = std::make_shared<Mesh>(leg.Build("AlienLeg"));
        return m;
    }();
    return meshes;
}

struct SkinMaterials {
    std::shared_ptr<Material> skin, dark, glow, suit;
};

// The key is the name as given, so an unknown name would get its own entry with the fallback
// colours; Build passes only known names. The returned reference stays valid as the cache grows,
// because a std::map does not move its elements. A change to one of these materials shows on every
// alien of that skin.
const SkinMaterials& MaterialsFor(const std::string& skinName) {
    static std::map<std::string, SkinMaterials> cache;
    auto it = cache.find(skinName);
    if (it != cache.end()) return it->second;
    AlienSkin s;
    AlienBuilder::SkinByName(skinName, &s);
    SkinMaterials m;
    // A faint glow of its own keeps a target readable in the shade of a street far away.
    m.skin = Material::Colored(s.skin, "AlienSkin " + skinName);
    m.skin->emission = s.skin * Color{0.22f, 0.22f, 0.22f, 1};
    m.dark = Material::Colored(Color::FromHex(0x120f18), "AlienEyes");
    m.dark->emission = Color{0.02f, 0.02f, 0.05f, 1};
    m.glow = Material::Colored(s.glow, "AlienGlow " + skinName);
    m.glow->emission = s.glow * Color{0.9f, 0.9f, 0.9f, 1};
    m.suit = Material::Colored(s.suit, "AlienSuit " + skinName);
    return cache.emplace(skinName, m).first->second;
}

struct PartSpec {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float mass;
};

}  // namespace

// Matches the exact spelling, case included. The output is written in either case, so a caller
// that ignores a false result still has the first skin's colours; the pointer must not be null.
bool AlienBuilder::SkinByName(const std::string& name, AlienSkin* out) {
    for (const NamedSkin& s : kSkins)
        if (name == s.name) {
            *out = s.skin;
            return true;
        }
    *out = kSkins[0].skin;
    return false;
}

// Created on first use and shared from then on, so every alien built here holds the same material.
std::shared_ptr<Material> AlienBuilder::HurtMaterial() {
    static const std::shared_ptr<Material> hurt = [] {
        auto m = Material::Colored(Color{1, 0.38f, 0.22f, 1}, "AlienHurt");
        m->emission = Color{0.95f, 0.3f, 0.12f, 1};
        return m;
    }();
    return hurt;
}

GameObject& AlienBuilder::Build(GameObject& parent, const std::string& name, const AlienLook& look, float idlePhase) {
    AlienSkin unused;
    if (!SkinByName(look.skin, &unused))
        engine::Debug::Log("LEVEL: unknown alien skin \"" + look.skin + "\" for " + name + "; green used");
    // Replaces an unknown name before the material lookup, so that misspelt skins share the green
    // materials.
    const std::string skinName = SkinByName(look.skin, &unused) ? look.skin : "green";
    const SkinMaterials& mats = MaterialsFor(skinName);
    const AlienMeshes& meshes = Meshes();

    GameObject& root = GameObject::Create(name, &parent);
    root.SetTag(kTag);
    root.transform().SetLocalScale(Vector3::one() * look.scale);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kCapsuleRadius);
    capsule.SetHeight(kCapsuleHeight);
    // Raising the centre by half the height puts the bottom of the capsule at the root's origin,
    // level with the soles.
    capsule.SetCenter({0, kCapsuleHeight / 2, 0});

    GameObject& rig = GameObject::Create("Rig", &root);
    const bool wave = look.idle == "wave";
    // The torso must stay first, since the other parts connect to its body as they are created.
    // Arms hang along negative y from the shoulder, so 12 degrees points the right hand down and
    // slightly outward, while 168 degrees (180 - 12) points it up at the same outward slant.
    const PartSpec specs[] = {
        {"Torso", {0, 0.58f, 0}, {}, 2.0f},
        {"Head", {0, 1.1f, 0}, {}, 1.2f},
        {"ArmL", {-0.19f, 1.0f, 0}, {0, 0, -12}, 0.6f},
        {"ArmR", {0.19f, 1.0f, 0}, {0, 0, wave ? 168.0f : 12.0f}, 0.6f},
        {"LegL", {-0.08f, 0.58f, 0}, {}, 0.9f},
        {"LegR", {0.08f, 0.58f, 0}, {}, 0.9f},
    };
    std::vector<engine::Collider*> colliders;
    engine::Rigidbody* torsoBody = nullptr;
    engine::MeshRenderer* torsoRenderer = nullptr;
    GameObject* head = nullptr;
    GameObject* waving = nullptr;
    for (const PartSpec& spec : specs) {
        // The name picks the mesh, collider and joint limits below: whatever is not "Head",
        // "Torso" or begins with "Arm" is built as a leg.
        const std::string part = spec.name;
        GameObject& go = GameObject::Create(part, &rig);
        go.transform().SetLocalPosition(spec.position);
        go.transform().SetLocalEulerAngles(spec.euler);
        auto& renderer = go.AddComponent<engine::MeshRenderer>();
        // Each part gets all four materials, even those its mesh leaves unused, because the slot
        // numbers are common to all parts.
        renderer.materials = {mats.skin, mats.dark, mats.glow, mats.suit};
        engine::Collider* collider = nullptr;
        if (part == "Head") {
            renderer.mesh = meshes.head;
            auto& sphere = go.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.27f);
            sphere.SetCenter({0, 0.28f, 0});
            collider = &sphere;
            head = &go;
        } else {
            auto& limb = go.AddComponent<engine::CapsuleCollider>();
            if (part == "Torso") {
                renderer.mesh = meshes.torso;
                limb.SetRadius(0.15f);
                limb.SetHeight(0.56f);
                limb.SetCenter({0, 0.27f, 0});
                torsoRenderer = &renderer;
            } else {
                const bool arm = part.starts_with("Arm");
                renderer.mesh = arm ? meshes.arm : meshes.leg;
                limb.SetRadius(arm ? 0.05f : 0.065f);
                limb.SetHeight(arm ? 0.5f : 0.58f);
                limb.SetCenter({0, arm ? -0.25f : -0.28f, 0});
            }
            collider = &limb;
        }
        colliders.push_back(collider);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetMass(spec.mass);
        body.SetIsKinematic(true);  // held by the animation until the hit
        if (part == "Torso") {
            torsoBody = &body;
        } else {
            auto& joint = go.AddComponent<engine::CharacterJoint>();
            joint.SetConnectedBody(torsoBody);
            // The axis runs along the part, away from its joint: up through the head, down through
            // arms and legs.
            joint.SetAxis(part == "Head" ? Vector3::up() : Vector3::down());
            joint.SetSwingLimit(part == "Head" ? 35.0f : 70.0f);
            joint.SetTwistLimit(25);
        }
        if (part == "ArmR" && wave) waving = &go;
    }
    // The body's capsule and its own parts never push each other apart.
    for (engine::Collider* part : colliders) {
        // Neighbouring colliders overlap by design: the torso's reaches 0.58 + 0.27 + 0.28 = 1.13,
        // while the head's starts at 1.1 + 0.28 - 0.27 = 1.11.
        engine::Physics::IgnoreCollision(capsule, *part);
        for (engine::Collider* other : colliders)
            if (other != part) engine::Physics::IgnoreCollision(*part, *other);
    }

    auto& animator = root.AddComponent<engine::Animator>();
    // Idle motion acts on the rig rather than the root, so the root's own position and capsule are
    // left alone by it.
    animator.AddIdleClip(engine::AnimClip::Bob(0.05f, 1.5f), &rig.transform(), idlePhase);
    if (look.idle == "sway")
        animator.AddIdleClip(engine::AnimClip::Sway(6, 2.6f), &rig.transform(), idlePhase);
    // The factor sets the head out of step with the body: a phase of 2 becomes 3.4 here. At phase
    // 0 both start together.
    if (head) animator.AddIdleClip(engine::AnimClip::Sway(7, 3.2f), &head->transform(), idlePhase * 1.7f);
    if (waving) animator.AddIdleClip(engine::AnimClip::Sway(10, 0.9f), &waving->transform(), idlePhase);

    auto& alien = root.AddComponent<Alien>();
    alien.newMaterial = HurtMaterial();
    // Only the torso's renderer is handed over; the loop has set it by now because the specs
    // include a "Torso".
    alien.skinnedMeshRenderer = torsoRenderer;
    return root;
}

}  // namespace game::level
