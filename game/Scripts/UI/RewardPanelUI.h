// The daily sign-in panel (panel RewardPanel): the seven day slots with their rewards, a claim
// button that takes today's reward and a back button to the main menu. The calendar itself is
// SignManager's.
#pragma once
#include <array>

#include "Scripts/Managers/SignManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

class RewardPanelUI : public engine::Component {
public:
    // [Fields] set by the panel template
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::ui::Button> claim;
    engine::Handle<engine::GameObject> main;  // the body that grows in and shrinks away
    // The day slots, day 1 first, each with its children "claimed" and "no". The panel hands
    // them to the calendar, which lives apart from the panel for the whole run.
    std::array<engine::Handle<engine::GameObject>, SignInData::kCalendarDays> days;

    // [Lifecycle]
    void Awake() override;     // hands over the slots and binds the two buttons, once
    void Start() override;
    void OnEnable() override;  // opening animation; the slots and the claim button as of today

    // [Actions]
    void UpdateUI();
    void OnSignInClicked();
    void BackStart();
};
