#include "Scripts/Props/WheelSpin.h"

#include <cmath>

#include "ADControlOrbitwall.h"
#include "Scripts/UI/VictoryPanelUI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// [SECTION] The band table

float WheelSpin::TurnedAngle(float degrees) {
    float turned = std::fmod(degrees, 360.0f);
    if (turned > kFoldAbove) turned -= 360;
    if (turned <= kFoldAbove - 360) turned += 360;
    return turned;
}

int WheelSpin::MultiplierAt(float turnedAngle) {
    for (const Band& band : kBands)
        if (turnedAngle >= band.low && turnedAngle <= band.high) return band.multiplier;
    return kMissMultiplier;
}

int WheelSpin::GetRewardMultiplier() {
    const float turned = TurnedAngle(transform().localEulerAngles().z);
    engine::Debug::LogEachFrame(engine::FloatText(turned));
    return MultiplierAt(turned);
}

// [SECTION] Lifecycle

WheelSpin::WheelSpin() {
    RegisterMethod("StartSpin", [this] { StartSpin(); });
    RegisterMethod("delayToNextLevel", [this] { delayToNextLevel(); });
    RegisterMethod("ResumeUnpaid", [this] { ResumeUnpaid(); });
}

void WheelSpin::Awake() {
    if (stopButton) stopButton->onClick.AddListener([this] { StopSpin(); });
}

void WheelSpin::OnEnable() {
    started_ = false;
    paid_ = false;
    pressed_ = false;
    if (stopButton) stopButton->SetInteractable(true);
    Invoke("StartSpin", kStartDelaySeconds);
}

void WheelSpin::OnDisable() {
    // The player left by the next-level button before the paid wheel moved on: moving on again
    // would load the level (or the start scene) a second time.
    CancelInvoke("delayToNextLevel");
}

void WheelSpin::Update() {
    if (!isSpinning) return;
    transform().Rotate(engine::Vector3{0, 0, 1}, -spinSpeed * engine::Time::deltaTime());
    const int multiplier = GetRewardMultiplier();
    if (multiplier != tmprewardMultiplier) ShowOffer(multiplier);
}

void WheelSpin::ShowOffer(int multiplier) {
    tmprewardMultiplier = multiplier;
    if (moneyText) moneyText->SetText("+" + std::to_string(multiplier * totalmoney));
}

// [SECTION] Actions

void WheelSpin::StartSpin() {
    const int stars = vpui ? vpui->totalMoney : 0;
    if (!vpui) engine::Debug::Log("WHEEL: no victory panel; the base has no star earnings");
    totalmoney = stars + engine::Random::Range(kBaseMin, kBaseMax + 1);
    isSpinning = true;
    started_ = true;
    // The offer shows the new base at once: left to the next band change, it would go on
    // showing the last showing's amount while this one's is what a stop pays.
    ShowOffer(GetRewardMultiplier());
}

void WheelSpin::StopSpin() {
    // Before this showing's base is drawn there is no offer to stop at; after the payout the
    // offer has been paid; during a video the offer is already taken.
    if (!started_ || paid_ || pressed_) return;
    // The press takes the offer on show: the wheel stands still at it while the video plays,
    // and a watched video pays exactly that.
    pressed_ = true;
    isSpinning = false;
    offerMultiplier_ = tmprewardMultiplier;
    offerBase_ = totalmoney;
    engine::Handle<WheelSpin> self(this);
    ADControlOrbitwall::ShowRewardedVideo(
        [self](bool /*success*/, std::string /*advertiser*/) {
            if (WheelSpin* wheel = self.Get()) wheel->getReward();
        },
        [self] {
            if (WheelSpin* wheel = self.Get()) wheel->ResumeUnpaid();  // no video: turn on
        },
        kVideoTag);
}

void WheelSpin::OnApplicationFocus(bool hasFocus) {
    // The video has closed. Its reward, if it was watched, is delivered in this same focus
    // event, perhaps after this handler: look a frame later whether it came.
    if (hasFocus && pressed_ && !paid_) Invoke("ResumeUnpaid", 0);
}

void WheelSpin::ResumeUnpaid() {
    if (paid_ || !pressed_) return;
    pressed_ = false;
    isSpinning = true;
}

void WheelSpin::getReward() {
    // A video delivered late (its focus came back after the panel had closed) or a second video
    // of the same showing pays nothing: one showing, one payout.
    if (paid_ || !started_ || !isActiveAndEnabled()) {
        engine::Debug::Log("WHEEL: a reward outside a showing that can pay; nothing paid");
        return;
    }
    // A reward without a press of this showing (a test, a late delivery) pays what is on show.
    if (!pressed_) {
        offerMultiplier_ = tmprewardMultiplier;
        offerBase_ = totalmoney;
    }
    paid_ = true;
    isSpinning = false;
    engine::Debug::Log("获得 " + std::to_string(offerMultiplier_) + " 倍奖励！");
    UI::VictoryPanelUI::CreditCoins(offerBase_ * offerMultiplier_, "victory wheel");
    if (stopButton) stopButton->SetInteractable(false);
    Invoke("delayToNextLevel", kNextLevelDelaySeconds);
}

void WheelSpin::delayToNextLevel() {
    if (UI::VictoryPanelUI* panel = vpui.Get())
        panel->NextLevels();
    else
        engine::Debug::Log("WHEEL: no victory panel to move on from");
}
