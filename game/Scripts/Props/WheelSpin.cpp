#include "Scripts/Props/WheelSpin.h"

#include <cmath>

#include "ADControlOrbitwall.h"
#include "Scripts/UI/PanelHelpers.h"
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
}

void WheelSpin::Awake() {
    if (stopButton) stopButton->onClick.AddListener([this] { StopSpin(); });
}

void WheelSpin::OnEnable() {
    started_ = false;
    paid_ = false;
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
    // offer has been paid.
    if (!started_ || paid_) return;
    UI::ShowVideoThen(*this, [](WheelSpin& wheel, bool /*success*/, std::string /*advertiser*/) { wheel.getReward(); },
                      kVideoTag);
}

void WheelSpin::getReward() {
    // A video delivered late (its focus came back after the panel had closed) or a second video
    // of the same showing pays nothing: one showing, one payout.
    if (paid_ || !started_ || !isActiveAndEnabled()) {
        engine::Debug::Log("WHEEL: a reward outside a showing that can pay; nothing paid");
        return;
    }
    paid_ = true;
    isSpinning = false;
    engine::Debug::Log("获得 " + std::to_string(GetRewardMultiplier()) + " 倍奖励！");
    UI::VictoryPanelUI::CreditCoins(totalmoney * tmprewardMultiplier);
    if (stopButton) stopButton->SetInteractable(false);
    Invoke("delayToNextLevel", kNextLevelDelaySeconds);
}

void WheelSpin::delayToNextLevel() {
    if (UI::VictoryPanelUI* panel = vpui.Get())
        panel->NextLevels();
    else
        engine::Debug::Log("WHEEL: no victory panel to move on from");
}
