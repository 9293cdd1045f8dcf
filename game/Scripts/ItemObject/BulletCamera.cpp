#include "Scripts/ItemObject/BulletCamera.h"

#include <algorithm>

#include "Scripts/ItemObject/Bullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace ItemObject {
namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

BulletCamera* BulletCamera::Attach(engine::GameObject& chaseCamera, engine::GameObject& bullet, engine::Camera& eye,
                                   engine::GameObject* rifle) {
    chaseCamera.SetParent(nullptr, true);
    auto& follow = chaseCamera.AddComponent<BulletCamera>();
    // The rifle sits just under the eye, where the camera starts and glides out.
    if (rifle && rifle->activeSelf()) {
        rifle->SetActive(false);
        follow.rifle_ = rifle;
    }
    follow.bullet_ = &bullet;
    follow.eye_ = &eye;
    follow.self_ = chaseCamera.GetComponent<engine::Camera>();
    follow.lastBullet_ = bullet.transform().position();
    // The first frame shows what the player saw.
    follow.Place(eye.transform().position(), eye.transform().rotation(), eye.fieldOfView);
    return &follow;
}

void BulletCamera::Update() {
    // Real time: the flight is slowed, the glide of the camera is not.
    const float dt = engine::Time::unscaledDeltaTime();
    engine::Camera* eye = eye_.Get();
    if (!eye || !self_) {
        HandBack();
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    phaseTime_ += dt;
    switch (phase_) {
        case Phase::Follow: {
            engine::GameObject* bullet = bullet_.Get();
            if (bullet && bullet->activeInHierarchy()) {
                Follow(dt);
                return;
            }
            // Struck: stay on the hit for a moment. Lost: straight back, the player shoots again.
            heldPosition_ = transform().position();
            heldRotation_ = transform().rotation();
            heldFieldOfView_ = self_->fieldOfView;
            const Bullet* flight = bullet ? bullet->GetComponent<Bullet>() : nullptr;
            phase_ = flight && !flight->Missed() ? Phase::Hold : Phase::Return;
            phaseTime_ = 0;
            return;
        }
        case Phase::Hold:
            if (phaseTime_ >= kHold) {
                phase_ = Phase::Return;
                phaseTime_ = 0;
            }
            return;
        case Phase::Return: {
            const float t = Smooth(phaseTime_ / kGlideBack);
            Place(Lerp(heldPosition_, eye->transform().position(), t),
                  engine::Quaternion::Slerp(heldRotation_, eye->transform().rotation(), t),
                  heldFieldOfView_ + (eye->fieldOfView - heldFieldOfView_) * t);
            if (phaseTime_ >= kGlideBack) {
                phase_ = Phase::Done;
                self_->SetEnabled(false);  // the player's eye, now in the same place, takes over
                HandBack();
                engine::GameObject::Destroy(&gameObject());
            }
            return;
        }
        case Phase::Done: return;
    }
}

void BulletCamera::HandBack() {
    if (engine::GameObject* rifle = rifle_.Get()) rifle->SetActive(true);
    rifle_.Reset();
}

void BulletCamera::OnDestroy() { HandBack(); }

void BulletCamera::Follow(float dt) {
    followTime_ += dt;
    engine::Camera& eye = *eye_.Get();
    const engine::Transform& round = bullet_->transform();
    lastBullet_ = round.position();
    const engine::Vector3 along = round.forward();
    const engine::Vector3 from = eye.transform().position();
    // Behind the bullet, but never behind the eye: what lies behind it (the rifle, the roof)
    // stays out of the picture.
    const float out = std::max(0.0f, engine::Vector3::Dot(lastBullet_ - from, along) - kBack);
    const engine::Vector3 chase = from + along * out + engine::Vector3::up() * kLift;
    const engine::Vector3 lookAt = lastBullet_ + along * kLead;
    const engine::Quaternion chaseRotation = engine::Quaternion::LookRotation(lookAt - chase, engine::Vector3::up());
    const float t = Smooth(followTime_ / kGlideIn);
    Place(Lerp(from, chase, t), engine::Quaternion::Slerp(eye.transform().rotation(), chaseRotation, t),
          eye.fieldOfView + (kChaseFieldOfView - eye.fieldOfView) * t);
}

void BulletCamera::Place(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (self_) self_->fieldOfView = fieldOfView;
}

}  // namespace ItemObject
