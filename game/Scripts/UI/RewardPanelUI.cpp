#include "Scripts/UI/RewardPanelUI.h"

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/SignManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/UIControllers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace {

using Assets::Scripts::UIControllers;
using Manager::uifaceName;

void Click() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(MusicData::sound2);
}

}  // namespace

// [SECTION] Lifecycle

void RewardPanelUI::Awake() {
    // The calendar must be there before its slots are marked; a scene normally brings it.
    SignManager::EnsureInstance().days = days;
    for (auto [button, action] :
         {std::pair{back, &RewardPanelUI::BackStart}, std::pair{claim, &RewardPanelUI::OnSignInClicked}}) {
        if (!button) continue;
        engine::Handle<engine::ui::Button> pressed = button;
        const auto run = action;  // a named copy: clang 14 cannot capture a structured binding
        button->onClick.AddListener([this, pressed, run] {
            if (pressed) UIControllers::Instance().ButtonUI(&pressed->gameObject(), [this, run] { (this->*run)(); });
        });
    }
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
