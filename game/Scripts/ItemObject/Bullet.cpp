#include "Scripts/ItemObject/Bullet.h"

#include "Scripts/Data/MusicData.h"
#include "Scripts/Focus/GameClock.h"
#include "Scripts/ItemObject/Alien.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"

namespace ItemObject {
namespace {

UI::GameMainUI* Level() { return UI::GameMainUI::Instance.Get(); }

bool FinalShot() {
    UI::GameMainUI* level = Level();
    return level && level->IsFinalShot();
}

}  // namespace

void Bullet::Aim(float distance, engine::CapsuleCollider* target, float targetRadius, float targetHeight) {
    maxDistance_ = distance + kMissMargin;
    travelled_ = 0;
    target_ = target;
    targetRadius_ = targetRadius;
    targetHeight_ = targetHeight;
}

void Bullet::OnEnable() {
    if (!FinalShot()) return;
    UI::GameMainUI* level = Level();
    if (level->sight) level->sight->SetActive(false);
    if (level->Gamesight) level->Gamesight->SetActive(false);
}

void Bullet::Update() {
    if (!FinalShot()) return;
    const float step = kSpeed * engine::Time::deltaTime();
    transform().Translate(engine::Vector3::forward() * step, engine::Space::Self);
    travelled_ += step;
    if (maxDistance_ >= 0 && travelled_ > maxDistance_) EndMissedFlight();
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag(kTargetTag)) return;  // the bullet passes through everything else
    Alien* alien = touched.GetComponent<Alien>();
    // A target already down is not the one this bullet was fired at.
    if (!alien || alien->IsDown() || missed_) return;
    GameClock::SetSlowMotion(1);  // the victory delays run at the normal pace from here
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(MusicData::sound5);
    alien->HitXiaoG(transform().forward());
    if (UI::GameMainUI* level = Level()) level->SetIsPause(true);
    gameObject().SetActive(false);
}

void Bullet::EndMissedFlight() {
    // The bullet went past everything it was aimed at (the target moved away or was already
    // hidden): the shot is lost, and the player gets the scope back for another one.
    missed_ = true;
    GameClock::SetSlowMotion(1);
    engine::Debug::Log("LEVEL: the final-shot bullet missed; back to the scope");
    if (engine::CapsuleCollider* capsule = target_.Get()) {
        capsule->SetRadius(targetRadius_);
        capsule->SetHeight(targetHeight_);
        if (auto* walk = capsule->gameObject().GetComponent<AlienWalk>()) walk->HoldStill(false);
    }
    if (UI::GameMainUI* level = Level())
        if (level->Gamesight) level->Gamesight->SetActive(true);
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace ItemObject
