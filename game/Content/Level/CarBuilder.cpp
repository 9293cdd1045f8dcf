/*
 * Creates two sibling objects under the parent, a holder for the waypoint anchors and the car
 * itself, then gives the car its movement, pose, mesh and collider. The anchors hang from the
 * holder rather than the car, so they stay put while the car drives between them.
 */
#include "Content/Level/CarBuilder.h"

#include <cmath>

#include "Content/Level/LevelMaterials.h"
#include "Content/Level/MeshBuilder.h"
#include "Content/Level/PropModels.h"
#include "Scripts/Props/CarMovement.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::level {

using engine::GameObject;
using engine::Vector3;

GameObject& CarBuilder::Build(GameObject& parent, const CarData& data, int index) {
    const std::string n = std::to_string(index);
    GameObject& path = GameObject::Create("Path " + n, &parent);
    GameObject& car = GameObject::Create("Car " + n, &parent);
    auto& movement = car.AddComponent<CarMovement>();
    for (std::size_t i = 0; i < data.path.size(); ++i) {
        GameObject& point = GameObject::Create("Waypoint " + std::to_string(i), &path);
        point.transform().SetPosition({data.path[i].x, 0, data.path[i].y});
        movement.waypoints.emplace_back(&point.transform());
    }
    movement.speed = data.speed;
    movement.rotationSpeed = data.turnRate;

    // The path needs at least one point, as front() on an empty vector is undefined. With a single
    // point the car keeps the rotation it was created with, since there is no second point to
    // face.
    const Vector3 start{data.path.front().x, 0, data.path.front().y};
    car.transform().SetPosition(start);
    if (data.path.size() > 1) {
        const Vector3 next{data.path[1].x, 0, data.path[1].y};
        car.transform().SetRotation(engine::Quaternion::LookRotation(next - start));
    }
    // Vertex colours carry the paint, so every car shares the city's materials.
    MeshBuilder mesh(kCitySlots);
    PropModels::Car(mesh, {}, 0, data.color, data.kind == "van");
    AddCityRenderer(car, mesh, "Car");
    auto& collider = car.AddComponent<engine::BoxCollider>();
    const bool van = data.kind == "van";
    // Both boxes start 0.05 above the car's origin: the van's spans 0.05 to 1.95, the car's 0.05
    // to 1.55.
    collider.SetCenter({0, van ? 1.0f : 0.8f, 0});
    collider.SetSize({1.9f, van ? 1.9f : 1.5f, van ? 4.8f : 4.2f});
    return car;
}

}  // namespace game::level
