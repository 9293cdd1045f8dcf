// Holding the breath in the scope: a press steadies the aim (the sway fades out) for
// kHoldSeconds, or until the scope closes. The breath then comes back over kRecoverSeconds before
// it can be held again; a press meanwhile does nothing. The press is the scope's
// "breath" button on touch, and on the desktop also the space key or the right mouse button.
//
// The gauge shows how much breath is left: full and teal when ready, gold while held, grey
// while it comes back.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class Graphic;
class Slider;
}  // namespace engine::ui

class HoldBreath : public engine::Component {
public:
    static constexpr float kHoldSeconds = 4;       // the longest a breath is held
    static constexpr float kRecoverSeconds = 2.5f;  // from no breath to a full one
    static constexpr float kSteadyRate = 10;        // per second: how fast the sway fades when held
    static constexpr float kReleaseRate = 3;        // ... and comes back when let go

    enum class State { Ready, Holding, Recovering };

    static engine::Handle<HoldBreath> Instance;
    // Set by the scope overlay's builder.
    engine::Handle<engine::ui::Button> breath;
    engine::Handle<engine::ui::Slider> breathGauge;
    engine::Handle<engine::ui::Graphic> breathFace;  // coloured by the state
    engine::Color readyColor, holdingColor, recoveringColor;

    void Awake() override;
    void Update() override;

    // The control was pressed: hold the breath when it is ready and the scope is open.
    void Press();
    State state() const { return state_; }
    float breathLeft() const { return breathLeft_; }  // 0 ... 1
    // How much of the sway is left: 1 breathing, towards 0 while the breath is held.
    float swayShare() const { return swayShare_; }

private:
    bool Scoped() const;
    void LetGo();
    void ShowState();

    State state_ = State::Ready;
    float breathLeft_ = 1;
    float swayShare_ = 1;
};
