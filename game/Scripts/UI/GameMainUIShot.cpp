// The shot: a ray from the crosshair decides it. While two or more targets remain a hit resolves
// at once; the last target is taken by the final-shot bullet.
#include "Scripts/Aim/HitMarker.h"
#include "Scripts/Aim/ImpactPuff.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/ItemObject/Alien.h"
#include "Scripts/Focus/GameClock.h"
#include "Scripts/ItemObject/Bullet.h"
#include "Scripts/ItemObject/AlienWalk.h"
#include "Scripts/ItemObject/BulletCamera.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace UI {
namespace {

constexpr float kCloseAfterShotSeconds = 0.1f;
// The final shot must not fail on a near miss: both capsules grow for the flight.
constexpr float kTargetGrowth = 10;
constexpr float kBulletRadiusGrowth = 50;
constexpr float kBulletHeightGrowth = 1.5f;

void PlayOnTarget(const std::string& sound) {
    if (AudioManager::Instance) AudioManager::Instance->Ailen(sound);
}

// A target that was hit and lies down (until it is hidden) is scenery for later shots: hitting
// its body again must not count a second hit nor close a second icon.
Alien* LiveTarget(engine::GameObject& object) {
    if (!object.CompareTag(GameMainUI::kTargetTag)) return nullptr;
    Alien* alien = object.GetComponent<Alien>();
    return alien && !alien->IsDown() ? alien : nullptr;
}

}  // namespace

void GameMainUI::LaunchBullet() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(MusicData::sound1);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    if (ufocount >= 2) Invoke("BackCamera", kCloseAfterShotSeconds);
    if (poiners) poiners->SetActive(false);
    iscloseSing = true;
    if (RawImage) RawImage->SetTrigger("Lens");
    if (Weapon_pos) Weapon_pos->SetTrigger("Weapon");
    numcount += 1;
    engine::Debug::Log("numcount" + engine::FloatText(numcount));

    engine::Camera* eye = engine::Camera::main();
    if (!eye) {
        engine::Debug::Log("LEVEL: no main camera to aim with; the shot goes nowhere");
        PlayOnTarget(MusicData::sound3);
        return;
    }
    engine::Vector2 aim = sing ? engine::ui::RectTransform::Of(*sing).ScreenPosition() : engine::Vector2{};
    const engine::Ray ray = eye->ScreenPointToRay({aim.x, aim.y, 0});

    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) {
        // Empty sky: with one target left the scope stays open for another try.
        PlayOnTarget(MusicData::sound3);
        return;
    }
    engine::GameObject& target = hit.collider->gameObject();
    Alien* alien = LiveTarget(target);
    if (alien && IsFinalShot()) {
        LaunchFinalShot(target, hit, ray.direction);
    } else if (alien) {
        PlayOnTarget(MusicData::sound5);
        HitMarker::FlashIfAny();
        alien->HitXiaoG(ray.direction);
    } else {
        PlayOnTarget(MusicData::sound3);
        // Show where the shot went, in the look of what it struck.
        ImpactPuff::Spawn(hit.point, hit.normal, ImpactPuff::SurfaceOf(target, hit.normal), hit.distance);
        if (IsFinalShot()) Invoke("BackCamera", kCloseAfterShotSeconds);
    }
}

void GameMainUI::LaunchFinalShot(engine::GameObject& target, const engine::RaycastHit& hit, engine::Vector3 lineOfFire) {
    engine::GameObject* shot = bullet ? engine::GameObject::Instantiate(bullet) : nullptr;
    auto* flight = shot ? shot->GetComponent<ItemObject::Bullet>() : nullptr;
    if (!flight) {
        // Without a bullet to show, the shot still lands.
        engine::Debug::Log(std::string("LEVEL: no final-shot bullet at ") + kBulletPath + "; the last target is hit at once");
        if (shot) engine::GameObject::Destroy(shot);
        PlayOnTarget(MusicData::sound5);
        if (Alien* alien = target.GetComponent<Alien>()) alien->HitXiaoG(lineOfFire);
        return;
    }

    auto* targetCapsule = target.GetComponent<engine::CapsuleCollider>();
    const float targetRadius = targetCapsule ? targetCapsule->radius() : 0;
    const float targetHeight = targetCapsule ? targetCapsule->height() : 0;
    if (targetCapsule) {
        targetCapsule->SetRadius(targetRadius * kTargetGrowth);
        targetCapsule->SetHeight(targetHeight * kTargetGrowth);
    }
    if (auto* walk = target.GetComponent<AlienWalk>()) walk->HoldStill(true);
    if (auto* capsule = shot->GetComponent<engine::CapsuleCollider>()) {
        capsule->SetRadius(capsule->radius() * kBulletRadiusGrowth);
        capsule->SetHeight(capsule->height() * kBulletHeightGrowth);
    }

    if (bulletpos) {
        shot->SetParent(&bulletpos->gameObject(), true);
        shot->transform().SetLocalPosition(engine::Vector3::zero());
    }
    const engine::Vector3 start = shot->transform().position();
    const engine::Vector3 direction = (hit.point - start).Normalized();
    if (direction.SqrMagnitude() > 0) shot->transform().SetRotation(engine::Quaternion::LookRotation(direction, engine::Vector3::up()));
    flight->Aim(engine::Vector3::Distance(start, hit.point), targetCapsule, targetRadius, targetHeight);

    // The flight is the show: watched from the bullet's camera, in slow motion. The countdown
    // runs on game time, so it loses only the flight's own seconds.
    if (engine::GameObject* chase = shot->FindChild("chaseCamera"); chase && mainComera)
        ItemObject::BulletCamera::Attach(*chase, *shot, *mainComera, weapon.Get());
    GameClock::SetSlowMotion(ItemObject::Bullet::kFlightTimeScale);
}

}  // namespace UI
