#include "Scripts/UI/RadarAD.h"

#include "Scripts/CameraTouchMovement1.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/HintStock.h"
#include "Scripts/UI/HintTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

engine::Handle<RadarAD> RadarAD::Instance;

namespace {
constexpr HintStock kStock{&Manager::GameManager::radar, StoreKeys::Radar};
}  // namespace

RadarAD::RadarAD() { RegisterMethod("StarUp", [this] { StarUp(); }); }

void RadarAD::Awake() { Instance = this; }

void RadarAD::Start() {
    ailenPos = HintTargets::FindTargetHolder(cityPos.Get(), "RADAR");
    radar = GetComponent<engine::ui::Button>();
    HintStock::Bind(radar, [this] { Radar(); });
    ailen = HintTargets::Children(ailenPos.Get());
    kStock.Show(count, adImage, txtImage);
}

void RadarAD::Radar() {
    if (!kStock.BeginPress(*this, &RadarAD::ADvertising)) return;
    engine::GameObject* target = HintTargets::ChooseLive(ailen, random);
    if (!target) return;  // every target is hidden: nothing to turn to, nothing to pay
    RotateCameraToTarget(target);
    kStock.TakeOne(count, adImage, txtImage);
}

void RadarAD::ADvertising(bool issuee, std::string /*str*/) {
    if (!issuee) return;
    RotateCameraToTarget(HintTargets::ChooseLive(ailen, random));
}

void RadarAD::RotateCameraToTarget(engine::GameObject* goo) {
    if (!goo || !camear) return;
    // Straight at the body's centre: the scope opens on the alien, and a shot at once hits it.
    const engine::Vector3 from = camear->transform().position();
    const engine::Quaternion look =
        engine::Quaternion::LookRotation(HintTargets::AimPointOf(*goo) - from, engine::Vector3::up());
    const engine::Vector3 angles = look.EulerAngles();
    const engine::Quaternion target = engine::Quaternion::Euler(angles.x, angles.y, 0);
    const engine::Vector3 targetAngles = target.EulerAngles();
    if (CameraTouchMovement1* drag = CameraTouchMovement1::Instance.Get()) {
        // The drag angle is signed: a target above the horizon reads as a pitch near 360, which
        // must come out as a small upward angle, not as -351.
        drag->rotationX = -engine::Mathf::SignedAngle(targetAngles.x);
        drag->rotationY = targetAngles.y;
    }
    aimed_ = target;
    turning_ = true;
    stop = StartCoroutine(SmoothRotate(target));
    Invoke("StarUp", kScopeDelaySeconds);
}

engine::Routine RadarAD::SmoothRotate(engine::Quaternion targetRot) {
    while (camear && engine::Quaternion::Angle(camear->transform().rotation(), targetRot) > kDoneDegrees) {
        camear->transform().SetRotation(
            engine::Quaternion::Slerp(camear->transform().rotation(), targetRot, rotationSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    if (camear) camear->transform().SetRotation(targetRot);
}

void RadarAD::StarUp() {
    StopCoroutine(stop);
    // A long turn is still a little short after its second; the scope opens on the target, not
    // beside it.
    if (turning_ && camear) camear->transform().SetRotation(aimed_);
    turning_ = false;
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get()) level->CameratoUp();
}
