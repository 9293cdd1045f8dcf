/*
 * Turns an animated target into a ragdoll and scores the hit. HitXiaoG leads: DoShooting marks the
 * target down and throws its bodies, the combo bar is refilled, RateHit moves the rating kept in
 * StaticSlider one step along kChain, and the seconds earned go to the level. DestroySelf follows
 * by a delayed call. Start has to collect the bodies before a hit, or there is nothing to throw.
 */
#include "Scripts/ItemObject/Alien.h"

#include <string>

#include "Scripts/ItemObject/Icon.h"
#include "Scripts/StaticSlider.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/InformationAD.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kRatingPictures = "Picture/xiaoguo";

// What a hit earns, by the rating of the chain before it.
struct ChainStep {
    Stric before, after;
    int picture;  // position in the rating picture set
    const char* bonusText;
    float bonusSeconds;
};
// Starting from None, four hits in a row rate WOW, Cool, Great and Perfect and earn 0, 1, 3 and 6
// seconds. The last row leads from Perfect to itself, so each further hit earns 10.
constexpr ChainStep kChain[] = {
    {Stric::None, Stric::WOW, 2, "", 0},         {Stric::WOW, Stric::Cool, 1, "+1", 1},
    {Stric::Cool, Stric::Great, 0, "+3", 3},     {Stric::Great, Stric::Perfect, 3, "+6", 6},
    {Stric::Perfect, Stric::Perfect, 3, "+10", 10},
};

}  // namespace

// The name must match the string given to Invoke in DoShooting, which finds the method by it.
Alien::Alien() { RegisterMethod("DestroySelf", [this] { DestroySelf(); }); }

void Alien::Start() {
    animator = GetComponent<Animator>();
    rigidbodies.clear();
    for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>()) rigidbodies.emplace_back(body);
    DisableRagdoll();
}

void Alien::DisableRagdoll() {
    if (animator) animator->SetEnabled(true);
    for (auto& body : rigidbodies)
        if (body) body->SetIsKinematic(true);
}

bool Alien::HitXiaoG(Vector3 go) {
    if (down_) return false;
    DoShooting(go);
    if (StaticSlider* combo = StaticSlider::Instance.Get())
        if (combo->staticslider) combo->staticslider->SetValue(StaticSlider::kFullBar);
    // The rating moves on even when there is no level to record the seconds.
    const float bonusSeconds = RateHit();
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get()) level->RecordHit(bonusSeconds);
    return true;
}

float Alien::RateHit() {
    StaticSlider* combo = StaticSlider::Instance.Get();
    if (!combo) return 0;
    const ChainStep* step = nullptr;
    for (const ChainStep& s : kChain)
        if (s.before == combo->stric) step = &s;
    if (!step) return 0;  // a rating outside the scale earns nothing
    combo->stric = step->after;
    const auto pictures = Resources::LoadAllPictures(kRatingPictures);
    // A picture set with too few entries yields null instead of a read past its end.
    combo->Hitobj(step->picture < static_cast<int>(pictures.size()) ? pictures[step->picture] : nullptr);
    if (combo->addTime) combo->addTime->SetText(step->bonusText);
    return step->bonusSeconds;
}

void Alien::DoShooting(Vector3 go) {
    down_ = true;
    ReplaceFirstMaterial();
    if (animator) animator->SetEnabled(false);
    const Vector3 impulse = go.Normalized() * kImpulse;  // zero for a direction too short to tell
    for (auto& body : rigidbodies) {
        if (!body) continue;
        // A kinematic body does not respond to forces, so this has to come before the impulse.
        body->SetIsKinematic(false);
        body->AddForce(impulse, ForceMode::Impulse);
    }
    Invoke("DestroySelf", kHideSeconds);
}

void Alien::ReplaceFirstMaterial() {
    MeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (!renderer || renderer->materials.empty() || !newMaterial) return;
    // The body is several renderers, one per ragdoll part, that share one skin: every part
    // wearing the same first material as the main renderer changes with it.
    const std::shared_ptr<Material> skin = renderer->materials.front();
    // The old material was copied to skin first because the loop compares pointers with it; read
    // after this assignment, it would be newMaterial and the other parts would not match.
    renderer->materials.front() = newMaterial;
    for (MeshRenderer* part : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (!part->materials.empty() && part->materials.front() == skin) part->materials.front() = newMaterial;
}

void Alien::DestroySelf() {
    // The object is only deactivated, not destroyed, so it stays down if something looks at it
    // later.
    gameObject().SetActive(false);
    if (InformationAD* hint = InformationAD::Instance.Get())
        if (hint->ShowsTarget(cnn)) hint->ExitFromLeft();
}
