#include "Scripts/CameraTouchMovement1.h"

#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/RadarAD.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

engine::Handle<CameraTouchMovement1> CameraTouchMovement1::Instance;

namespace {

// The window around the starting direction inside which the sideways-look hint stays.
constexpr float kStartYawMin = 120, kStartYawMax = 124;
constexpr float kStartPitchMin = -5, kStartPitchMax = 5;

}  // namespace

void CameraTouchMovement1::Awake() { Instance = this; }

void CameraTouchMovement1::Update() {
    if (!Manager::GameManager::Instance().Desable()) return;

    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Ended: isDragging = false; break;
            case engine::TouchPhase::Moved:
                if (isDragging) {
                    rotationX += touch.deltaPosition.y * sensitivity * engine::Time::deltaTime();
                    rotationY += touch.deltaPosition.x * sensitivity * engine::Time::deltaTime();
                    ApplyRotation();
                }
                break;
            case engine::TouchPhase::Began: BeginDrag(); break;
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Canceled: break;
        }
        return;
    }

    if (engine::Input::GetMouseButtonDown(0)) {
        BeginDrag();
    } else if (engine::Input::GetMouseButton(0) && isDragging) {
        rotationX += engine::Input::GetAxis("Mouse Y") * sensitivity;
        rotationY += engine::Input::GetAxis("Mouse X") * sensitivity;
        ApplyRotation();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        isDragging = false;
    }
}

void CameraTouchMovement1::BeginDrag() {
    // A press on the radar button turns the view by itself; it must not start a drag as well.
    RadarAD* radar = RadarAD::Instance.Get();
    engine::GameObject* selected = engine::ui::EventSystem::current().currentSelectedGameObject();
    if (radar && radar->radar && selected == &radar->radar->gameObject()) return;
    antime = engine::Time::time();
    isDragging = true;
}

void CameraTouchMovement1::ApplyRotation() {
    const bool leftStart = rotationY < kStartYawMin || rotationY > kStartYawMax || rotationX < kStartPitchMin ||
                           rotationX > kStartPitchMax;
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get(); level && leftStart) {
        if (level->lifeorright) level->lifeorright->SetActive(false);
        if (Manager::GameManager::Instance().Scenes() == UI::GameMainUI::kGuidedSceneName && !level->iscloseSing &&
            level->poiners)
            level->poiners->SetActive(true);
    }
    rotationX = engine::Mathf::Clamp(rotationX, kMinRotationX, kMaxRotationX);
    rotationY = engine::Mathf::Clamp(rotationY, kMinRotationY, kMaxRotationY);
    const engine::Quaternion look = engine::Quaternion::Euler(-rotationX, rotationY, 0);
    transform().SetRotation(look);
    if (RadarAD* radar = RadarAD::Instance.Get(); radar && radar->camear) radar->camear->transform().SetLocalRotation(look);
}
