/*
 * Turns the current level into a list of target objects and picks one of them for a hint.
 * FindTargetHolder locates the holder inside the placed level model, Children lists what hangs
 * directly under it, and ChooseLive draws from that list, testing at the time of the draw so that
 * targets hidden since are passed over.
 */
#include "Scripts/UI/HintTargets.h"

#include "engine/physics/Collider.h"

#include <string>

#include "Scripts/UI/LoadMainUI.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace HintTargets {

engine::Vector3 AimPointOf(engine::GameObject& target) {
    const auto* body = target.GetComponent<engine::Collider>();
    // The collider's centre is in the target's local space, so it goes through the transform to
    // become a world position.
    return body ? target.transform().TransformPoint(body->center()) : target.transform().position();
}
namespace {

bool Live(const engine::Handle<engine::GameObject>& target) { return target && target->activeInHierarchy(); }

}  // namespace

engine::Transform* FindTargetHolder(engine::GameObject* cityPos, std::string_view tag) {
    const ScenesData* level = LoadMainUI::LevelFor(Manager::GameManager::Instance().SavePro());
    if (!cityPos || !level) {
        engine::Debug::Log(std::string(tag) + ": no level model to find the targets in");
        return nullptr;
    }
    const std::string path = level->Name + "(Clone)/Target-UFO";
    engine::GameObject* holder = cityPos->FindChild(path);
    if (!holder) {
        engine::Debug::Log(std::string(tag) + ": no " + path + " under " + cityPos->name());
        return nullptr;
    }
    return &holder->transform();
}

std::vector<engine::Handle<engine::GameObject>> Children(engine::Transform* holder) {
    std::vector<engine::Handle<engine::GameObject>> out;
    if (!holder) return out;
    // Child order is kept: InformationAD uses the place in this list as the target's number.
    for (int i = 0; i < holder->childCount(); ++i) out.emplace_back(&holder->GetChild(i)->gameObject());
    return out;
}

engine::GameObject* ChooseLive(const std::vector<engine::Handle<engine::GameObject>>& targets, engine::Random& random,
                               int* index) {
    bool any = false;
    for (const auto& t : targets) any = any || Live(t);
    // The draw below ends only if some target is live. This also stops an empty list, which has no
    // index to draw.
    if (!any) return nullptr;
    const int n = static_cast<int>(targets.size());
    // Drawing again over the whole list keeps the choice even: with 2 of 5 live, each of the two
    // comes up half the time.
    int i = random.Next(0, n);
    while (!Live(targets[i])) i = random.Next(0, n);
    if (index) *index = i;
    return targets[i].Get();
}

}  // namespace HintTargets
