/*
 * Runs the breath as a cycle of ready, holding and recovering, and derives from it a sway share
 * that other code can read. Update takes the press first, then moves the breath, then eases the
 * share, so a press counts from the same frame. Recovery has to reach a full breath before the
 * next hold.
 */
#include "Scripts/Aim/HoldBreath.h"

#include <algorithm>
#include <cmath>

#include "Scripts/UI/GameMainUI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

engine::Handle<HoldBreath> HoldBreath::Instance;

namespace {
constexpr int kRightMouseButton = 1;
}

void HoldBreath::Awake() { Instance = this; }

bool HoldBreath::Scoped() const {
    const UI::GameMainUI* level = UI::GameMainUI::Instance.Get();
    return level && level->isopen && level->Gamesight && level->Gamesight->activeInHierarchy();
}

void HoldBreath::Press() {
    // Pressed again while held, it changes nothing: a second tap in a hurry must not let go.
    if (state_ != State::Ready || !Scoped()) return;
    state_ = State::Holding;
    engine::Debug::Log("AIM: breath held");
    ShowState();
}

void HoldBreath::LetGo() {
    state_ = State::Recovering;
    engine::Debug::Log("AIM: breath let go");
}

void HoldBreath::Update() {
    if (Scoped() && (engine::Input::GetKeyDown(engine::KeyCode::Space) ||
                     engine::Input::GetMouseButtonDown(kRightMouseButton)))
        Press();

    // Game time: a paused game holds the breath where it is.
    const float dt = engine::Time::deltaTime();
    switch (state_) {
        case State::Holding:
            breathLeft_ = std::max(0.0f, breathLeft_ - dt / kHoldSeconds);
            // Closing the scope ends the hold early with breath to spare. After one second 0.75 is
            // left, and the missing quarter takes 0.25 * 2.5 = 0.625 seconds to return.
            if (breathLeft_ <= 0 || !Scoped()) LetGo();
            break;
        case State::Recovering:
            breathLeft_ = std::min(1.0f, breathLeft_ + dt / kRecoverSeconds);
            if (breathLeft_ >= 1) state_ = State::Ready;
            break;
        case State::Ready: break;
    }
    const float rate = state_ == State::Holding ? kSteadyRate : kReleaseRate;
    const float target = state_ == State::Holding ? 0.0f : 1.0f;
    // The exponential makes the easing independent of the frame rate and can't overshoot. At the
    // steady rate of 10, about 37% of the sway is left after 0.1 seconds; with dt at 0 the share
    // stays put.
    swayShare_ += (target - swayShare_) * (1 - std::exp(-rate * dt));
    ShowState();
}

void HoldBreath::ShowState() {
    if (breathGauge) breathGauge->SetValueWithoutNotify(breathLeft_);
    if (breathFace)
        breathFace->SetColor(state_ == State::Holding ? holdingColor : state_ == State::Ready ? readyColor : recoveringColor);
}
