// The level scene: the player's rooftop vantage with the rifle in hand, the holder that the level
// controller fills with the level's model, and the overlay that plays the level.
#include "Content/Level/Vantage.h"
#include "Content/Scenes/GameSceneParts.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UiKit.h"
#include "Scripts/Aim/HoldBreath.h"
#include "Scripts/Aim/ScopeSway.h"
#include "Scripts/Aim/ScopeZoom.h"
#include "Scripts/CameraTouchMovement1.h"
#include "Scripts/Focus/FocusPause.h"
#include "Scripts/UI/GameMainUI.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace game {
namespace gamescene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Where the rifle sits in front of the eye: low on the right, its muzzle turned a little in.
constexpr Vector3 kWeaponPosition{0.1f, -0.2f, 0.4f};
constexpr Vector3 kWeaponEuler{-4, -8, 4};
constexpr float kWeaponScale = 0.5f;
// The final-shot bullet starts just under the eye. The anchor hangs from the rig, which does not
// turn, so looking around during the flight does not swing the bullet.
constexpr Vector3 kBulletStart{0, -0.25f, 0};

void SetSkyAndFog() {
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.ambientLight = {0.42f, 0.44f, 0.5f, 1};
    look.sky.top = {0.22f, 0.42f, 0.8f, 1};
    look.sky.horizon = {0.78f, 0.86f, 0.95f, 1};
    look.sky.bottom = {0.4f, 0.4f, 0.42f, 1};
    look.fog = true;
    look.fogColor = {0.78f, 0.84f, 0.92f, 1};
    look.fogStartDistance = 160;
    look.fogEndDistance = 520;
}

}  // namespace

GameObject& BuildWorld(UI::GameMainUI& level) {
    SetSkyAndFog();
    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetRotation(engine::Quaternion::Euler(50, 150, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1, 0.96f, 0.88f, 1};
    light.intensity = 1.1f;

    // Until the level's model is placed and moves it to the level's own vantage.
    const level::Vantage vantage;
    GameObject& rig = GameObject::Create("CameraRig");
    rig.transform().SetPosition(vantage.eye);

    // The eye: dragging turns it (CameraTouchMovement1), so does the radar hint.
    GameObject& eye = GameObject::Create("camear", &rig);
    eye.SetTag("MainCamera");
    eye.transform().SetRotation(vantage.StartRotation());
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = UI::GameMainUI::kNakedEyeFieldOfView;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 800;
    auto& drag = eye.AddComponent<CameraTouchMovement1>();
    drag.rotationX = vantage.elevation;
    drag.rotationY = vantage.yaw;
    eye.AddComponent<ScopeZoom>();
    eye.AddComponent<HoldBreath>();
    eye.AddComponent<ScopeSway>();  // after the turn: it lays the sway over the turned view
    level.mainComera = &camera;

    GameObject& weapon = GameObject::Create("weapon", &eye);
    weapon.transform().SetLocalPosition(kWeaponPosition);
    weapon.transform().SetLocalEulerAngles(kWeaponEuler);
    weapon.transform().SetLocalScale(Vector3::one() * kWeaponScale);
    level.weapon = &weapon;

    GameObject& bulletpos = GameObject::Create("bulletpos", &rig);
    bulletpos.transform().SetLocalPosition(kBulletStart);
    level.bulletpos = &bulletpos.transform();

    GameObject& sence = GameObject::Create("sence");
    level.sence = &sence;
    return eye;
}

}  // namespace gamescene

void BuildGameScene() {
    // The controller's object comes first: it places the level's model as it activates, before
    // the scene's own light, so a level that brings its sun and sky lights the scene and the
    // scene's are the fallback.
    engine::GameObject& overlay = engine::GameObject::Create("GameMainUI");
    UiKit::MakePanelRoot(overlay, UiKit::kSortHud, UiKit::Backdrop::None);
    auto& level = overlay.AddComponent<UI::GameMainUI>();
    overlay.AddComponent<FocusPause>();
    engine::GameObject& camera = gamescene::BuildWorld(level);
    gamescene::BuildScope(overlay, level, *camera.GetComponent<HoldBreath>());
    gamescene::BuildHud(overlay, level, camera);
}

}  // namespace game
