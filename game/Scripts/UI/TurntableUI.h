// The lucky wheel (panel TurntablePanel). Each spin costs one rewarded video: once the video has
// been watched the wheel picks one of its six sectors at random, spins down onto it and grants
// its prize. Every prize is credited as the wheel stops; coins and power then fly to the profile
// bar as icons when the prize message is closed.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine::ui {
class Button;
}

class TurntableUI : public engine::Component {
public:
    static constexpr const char* kStarTemplate = "UI-Prefabs/ItemUIPrefabs/Star";
    static constexpr const char* kMoneyTemplate = "UI-Prefabs/ItemUIPrefabs/Money";
    static constexpr int kCoinsPerIcon = 50;
    static constexpr float kIconFlightSeconds = 1.0f;
    static constexpr float kIconSpacingSeconds = 0.3f;
    static constexpr float kSpinPartBeforeStop = 0.7f;  // of spinDuration
    static constexpr float kExtraTurns = 1800;          // five full turns before the sector
    // Where the icons land, in the anchored space of singTra's children: the bar's coin and
    // power icons.
    static constexpr engine::Vector2 kCoinTarget{494, 1202};
    static constexpr engine::Vector2 kPowerTarget{-228, 1202};

    // [Fields] "template" ones are set by the panel template
    static engine::Handle<TurntableUI> Instance;
    engine::Handle<engine::GameObject> main;  // template: the body that grows in and shrinks away
    engine::Handle<engine::ui::Button> back;  // template
    engine::Handle<engine::ui::Button> spin;  // template
    std::vector<engine::Handle<engine::GameObject>> goo;  // the current prize's icons
    std::array<int, 6> Id{150, 1, 50, 3, 100, 2};          // prize code of each sector
    engine::TemplatePtr star;
    engine::TemplatePtr money;
    bool ismoney = false;
    engine::Handle<engine::Transform> singTra;         // template: parent of the prize icons
    engine::Handle<engine::Transform> wheelTransform;  // template: the wheel that turns
    int numberOfItems = 6;
    float spinDuration = 5;
    float spinSpeed = 1000;  // degrees per second at the start
    bool isSpinning = false;
    float currentAngle = 0;
    float targetAngle = 0;
    float spinStartTime = 0;
    int selectedPrizeIndex = -1;

    // The picture of a prize code (coins above 9, 1 information, 2 power, 3 radar); null for a
    // code that is no prize.
    static const char* PictureOf(int code);

    // [Lifecycle]
    void Awake() override;     // becomes Instance; loads the icon templates, binds the buttons
    void Start() override;
    void OnEnable() override;  // opening animation, the wheel's music, the wheel counts as open
    void Update() override;    // the buttons refuse presses while the wheel is busy

    // [Spinning]
    void InitData();
    void StartSpin();
    void ADvertising(bool issuee, const std::string& str);
    void SpinWheel(int prizeIndex);
    engine::Routine SpinRoutine(int prizeIndex);
    void OnSpinComplete(int prizeIndex);

    // [Prize flight]
    engine::Routine MoveTo(engine::Vector2 vector, int prizeIndex);
    void StartMoveTo(engine::Vector2 vector, int prizeIndex);  // MoveTo as the wheel's own flight

    void BackStart();

    // A spin or a prize flight is under way: leaving now would cut the spin (and its prize) or
    // the flight short.
    bool Busy() const { return isSpinning || flight_.Running(); }

private:
    void SetWheelAngle(float degrees);
    void MakeIcons(const engine::TemplatePtr& icon, int count);

    engine::RoutineHandle flight_;
};
