#include "Scripts/UI/RewardPanelUI.h"

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/SignManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using UI::BindPress;
using UI::Click;

namespace {

using Assets::Scripts::UIControllers;
using Manager::uifaceName;

}  // namespace

// [SECTION] Lifecycle

void RewardPanelUI::Awake() {
    // The calendar must be there before its slots are marked; a scene normally brings it.
    SignManager::EnsureInstance().days = days;
    BindPress(*this, back, &RewardPanelUI::BackStart);
    BindPress(*this, claim, &RewardPanelUI::OnSignInClicked);
}

void RewardPanelUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void RewardPanelUI::OnEnable() {
    UIControllers::Instance().issuee1 = true;
    UIControllers::Instance().OpenPanel(main.Get());
    // Every opening, not only the first: a panel kept from yesterday would still refuse today's claim.
    UpdateUI();
}

// [SECTION] Actions

void RewardPanelUI::UpdateUI() {
    SignManager& signs = SignManager::EnsureInstance();
    signs.CurrStaicPanel();
    if (claim) claim->SetInteractable(signs.CanSignInToday());
}

void RewardPanelUI::OnSignInClicked() {
    Click();
    SignManager::EnsureInstance().SignIn();
    UpdateUI();
}

void RewardPanelUI::BackStart() {
    Click();
    UIControllers::Instance().ClosePanel(main.Get());
    auto& panels = Manager::UIManager::Instance();
    panels.ShowUI(uifaceName::StartmainPanel);
    panels.CloseUI(uifaceName::RewardPanel);
}
