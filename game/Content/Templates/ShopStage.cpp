// The model stage of the shop and the selection panel.
#include <cmath>
#include <memory>

#include "Content/Templates/ShopTemplates.h"
#include "Content/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game::shop {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The eye sits above and in front of the turntable and looks down past it, so that the
// turntable shows at 43 % of the half height above the screen's centre: the band between the
// shop's title and its list.
constexpr Vector3 kEye{0, 1.2f, -4};
constexpr float kFieldOfView = 40;
constexpr float kStageAboveCentre = 0.427f;
constexpr float kModelScale = 0.75f;
constexpr float kPi = 3.14159265f;

float EyePitchDegrees() {
    const float down = std::atan2(kEye.y, -kEye.z);
    const float above = std::atan(kStageAboveCentre * std::tan(kFieldOfView * 0.5f * kPi / 180));
    return (down + above) * 180 / kPi;
}

engine::Color Dimmed(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

void Disc(GameObject& parent, const char* name, float y, float diameter, engine::Color color, engine::Color glow) {
    static const auto mesh = std::make_shared<const engine::Mesh>(engine::Mesh::Cylinder(0.5f, 1, 48));
    GameObject& disc = GameObject::Create(name, &parent);
    disc.transform().SetLocalPosition({0, y, 0});
    disc.transform().SetLocalScale({diameter, 0.04f, diameter});
    auto material = engine::Material::Colored(color, name);
    material->emission = glow;
    disc.AddComponent<engine::MeshRenderer>(mesh, material);
}

}  // namespace

Stage MakeStage(GameObject* parent, Vector3 origin, bool mainCamera) {
    using namespace UiKit;
    GameObject& root = GameObject::Create("stage", parent);
    root.transform().SetLocalPosition(origin);

    GameObject& eye = GameObject::Create(mainCamera ? "Main Camera" : "stageCamera", &root);
    if (mainCamera) eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition(kEye);
    eye.transform().SetLocalRotation(Quaternion::Euler(EyePitchDegrees(), 0, 0));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 50;
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = Palette::NightDeep;

    GameObject& sun = GameObject::Create("light", &root);
    sun.transform().SetLocalRotation(Quaternion::Euler(40, 35, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1, 0.97f, 0.9f, 1};
    light.intensity = 1.15f;

    // A pedestal of two glowing discs in the shop's teal, under the turning model.
    Disc(root, "pedestal", -0.17f, 1.3f, Palette::TealDark, Dimmed(Palette::TealDark, 0.35f));
    Disc(root, "pedestalTop", -0.15f, 1.12f, Palette::Night, Dimmed(Palette::Teal, 0.12f));

    GameObject& turntable = GameObject::Create("turntable", &root);
    turntable.transform().SetLocalScale(Vector3::one() * kModelScale);
    // Side on to start with: the rifles lie along +z, the eye looks along +z.
    turntable.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    return {root, turntable};
}

}  // namespace game::shop
