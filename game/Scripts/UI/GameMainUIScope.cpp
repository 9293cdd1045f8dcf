// The switch between the naked eye and the scope, with the camera zoom between them.
#include "Scripts/CameraTouchMovement1.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace UI {
namespace {

constexpr float kZoomFirstStep = 0.8f;     // the first frame covers this much of the change
constexpr float kOpenOverlayDelay = 0.1f;  // the overlay of the new mode once the zoom has mostly happened
constexpr float kCloseOverlayDelay = 0.2f;
constexpr float kTapSeconds = 0.3f;        // a press on back held longer is a look around, not a close

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void GameMainUI::CameratoUp() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(MusicData::sound2);
    if (Manager::GameManager::Instance().Scenes() != kGuidedSceneName) {
        SetActive(lifeorright, false);
        SetActive(poiners, false);
    }
    SetActive(poiner, false);
    isopen = true;
    StartCoroutine(Openthescope(kScopeFieldOfView));
    SetActive(sight, false);
    SetActive(sing_1, false);
    Invoke("IsOpenorClose", kOpenOverlayDelay);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
}

void GameMainUI::BackCamera() {
    StopBlinking();
    isopen = false;
    StartCoroutine(Openthescope(kNakedEyeFieldOfView));
    SetActive(sing_1, true);
    SetActive(Gamesight, false);
    Invoke("IsOpenorClose", kCloseOverlayDelay);
    if (CameraTouchMovement1* drag = CameraTouchMovement1::Instance.Get()) drag->antime = 0;
}

void GameMainUI::BackCameraAt() {
    // Only a tap closes: a still press of at most kTapSeconds. A press that moved further than
    // the slop is a look around through the scope, however quick the flick.
    const CameraTouchMovement1* drag = CameraTouchMovement1::Instance.Get();
    const float pressBegan = drag ? drag->antime : 0;
    if (engine::Time::time() - pressBegan > kTapSeconds) return;
    if (drag && drag->PressTravel() > CameraTouchMovement1::kTapSlop) return;
    BackCamera();
}

void GameMainUI::IsOpenorClose() {
    if (isopen)
        SetActive(Gamesight, true);
    else
        SetActive(sight, true);
}

engine::Routine GameMainUI::Openthescope(float targetFOV) {
    // One zoom at a time: a request while one runs is dropped, so the running one decides
    // where the view ends.
    if (isZooming || !mainComera) co_return;
    isZooming = true;
    float elapsed = kZoomFirstStep;
    const float start = mainComera->fieldOfView;
    while (elapsed < 1) {
        if (!mainComera) {
            isZooming = false;
            co_return;
        }
        mainComera->fieldOfView = start + engine::Mathf::Clamp01(elapsed) * (targetFOV - start);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (mainComera) mainComera->fieldOfView = targetFOV;
    isZooming = false;
}

}  // namespace UI
