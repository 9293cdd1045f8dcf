/*
 * Turns a finished layout into game objects under the given root, or into a notice when the level
 * could not be loaded. Heights arrive already settled by LevelLayout::From, so the work here is to
 * create, place and link objects. Two local lists tie the steps of Build together: the spinners
 * pass through the city step before they are built, and the passengers are collected from the
 * targets for the saucers.
 */
#include "Content/Level/LevelBuilder.h"

#include "Content/UiKit.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/ui/Image.h"

#include "Content/Level/AlienBuilder.h"
#include "Content/Level/CarBuilder.h"
#include "Content/Level/CityBuilder.h"
#include "Content/Level/LevelMaterials.h"
#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PerchBuilder.h"
#include "Content/Level/PlaceDressing.h"
#include "Content/Level/PropModels.h"
#include "Content/Level/SaucerBuilder.h"
#include "Content/Level/SpinnerBuilder.h"
#include "Scripts/CameraTouchMovement1.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/Props/AmbientBed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace game::level {

using engine::GameObject;
using engine::Vector3;

namespace {

// Only the sun belongs to the root. Ambient light, sky and fog go into the shared current
// RenderSettings, so removing the root does not undo them.
void BuildLighting(GameObject& root, const LightingData& l) {
    GameObject& sun = GameObject::Create("Sun", &root);
    sun.transform().SetRotation(engine::Quaternion::Euler(l.sunPitch, l.sunYaw, 0));
    auto& light = sun.AddComponent<engine::Light>();
    light.color = l.sunColor;
    light.intensity = l.sunIntensity;
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.ambientLight = l.ambient;
    settings.sky = {l.skyTop, l.skyHorizon, l.skyBottom};
    settings.fog = l.fog;
    settings.fogColor = l.fogColor;
    settings.fogStartDistance = l.fogStart;
    settings.fogEndDistance = l.fogEnd;
}

void BuildProps(GameObject& parent, const std::vector<PropData>& props) {
    for (std::size_t i = 0; i < props.size(); ++i) {
        const PropData& p = props[i];
        GameObject& go = GameObject::Create(p.type + " " + std::to_string(i), &parent);
        go.transform().SetPosition(p.position);
        go.transform().SetRotation(engine::Quaternion::Euler(0, p.yaw, 0));
        // Built in the prop's own frame, so that its collider turns with it.
        PropData local = p;
        // The object already carries position and yaw, and keeping them in the copy would apply
        // them twice. At yaw 0 PropBox also returns the prop's true box: a wall of size (4, 2, 1)
        // turned by 45 degrees would otherwise get a collider about 3.5 wide and 3.5 deep.
        local.position = {};
        local.yaw = 0;
        MeshBuilder mesh(kCitySlots);
        PropModels::Prop(mesh, local);
        AddCityRenderer(go, mesh, p.type);
        const SolidBox box = LevelGeometry::PropBox(local);
        auto& collider = go.AddComponent<engine::BoxCollider>();
        // The box stands on the origin, so that wall's collider is centred at (0, 1, 0), half its
        // height up.
        collider.SetCenter((box.min + box.max) * 0.5f);
        collider.SetSize(box.max - box.min);
    }
}

// The level carries where its player stands; in the level scene the eye moves there at once
// (tools and tests that build a level without the scene read the marker).
void MarkVantage(GameObject& root, const Vantage& v) {
    GameObject& mark = GameObject::Create(LevelBuilder::kVantage, &root);
    mark.transform().SetPosition(v.eye);
    mark.transform().SetRotation(v.StartRotation());
    if (GameObject* rig = GameObject::Find(LevelBuilder::kCameraRig)) {
        rig->transform().SetPosition(v.eye);
        // The rig takes the position, its eye the rotation: through LookFrom if it has a
        // CameraTouchMovement1, otherwise directly. If no eye is found, no rotation is set on the
        // rig.
        engine::Transform* eye = rig->transform().Find(LevelBuilder::kEye);
        if (auto* drag = eye ? eye->gameObject().GetComponent<CameraTouchMovement1>() : nullptr) drag->LookFrom(v.yaw, v.elevation);
        else if (eye) eye->SetRotation(v.StartRotation());
    }
}

}  // namespace

void LevelBuilder::BuildEmpty(GameObject& root, const std::string& problem) {
    GameObject::Create(kTargetHolder, &root);
    GameObject& notice = GameObject::Create(kLoadError, &root);
    UiKit::MakePanelRoot(notice, UiKit::kSortHud + 1, UiKit::Backdrop::None);
    // Above the guide hints, in a box of its own so that it reads over the sky.
    engine::GameObject& box = UiKit::MakeBox(notice, "box", {0, 520}, {1000, 260}, UiKit::Palette::Night).gameObject();
    // Created empty because LocalizedText::Show fills it in, with the problem as the message's
    // argument.
    engine::ui::Text& text = UiKit::MakeLabel(box, "errorText", "", {0, 0}, {940, 220}, 44, UiKit::Palette::Red);
    UI::LocalizedText::Show(text, "common.cannotLoad", {problem});
}

void LevelBuilder::Build(GameObject& root, const LevelLayout& layout, std::vector<CityPiece> cityPieces) {
    const LevelData& data = layout.data;
    BuildLighting(root, data.lighting);

    // The pointer must not be null; LevelLayout::From ensures this by falling back to
    // Places::Default() for an unknown name.
    const PlaceStyle& place = *layout.place;
    GameObject& city = GameObject::Create("City", &root);
    // The layout is const, so the city step gets a copy. The spinner loop below reads this copy,
    // not data.spinners, and has to stay after that call.
    std::vector<SpinnerData> spinners = data.spinners;
    CityBuilder::Build(city, layout.city, data.buildings, spinners, place, std::move(cityPieces));
    PlaceDressing::Build(city, place, layout);
    PerchBuilder::Build(city, data.vantage, place.tower);
    if (!place.ambient.empty()) {
        GameObject& ambient = GameObject::Create("Ambient", &root);
        ambient.AddComponent<AmbientBed>().clipPath = Places::kAmbientFolder + place.ambient;
    }

    GameObject& props = GameObject::Create("Props", &root);
    BuildProps(props, data.props);

    GameObject& spinnerHolder = GameObject::Create("Spinners", &root);
    for (std::size_t i = 0; i < spinners.size(); ++i) SpinnerBuilder::Build(spinnerHolder, spinners[i], static_cast<int>(i));

    GameObject& cars = GameObject::Create("Cars", &root);
    for (std::size_t i = 0; i < data.cars.size(); ++i) CarBuilder::Build(cars, data.cars[i], static_cast<int>(i));

    // Targets first, so that each saucer can be handed its passenger.
    GameObject& targets = GameObject::Create(kTargetHolder, &root);
    // One slot per saucer, in file order. Standing targets have saucer -1 and fill none: with
    // three of them and two saucers, targets 3 and 4 fill slots 0 and 1.
    std::vector<GameObject*> passengers(data.saucers.size(), nullptr);
    for (std::size_t i = 0; i < layout.targets.size(); ++i) {
        const PlacedTarget& t = layout.targets[i];
        GameObject& alien = AlienBuilder::Build(targets, "Alien " + std::to_string(i), t.look, i * 0.37f);
        alien.transform().SetPosition(t.feet);
        alien.transform().SetRotation(engine::Quaternion::Euler(0, t.facing, 0));
        if (t.saucer >= 0) passengers[t.saucer] = &alien;
        // A walk needs two stops to have a leg; with fewer the alien stays at its feet position
        // without an AlienWalk.
        if (t.walk.size() >= 2) {
            auto& walk = alien.AddComponent<AlienWalk>();
            // The two lists run in parallel: waits[k] is the pause at waypoints[k], so both must
            // grow together.
            for (const PathPoint& stop : t.walk) {
                walk.waypoints.push_back(stop.position);
                walk.waits.push_back(stop.wait);
            }
            walk.speed = t.speed;
        }
    }

    GameObject& saucers = GameObject::Create("UFOs", &root);
    GameObject& roofs = GameObject::Create("Roofs", &root);
    for (std::size_t i = 0; i < data.saucers.size(); ++i)
        SaucerBuilder::Build(saucers, roofs, data.saucers[i], static_cast<int>(i), passengers[i]);
    MarkVantage(root, data.vantage);
}

}  // namespace game::level
