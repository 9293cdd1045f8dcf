/*
 * Answers the bot's questions about the scene with static, stateless lookups, so each call reads
 * the scene afresh and the order of calls does not matter. On the UI side, a found object is
 * turned into a screen point, a label text or a bar's fill, and a press is tested against the
 * event system's own hit lookup. On the world side, positions and the camera's forward vector go
 * through the same angle formula, so a wanted view and the current one can be subtracted directly.
 * Missing objects or components mostly come back as null, an empty optional or an empty string.
 */
#include "Desktop/AutoplayEyes.h"

#include <cctype>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// [SECTION] UI

GameObject* AutoplayEyes::Find(std::string_view path) { return GameObject::Find(path); }

// The root's own name is not compared. An inactive child hides its whole subtree, and a child's
// descendants are searched before its next sibling.
GameObject* AutoplayEyes::FindIn(GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (child->name() == name) return child;
        if (GameObject* deeper = FindIn(child, name)) return deeper;
    }
    return nullptr;
}

std::optional<Vector2> AutoplayEyes::CentreOf(GameObject& ui) {
    auto* rect = ui.GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect().center();
}

GameObject* AutoplayEyes::ButtonAt(Vector2 screenPoint) {
    engine::ui::Selectable* s = engine::ui::EventSystem::current().SelectableAt(screenPoint);
    return s ? &s->gameObject() : nullptr;
}

bool AutoplayEyes::Pressable(GameObject& button) {
    if (!button.activeInHierarchy()) return false;
    auto* selectable = button.GetComponent<engine::ui::Selectable>();
    std::optional<Vector2> centre = CentreOf(button);
    if (!selectable || !selectable->IsInteractable() || !centre) return false;
    // Another selectable on top of the centre, or none found there, fails this comparison even
    // though the button itself is interactable.
    return engine::ui::EventSystem::current().SelectableAt(*centre) == selectable;
}

std::string AutoplayEyes::TextOf(GameObject* ui) {
    if (!ui) return {};
    auto* label = ui->GetComponent<engine::ui::Text>();
    return label ? label->text() : std::string();
}

std::optional<float> AutoplayEyes::BarShare(GameObject* ui) {
    auto* bar = ui ? ui->GetComponent<engine::ui::Slider>() : nullptr;
    // An empty or reversed range is rejected here, which also keeps the division below from
    // dividing by zero. A value of 30 on a bar from 20 to 60 gives 0.25.
    if (!bar || bar->maxValue() <= bar->minValue()) return std::nullopt;
    return (bar->value() - bar->minValue()) / (bar->maxValue() - bar->minValue());
}

// Only a minus directly before the first digit counts, so "x-12" gives -12 and "- 12" gives 12.
// Reading stops at the first non-digit: "1,250" gives 1.
std::optional<int> AutoplayEyes::NumberIn(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    const bool negative = i > 0 && text[i - 1] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so neither the running value nor the cast to int can overflow,
        // however long the digit string.
        if (value > 1'000'000'000) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

// [SECTION] World

engine::Camera* AutoplayEyes::Eye() { return engine::Camera::main(); }

ViewAngles AutoplayEyes::Towards(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // For d = (1, -1, 0), flat is 1, yaw is 90 and pitch is 45: the minus sign makes looking down
    // positive.
    return {std::atan2(d.x, d.z) * engine::kRad2Deg, -std::atan2(d.y, flat) * engine::kRad2Deg};
}

ViewAngles AutoplayEyes::ViewOf(const engine::Camera& eye) {
    // Read from where the camera points rather than from its Euler angles, so that the angles
    // mean the same as those of Towards whatever the decomposition.
    const engine::Transform& t = eye.gameObject().transform();
    return Towards(Vector3::zero(), t.forward());
}

std::vector<GameObject*> AutoplayEyes::LiveTargets() {
    std::vector<GameObject*> out;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(kTargetTag))
        if (go->parent() && go->parent()->name() == kTargetTag && go->GetComponent<engine::Collider>())
            out.push_back(go);
    return out;
}

Vector3 AutoplayEyes::AimPointOf(GameObject& target) {
    auto* collider = target.GetComponent<engine::Collider>();
    const Vector3 local = collider ? collider->center() : Vector3::zero();
    return target.transform().TransformPoint(local);
}

GameObject* AutoplayEyes::UnderCrosshair(GameObject& crosshair) {
    engine::Camera* eye = Eye();
    auto* rect = crosshair.GetComponent<engine::ui::RectTransform>();
    if (!eye || !rect) return nullptr;
    const Vector2 aim = rect->ScreenPosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye->ScreenPointToRay({aim.x, aim.y, 0}), hit)) return nullptr;
    return &hit.collider->gameObject();
}

}  // namespace game
