#include "Scripts/CameraTouchMovement1.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Aim/EquippedRifle.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/RadarAD.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Screen.h"

engine::Handle<CameraTouchMovement1> CameraTouchMovement1::Instance;

namespace {

// The window around the starting direction inside which the sideways-look hint stays.
constexpr float kStartYawMin = 120, kStartYawMax = 124;
constexpr float kStartPitchMin = -5, kStartPitchMax = 5;
constexpr float kHomeYaw = 122.34f;
// Narrower than this the view is the scope's (the naked eye is 60 degrees, the scope 20 or less).
constexpr float kScopedBelowFieldOfView = 40;
// Degrees a second: the slowest the view eases through the end of a turn.
constexpr float kLeastFollowSpeed = 1.0f;

float CanvasUnitsPerPixel() {
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    const float scale = engine::ui::Canvas::ScaleFor(screen, engine::ui::Canvas::kReferenceResolution,
                                                     engine::ui::ScreenMatch::MatchWidthOrHeight, 0.5f);
    return scale > 0 ? 1 / scale : 1;
}

}  // namespace

void CameraTouchMovement1::Awake() { Instance = this; }

void CameraTouchMovement1::Start() {
    aim = AimSettings::Load();
    followSeconds = EquippedRifle::FollowSeconds(EquippedRifle::Figures().Handling);
}

void CameraTouchMovement1::Update() {
    FollowTurn();
    if (!Manager::GameManager::Instance().Desable()) return;

    if (engine::Input::touchCount() > 0) {
        // Two fingers pinch the scope's zoom; they do not turn the view.
        if (engine::Input::touchCount() > 1) {
            isDragging = false;
            return;
        }
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Ended: NoteTravel(touch.position); isDragging = false; break;
            case engine::TouchPhase::Moved:
                if (isDragging) {
                    NoteTravel(touch.position);
                    Turn(touch.deltaPosition);
                }
                break;
            case engine::TouchPhase::Began: BeginDrag(touch.position); break;
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Canceled: break;
        }
        return;
    }

    if (engine::Input::GetMouseButtonDown(0)) {
        BeginDrag(engine::Input::mousePosition());
    } else if (engine::Input::GetMouseButton(0) && isDragging) {
        NoteTravel(engine::Input::mousePosition());
        Turn(engine::Vector2{engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")} /
             engine::Input::kMouseAxisScale);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        NoteTravel(engine::Input::mousePosition());
        isDragging = false;
    }
}

void CameraTouchMovement1::BeginDrag(engine::Vector2 at) {
    // A press on the radar button turns the view by itself; it must not start a drag as well.
    RadarAD* radar = RadarAD::Instance.Get();
    engine::GameObject* selected = engine::ui::EventSystem::current().currentSelectedGameObject();
    if (radar && radar->radar && selected == &radar->radar->gameObject()) return;
    antime = engine::Time::time();
    isDragging = true;
    pressStart_ = at;
    pressTravel_ = 0;
}

void CameraTouchMovement1::NoteTravel(engine::Vector2 at) {
    pressTravel_ = std::max(pressTravel_, (at - pressStart_).Length() * CanvasUnitsPerPixel());
}

float CameraTouchMovement1::PressTravel() const {
    if (engine::Input::touchCount() > 0) {
        const float now = (engine::Input::GetTouch(0).position - pressStart_).Length() * CanvasUnitsPerPixel();
        return std::max(pressTravel_, now);
    }
    return std::max(pressTravel_, (engine::Input::mousePosition() - pressStart_).Length() * CanvasUnitsPerPixel());
}

float CameraTouchMovement1::DegreesPerPixel() const {
    const auto* eye = GetComponent<engine::Camera>();
    const float fieldOfView = eye ? eye->fieldOfView : UI::GameMainUI::kNakedEyeFieldOfView;
    return aim.DegreesPerPixel(fieldOfView, static_cast<float>(engine::Screen::height()),
                               fieldOfView < kScopedBelowFieldOfView);
}

void CameraTouchMovement1::Turn(engine::Vector2 pixels) {
    if (pixels.x == 0 && pixels.y == 0) return;
    const float degrees = DegreesPerPixel();
    // Someone else turned the view since (the radar hint): what was left of a drag is dropped.
    if (rotationX != appliedView_.x || rotationY != appliedView_.y) turnLeft_ = {};
    appliedView_ = {rotationX, rotationY};
    turnLeft_.x += pixels.y * degrees * (aim.invertY ? -1.0f : 1.0f);
    turnLeft_.y += pixels.x * degrees;
    if (followSeconds <= 0) {
        rotationX += turnLeft_.x;
        rotationY += turnLeft_.y;
        turnLeft_ = {};
        ApplyRotation();
        return;
    }
    FollowTurn();
}

void CameraTouchMovement1::FollowTurn() {
    if (turnLeft_.x == 0 && turnLeft_.y == 0) return;
    if (rotationX != appliedView_.x || rotationY != appliedView_.y) {
        turnLeft_ = {};
        return;
    }
    // Real time, as the zoom: the view answers the hand whatever the game's clock does. The
    // ease has a least speed, so the turn ends rather than creeping on for ever.
    const float dt = engine::Time::unscaledDeltaTime();
    const float share = followSeconds > 0 ? 1 - std::exp(-dt / followSeconds) : 1;
    const float left = turnLeft_.Length();
    const float stepLength = std::min(left, std::max(left * share, kLeastFollowSpeed * dt));
    const engine::Vector2 step = left > 0 ? turnLeft_ * (stepLength / left) : engine::Vector2{};
    const engine::Vector2 wanted{rotationX + step.x, rotationY + step.y};
    rotationX = wanted.x;
    rotationY = wanted.y;
    turnLeft_ = stepLength >= left ? engine::Vector2{} : turnLeft_ - step;
    ApplyRotation();
    // At a limit of the view the rest of the turn that way is lost, as it is for a direct turn.
    if (rotationX != wanted.x) turnLeft_.x = 0;
    if (rotationY != wanted.y) turnLeft_.y = 0;
}

void CameraTouchMovement1::LookFrom(float yaw, float elevation) {
    homeYaw_ = rotationY = engine::Mathf::Clamp(yaw, kMinRotationY, kMaxRotationY);
    homeElevation_ = rotationX = engine::Mathf::Clamp(elevation, kMinRotationX, kMaxRotationX);
    transform().SetRotation(engine::Quaternion::Euler(-rotationX, rotationY, 0));
}

void CameraTouchMovement1::ApplyRotation() {
    // The window is laid around the level's own starting direction; the old town's is 122.34, level.
    const float yawShift = homeYaw_ - kHomeYaw, pitchShift = homeElevation_;
    const bool leftStart = rotationY < kStartYawMin + yawShift || rotationY > kStartYawMax + yawShift ||
                           rotationX < kStartPitchMin + pitchShift || rotationX > kStartPitchMax + pitchShift;
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get(); level && leftStart) {
        if (level->lifeorright) level->lifeorright->SetActive(false);
        if (Manager::GameManager::Instance().Scenes() == UI::GameMainUI::kGuidedSceneName && !level->iscloseSing &&
            level->poiners)
            level->poiners->SetActive(true);
    }
    rotationX = engine::Mathf::Clamp(rotationX, kMinRotationX, kMaxRotationX);
    rotationY = engine::Mathf::Clamp(rotationY, kMinRotationY, kMaxRotationY);
    appliedView_ = {rotationX, rotationY};
    const engine::Quaternion look = engine::Quaternion::Euler(-rotationX, rotationY, 0);
    transform().SetRotation(look);
    if (RadarAD* radar = RadarAD::Instance.Get(); radar && radar->camear) radar->camear->transform().SetLocalRotation(look);
}
