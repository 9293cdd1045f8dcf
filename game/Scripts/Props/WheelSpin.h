// The reward-multiplier wheel of the victory panel. A second after the panel opens it starts
// turning, and the amount beside it offers the base (the panel's star earnings plus 100 to 199
// coins) times the multiplier of the band under the pointer. The stop button stops it at that
// offer and asks for a rewarded video; a watched video pays the offer once and, 1.5 s later,
// moves on as the next-level button does. A video that is not ready or not watched lets the
// wheel turn on.
//
// The component sits on the turning part of the wheel; its angle is that object's rotation about
// z, turning clockwise, so the band table measures the turned angle in negative degrees.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace UI {
class VictoryPanelUI;
}

class WheelSpin : public engine::Component {
public:
    // One row of the band table: turned angles from `low` to `high` degrees pay `multiplier`.
    // Rows are tried in order, so a bound that two rows share belongs to the earlier one.
    struct Band {
        float low;
        float high;
        int multiplier;
    };
    static constexpr std::array<Band, 7> kBands{{
        {-30, 30, 2},
        {-90, -30, 1},
        {-150, -90, 4},
        {-210, -150, 1},
        {-270, -210, 3},
        {-320, -270, 1},
        {-390, -320, 2},
    }};
    // The table runs from +30 down past a whole turn. The turned angle is taken in the one turn
    // (kFoldAbove - 360, kFoldAbove], so that every row can occur: the ×3 band lies beyond
    // -180, and angles just past +30 are the ×2 band's far edge at -330 ... -320.
    static constexpr float kFoldAbove = 30;
    static constexpr int kMissMultiplier = 1;  // an angle that no row holds
    static constexpr float kStartDelaySeconds = 1;
    static constexpr float kNextLevelDelaySeconds = 1.5f;
    static constexpr int kBaseMin = 100;  // the random part of the base, inclusive
    static constexpr int kBaseMax = 199;
    static constexpr const char* kVideoTag = "StopSpin";

    static float TurnedAngle(float degrees);     // any angle, into (kFoldAbove - 360, kFoldAbove]
    static int MultiplierAt(float turnedAngle);  // the band table

    // [Fields]
    float spinSpeed = 200;  // degrees per second
    engine::Handle<engine::ui::Button> stopButton;
    bool isSpinning = false;
    engine::Handle<engine::ui::Text> moneyText;  // "+" and the amount on offer
    int totalmoney = 0;                          // the base of this showing
    engine::Handle<UI::VictoryPanelUI> vpui;
    int tmprewardMultiplier = 0;  // the band found at the last check: the one paid

    WheelSpin();

    // [Lifecycle]
    void Awake() override;      // binds the stop button straight to StopSpin
    void OnEnable() override;   // a new showing: StartSpin in a second
    void OnDisable() override;  // a payout's move to the next level belongs to its showing
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;  // a video closed: turn on unless it paid

    // [Actions]
    void StartSpin();
    void StopSpin();  // asks for the rewarded video that pays
    void getReward();
    void delayToNextLevel();
    int GetRewardMultiplier();  // at the wheel's present angle; logs the angle

    bool PaidThisShowing() const { return paid_; }

private:
    void ShowOffer(int multiplier);  // the band found now and its amount

    void ResumeUnpaid();             // a press whose video did not pay: the wheel turns on

    bool started_ = false;  // StartSpin has run in this showing
    bool paid_ = false;     // one payout per showing
    bool pressed_ = false;  // the stop button took the offer; its video is on its way
    int offerMultiplier_ = 0;  // the offer taken by the press: what a watched video pays
    int offerBase_ = 0;
};
