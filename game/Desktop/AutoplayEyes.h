// What the autoplay bot sees: the scene as the engine shows it to anyone, read and never changed.
// UI objects by path and their place on screen, the texts a player reads, the targets standing
// in the level, where the camera looks and what lies under the scope's crosshair. Nothing here
// reaches into the game's own components.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

// A direction of view in degrees: yaw 0 along +z, positive turning right; pitch positive
// looking down (the engine's convention).
struct ViewAngles {
    float yaw = 0;
    float pitch = 0;
};

class AutoplayEyes {
public:
    static constexpr const char* kTargetTag = "Target-UFO";

    // [UI]
    static engine::GameObject* Find(std::string_view path);  // the active object there, or null
    // The first active descendant of that name, depth first; null without a root.
    static engine::GameObject* FindIn(engine::GameObject* root, std::string_view name);
    static std::optional<engine::Vector2> CentreOf(engine::GameObject& ui);  // screen pixels
    // The button takes a press at its centre: interactable, and nothing covers it there.
    static bool Pressable(engine::GameObject& button);
    // Whether a press at the point would reach a UI button, and which one.
    static engine::GameObject* ButtonAt(engine::Vector2 screenPoint);
    static std::string TextOf(engine::GameObject* ui);  // "" without a label
    static std::optional<float> BarShare(engine::GameObject* ui);  // a bar's fill, 0 ... 1
    static std::optional<int> NumberIn(std::string_view text);  // its first whole number

    // [World]
    static engine::Camera* Eye();  // the main camera, or null
    static ViewAngles ViewOf(const engine::Camera& eye);
    static ViewAngles Towards(engine::Vector3 from, engine::Vector3 to);
    // Active objects tagged as targets under the level's "Target-UFO" holder.
    static std::vector<engine::GameObject*> LiveTargets();
    static engine::Vector3 AimPointOf(engine::GameObject& target);  // the centre of its collider
    // What a shot would hit now: the object owning the first collider along the ray through the
    // crosshair's screen point, or null for empty sky.
    static engine::GameObject* UnderCrosshair(engine::GameObject& crosshair);
};

}  // namespace game
