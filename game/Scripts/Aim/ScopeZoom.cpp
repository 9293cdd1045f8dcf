#include "Scripts/Aim/ScopeZoom.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Aim/EquippedRifle.h"
#include "Scripts/UI/GameMainUI.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

float ScopeZoom::FieldOfViewFor(float m) {
    const float half = std::tan(UI::GameMainUI::kScopeFieldOfView * 0.5f * engine::kDeg2Rad) / std::max(m, 1.0f);
    return 2 * std::atan(half) * engine::kRad2Deg;
}

void ScopeZoom::Start() { maxMagnification = EquippedRifle::Figures().Zoom; }

void ScopeZoom::Update() {
    UI::GameMainUI* level = UI::GameMainUI::Instance.Get();
    engine::Camera* eye = level ? level->mainComera.Get() : nullptr;
    // Only the open scope at rest zooms; the opening and closing zooms own the view meanwhile.
    if (!eye || !level->isopen || level->isZooming || !level->Gamesight || !level->Gamesight->activeInHierarchy()) {
        Reset();
        return;
    }
    if (!zoomable_) {
        // Zoom on from wherever the view is (the scope given back after a missed final shot
        // keeps its zoom), not from the opening zoom.
        const float half = std::tan(eye->fieldOfView * 0.5f * engine::kDeg2Rad);
        const float opening = std::tan(UI::GameMainUI::kScopeFieldOfView * 0.5f * engine::kDeg2Rad);
        magnification = targetMagnification = half > 0 ? std::clamp(opening / half, 1.0f, maxMagnification) : 1.0f;
        zoomable_ = true;
    }
    ReadWheel();
    ReadPinch();
    targetMagnification = std::clamp(targetMagnification, 1.0f, maxMagnification);
    if (magnification == targetMagnification) return;
    // Real time: the zoom answers the player's hand whatever the game's clock does.
    const float follow = 1 - std::exp(-kEaseRate * engine::Time::unscaledDeltaTime());
    magnification += (targetMagnification - magnification) * follow;
    if (std::fabs(magnification - targetMagnification) < 0.002f) magnification = targetMagnification;
    eye->fieldOfView = FieldOfViewFor(magnification);
}

void ScopeZoom::ReadWheel() {
    const float notches = engine::Input::GetAxis("Mouse ScrollWheel");
    if (notches != 0) targetMagnification *= std::pow(kWheelStep, notches);
}

void ScopeZoom::ReadPinch() {
    if (engine::Input::touchCount() < 2) {
        lastPinchSpan_ = 0;
        return;
    }
    const float span = (engine::Input::GetTouch(0).position - engine::Input::GetTouch(1).position).Length();
    if (lastPinchSpan_ > 0 && span > 0) targetMagnification *= span / lastPinchSpan_;
    lastPinchSpan_ = span;
}

void ScopeZoom::Reset() {
    zoomable_ = false;
    targetMagnification = magnification = 1;
    lastPinchSpan_ = 0;
}
