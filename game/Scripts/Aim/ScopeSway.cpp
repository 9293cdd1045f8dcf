#include "Scripts/Aim/ScopeSway.h"

#include <algorithm>
#include <string>

#include "Scripts/Aim/EquippedRifle.h"
#include "Scripts/Aim/HoldBreath.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// Below this the rotation read back is taken to be the one written (floats round a little).
constexpr float kSameRotationDegrees = 1e-4f;

engine::Quaternion Turn(engine::Vector2 offset) { return engine::Quaternion::Euler(offset.y, offset.x, 0); }

float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::uint32_t ScopeSway::SeedFor(const std::string& levelName) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : levelName) hash = (hash ^ c) * 16777619u;
    return hash;
}

void ScopeSway::Start() {
    amplitude = EquippedRifle::SwayDegrees(EquippedRifle::Figures().Steadiness);
    path_ = SwayPath(SeedFor(Manager::GameManager::Instance().Scenes()));
}

void ScopeSway::Update() {
    const UI::GameMainUI* level = UI::GameMainUI::Instance.Get();
    const bool scoped = level && level->isopen && !level->isZooming && level->Gamesight &&
                        level->Gamesight->activeInHierarchy();
    engine::Vector2 next;
    if (scoped) {
        const float dt = engine::Time::deltaTime();  // game time: a paused level stands still
        scopedFor_ += dt;
        pathTime_ += dt;
        const HoldBreath* breath = HoldBreath::Instance.Get();
        const float share = breath ? breath->swayShare() : 1;
        next = path_.At(pathTime_) * (amplitude * Smoothstep(scopedFor_ / kSettleSeconds) * share);
    } else {
        scopedFor_ = 0;
    }
    Apply(next);
}

void ScopeSway::Apply(engine::Vector2 next) {
    engine::Transform& eye = transform();
    engine::Quaternion base = eye.localRotation();
    // Our own rotation of last frame: take its offset off. Anything else set it since: it is
    // the new aim, without an offset.
    if (wrote_ && engine::Quaternion::Angle(base, written_) < kSameRotationDegrees)
        base = base * engine::Quaternion::Inverse(Turn(offset_));
    offset_ = next;
    if (next.x == 0 && next.y == 0 && !wrote_) return;
    written_ = (base * Turn(next)).Normalized();
    eye.SetLocalRotation(written_);
    written_ = eye.localRotation();
    wrote_ = next.x != 0 || next.y != 0;
}
