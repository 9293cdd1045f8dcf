// The rifles: one model per weapon of the catalogue, "Weapon-Prefabs/Weapon/<ID>", built from
// primitive parts in the rifle's own look (barrel, stock, scope, magazine, colours). A model
// lies along +z with its grip at the origin, sized for the level's weapon holder in front of the
// camera, and carries an Animator whose trigger "Weapon" plays the rifle's recoil.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Content/Templates/LevelItemTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

constexpr const char* kWeaponFolder = "Weapon-Prefabs/Weapon/";
constexpr const char* kFallbackID = "01";

enum class Stock { Solid, Thumbhole, Skeleton };
enum class Muzzle { Plain, FlashHider, Brake, BigBrake };

struct RifleLook {
    Color body;        // receiver
    Color furniture;   // stock and handguard
    Color metal;       // barrel, scope, small parts
    Color accent;      // magazine, rings, trim
    float barrelLength = 0.7f;
    float barrelRadius = 0.014f;
    Muzzle muzzle = Muzzle::Plain;
    Stock stock = Stock::Solid;
    float scopeLength = 0.34f;
    float scopeRadius = 0.028f;
    float magazineDepth = 0.08f;  // how far it hangs below the receiver
    bool bipod = false;
    bool heavy = false;           // a bulky .50 receiver
    float recoilKick = 0.07f;     // how far the rifle jumps back per shot
    float recoilPitch = 5;
};

Color Hex(unsigned rgb) { return Color::FromHex(rgb); }

// The catalogue's weapons, each its own rifle.
const std::map<std::string, RifleLook>& Looks() {
    static const std::map<std::string, RifleLook> looks = [] {
        std::map<std::string, RifleLook> m;
        // M24: walnut stock, slim barrel, modest scope, internal magazine.
        m["01"] = {Hex(0x2B2B2E), Hex(0x6B4A2E), Hex(0x1C1C1F), Hex(0x3A3A3F), 0.72f, 0.013f, Muzzle::Plain,
                   Stock::Solid, 0.32f, 0.026f, 0.03f, false, false, 0.06f, 4};
        // SVD: orange wood thumbhole stock, long thin barrel with a slotted flash hider, curved magazine.
        m["02"] = {Hex(0x34302C), Hex(0x9A5A2A), Hex(0x202022), Hex(0x2A2624), 0.82f, 0.011f, Muzzle::FlashHider,
                   Stock::Thumbhole, 0.24f, 0.024f, 0.12f, false, false, 0.06f, 5};
        // AWM: olive green chassis, fat muzzle brake, big scope, box magazine.
        m["03"] = {Hex(0x4E5A2C), Hex(0x5C6A34), Hex(0x1E2019), Hex(0x2E3324), 0.76f, 0.016f, Muzzle::Brake,
                   Stock::Solid, 0.38f, 0.032f, 0.08f, false, false, 0.07f, 5};
        // M200 Intervention: black and tan, long barrel, huge scope, bipod.
        m["04"] = {Hex(0x1F1F22), Hex(0xB39B72), Hex(0x18181A), Hex(0x5A4E3A), 0.86f, 0.015f, Muzzle::Brake,
                   Stock::Skeleton, 0.42f, 0.034f, 0.07f, true, false, 0.08f, 6};
        // Barrett: black and heavy, big square brake, deep magazine, bipod.
        m["05"] = {Hex(0x1A1B1E), Hex(0x26282C), Hex(0x121214), Hex(0x3C3F45), 0.8f, 0.02f, Muzzle::BigBrake,
                   Stock::Solid, 0.36f, 0.033f, 0.11f, true, true, 0.1f, 8};
        // TAC-50: desert tan with a skeleton stock and a long barrel.
        m["06"] = {Hex(0xC2A878), Hex(0xA88F62), Hex(0x2A2722), Hex(0x6E5E44), 0.9f, 0.017f, Muzzle::Brake,
                   Stock::Skeleton, 0.4f, 0.031f, 0.08f, true, false, 0.09f, 7};
        // Golden Barrett: a Barrett in gold with black trim, its barrel and scope a little longer.
        m["07"] = {Hex(0xE0B23A), Hex(0xC99A22), Hex(0x2A2418), Hex(0xFFD766), 0.86f, 0.02f, Muzzle::BigBrake,
                   Stock::Solid, 0.4f, 0.035f, 0.11f, true, true, 0.1f, 8};
        return m;
    }();
    return looks;
}

// Parts lie along +z; the primitive cylinders stand along y, so they are tipped forward.
const Quaternion kAlongZ = Quaternion::Euler(90, 0, 0);
const Quaternion kFacingBack = Quaternion::Euler(-90, 0, 0);
constexpr int kBodySlot = 0;
constexpr int kGlassSlot = 1;

struct Shapes {
    Mesh box = Mesh::Box();
    Mesh cylinder = Mesh::Cylinder(0.5f, 1, 16);
    Mesh disc = Mesh::Disc(0.5f, 16);
    Mesh sphere = Mesh::Sphere(0.5f, 10, 6);
};

const Shapes& Primitives() {
    static const Shapes shapes;
    return shapes;
}

class RifleParts {
public:
    void Box(Vector3 at, Vector3 size, Color color, Vector3 euler = {}) {
        Add(&Primitives().box, Matrix4x4::TRS(at, Quaternion::Euler(euler), size), color);
    }
    // A tube along z: `length` long, `radius` thick, starting at `fromZ`.
    void Tube(float x, float y, float fromZ, float length, float radius, Color color) {
        Add(&Primitives().cylinder,
            Matrix4x4::TRS({x, y, fromZ + length * 0.5f}, kAlongZ, {radius * 2, length, radius * 2}), color);
    }
    void Leg(Vector3 top, Vector3 euler, float length, float radius, Color color) {
        const Quaternion turn = Quaternion::Euler(euler);
        Add(&Primitives().cylinder,
            Matrix4x4::TRS(top + turn * Vector3{0, -length * 0.5f, 0}, turn, {radius * 2, length, radius * 2}), color);
    }
    void Ball(Vector3 at, float radius, Color color) {
        Add(&Primitives().sphere, Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one() * (radius * 2)), color);
    }
    void Lens(Vector3 at, float radius) {
        parts_.push_back({&Primitives().disc,
                          Matrix4x4::TRS(at, kFacingBack, {radius * 2, 1, radius * 2}), Color::white(), kGlassSlot});
    }
    Mesh Build() const { return Mesh::Combine(parts_); }

private:
    void Add(const Mesh* mesh, Matrix4x4 transform, Color color) {
        parts_.push_back({mesh, transform, color, kBodySlot});
    }
    std::vector<Mesh::Part> parts_;
};

Mesh BuildRifleMesh(const RifleLook& look) {
    RifleParts r;
    const float receiverHeight = look.heavy ? 0.11f : 0.08f;
    const float receiverWidth = look.heavy ? 0.085f : 0.068f;
    const float top = receiverHeight * 0.5f;

    // Receiver, bolt and the grip with its trigger guard.
    r.Box({0, 0, 0.2f}, {receiverWidth, receiverHeight, 0.4f}, look.body);
    r.Box({0, top + 0.004f, 0.2f}, {receiverWidth * 0.5f, 0.012f, 0.36f}, look.metal);  // scope rail
    r.Leg({receiverWidth * 0.5f, 0.01f, 0.1f}, {0, 0, -80}, 0.06f, 0.008f, look.metal);  // bolt handle
    r.Ball({receiverWidth * 0.5f + 0.06f, 0.0f, 0.1f}, 0.014f, look.metal);
    r.Box({0, -top - 0.05f, 0.04f}, {0.045f, 0.11f, 0.055f}, look.furniture, {-18, 0, 0});
    r.Box({0, -top - 0.018f, 0.11f}, {0.012f, 0.008f, 0.09f}, look.metal);

    // Stock.
    switch (look.stock) {
        case Stock::Solid:
            r.Box({0, -0.02f, -0.16f}, {0.058f, 0.12f, 0.34f}, look.furniture);
            r.Box({0, 0.045f, -0.12f}, {0.05f, 0.03f, 0.2f}, look.furniture);  // cheek rest
            break;
        case Stock::Thumbhole:
            r.Box({0, 0.02f, -0.16f}, {0.05f, 0.05f, 0.34f}, look.furniture);
            r.Box({0, -0.06f, -0.22f}, {0.05f, 0.05f, 0.22f}, look.furniture);
            r.Box({0, -0.02f, -0.05f}, {0.05f, 0.12f, 0.05f}, look.furniture);
            break;
        case Stock::Skeleton:
            r.Box({0, 0.03f, -0.16f}, {0.03f, 0.03f, 0.34f}, look.furniture);
            r.Box({0, -0.07f, -0.18f}, {0.03f, 0.025f, 0.3f}, look.furniture, {12, 0, 0});
            break;
    }
    r.Box({0, -0.02f, -0.34f}, {0.064f, 0.15f, 0.03f}, look.accent);  // butt pad

    // Handguard and barrel.
    r.Box({0, -0.008f, 0.56f}, {receiverWidth * 0.95f, receiverHeight * 0.8f, 0.32f}, look.furniture);
    const float barrelStart = 0.4f;
    r.Tube(0, 0.004f, barrelStart, look.barrelLength, look.barrelRadius, look.metal);
    const float tip = barrelStart + look.barrelLength;
    switch (look.muzzle) {
        case Muzzle::Plain: r.Tube(0, 0.004f, tip - 0.02f, 0.03f, look.barrelRadius * 1.25f, look.metal); break;
        case Muzzle::FlashHider: r.Tube(0, 0.004f, tip - 0.01f, 0.08f, look.barrelRadius * 1.5f, look.accent); break;
        case Muzzle::Brake: r.Tube(0, 0.004f, tip - 0.01f, 0.09f, look.barrelRadius * 2.0f, look.accent); break;
        case Muzzle::BigBrake:
            r.Box({0, 0.004f, tip + 0.05f}, {look.barrelRadius * 5.5f, look.barrelRadius * 3.2f, 0.12f}, look.accent);
            break;
    }

    // Scope: eyepiece, tube, turrets, objective bell and the glint of the rear lens.
    const float scopeY = top + 0.02f + look.scopeRadius * 1.4f;
    const float scopeBack = 0.03f;
    r.Box({0, top + 0.02f, 0.12f}, {0.02f, 0.04f, 0.03f}, look.accent);  // rings
    r.Box({0, top + 0.02f, 0.12f + look.scopeLength * 0.6f}, {0.02f, 0.04f, 0.03f}, look.accent);
    r.Tube(0, scopeY, scopeBack - 0.06f, 0.08f, look.scopeRadius * 1.2f, look.metal);
    r.Tube(0, scopeY, scopeBack, look.scopeLength, look.scopeRadius, look.metal);
    r.Tube(0, scopeY, scopeBack + look.scopeLength, 0.1f, look.scopeRadius * 1.45f, look.metal);
    r.Box({0, scopeY + look.scopeRadius + 0.012f, scopeBack + look.scopeLength * 0.45f}, {0.026f, 0.03f, 0.026f},
          look.accent);
    r.Box({look.scopeRadius + 0.012f, scopeY, scopeBack + look.scopeLength * 0.45f}, {0.03f, 0.026f, 0.026f},
          look.accent);
    r.Lens({0, scopeY, scopeBack - 0.061f}, look.scopeRadius * 1.05f);

    // Magazine under the receiver.
    if (look.magazineDepth > 0.04f)
        r.Box({0, -top - look.magazineDepth * 0.5f, 0.24f}, {0.05f, look.magazineDepth, 0.09f}, look.accent,
              {look.stock == Stock::Thumbhole ? -14.0f : -4.0f, 0, 0});
    else
        r.Box({0, -top - 0.012f, 0.24f}, {0.05f, 0.026f, 0.09f}, look.body);

    // A folded bipod under the handguard's front.
    if (look.bipod) {
        r.Leg({-0.018f, -0.035f, 0.68f}, {-70, 0, 6}, 0.2f, 0.006f, look.metal);
        r.Leg({0.018f, -0.035f, 0.68f}, {-70, 0, -6}, 0.2f, 0.006f, look.metal);
    }
    return r.Build();
}

struct RifleModel {
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<engine::Material>> materials;
    RifleLook look;
};

const RifleModel& ModelFor(const std::string& id) {
    static std::map<std::string, RifleModel> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    const RifleLook& look = Looks().at(id);
    RifleModel model;
    Mesh mesh = BuildRifleMesh(look);
    mesh.name = "Rifle" + id;
    model.mesh = std::make_shared<const Mesh>(std::move(mesh));
    model.materials.push_back(engine::Material::Colored(Color::white(), "RifleBody"));
    auto glass = engine::Material::Colored({0.06f, 0.1f, 0.16f, 1}, "ScopeGlass");
    glass->emission = {0.03f, 0.07f, 0.12f, 1};
    model.materials.push_back(glass);
    model.look = look;
    return cache.emplace(id, std::move(model)).first->second;
}

void BuildRifle(engine::GameObject& root, const std::string& id) {
    const RifleModel& model = ModelFor(id);
    engine::GameObject& body = engine::GameObject::Create("model", &root);
    auto& renderer = body.AddComponent<engine::MeshRenderer>();
    renderer.mesh = model.mesh;
    renderer.materials = model.materials;

    auto& recoil = root.AddComponent<engine::Animator>();
    recoil.AddTriggerClip("Weapon", engine::AnimClip::Recoil({0, 0.01f, -model.look.recoilKick}, model.look.recoilPitch, 0.3f),
                          nullptr, engine::Retrigger::Restart);
}

}  // namespace

void RegisterWeaponModels() {
    for (const auto& [id, look] : Looks()) {
        const std::string rifle = id;
        engine::Resources::RegisterTemplate(kWeaponFolder + id, [rifle](engine::GameObject& root) { BuildRifle(root, rifle); });
    }
    // A weapon the catalogue gained without a model of its own still gets a rifle in the hand, so
    // the level can load; the line says which one is missing.
    engine::Resources::RegisterTemplateFactory("Weapon-Prefabs/Weapon", [](std::string_view id) -> engine::TemplatePtr {
        const std::string name(id);
        engine::Debug::Log("WEAPON: no model for weapon " + name + "; it shows as weapon " + kFallbackID);
        auto tpl = std::make_shared<engine::Template>();
        tpl->name = name;
        tpl->build = [](engine::GameObject& root) { BuildRifle(root, kFallbackID); };
        return tpl;
    });
}

bool HasWeaponModel(std::string_view id) { return Looks().count(std::string(id)) != 0; }

}  // namespace game
