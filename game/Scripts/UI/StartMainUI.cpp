#include "Scripts/UI/StartMainUI.h"

#include <string>

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UI {
namespace {

using Manager::uifaceName;

constexpr const char* kWeaponScene = "Weapon";
constexpr int kMenuSection = 1;
constexpr const char* kMenuTitle = "Setting";

// A side panel takes the menu's place. Should its template be missing, the menu stays: hiding
// it anyway would leave the player on an empty screen with no way back.
void ReplaceMenuWith(uifaceName panel) {
    auto& panels = Manager::UIManager::Instance();
    panels.ShowUI(panel);
    if (!panels.IsatUI(panel)) {
        engine::Debug::Log("MENU: panel " + std::string(Manager::NameOf(panel)) + " could not be shown; the menu stays");
        return;
    }
    panels.CloseUI(uifaceName::StartmainPanel);
}

}  // namespace

// [SECTION] Lifecycle

void StartMainUI::Awake() {
    if (count) count->SetText(std::to_string(counts));
    BindPress(*this, AD_money, &StartMainUI::AD_Money);
    BindPress(*this, AD_turn, &StartMainUI::AD_Rutn);
    // Only a player still on the first level needs to be shown where to start.
    if (Manager::GameManager::Instance().SavePro() != 1 && poiner) poiner->SetActive(false);
    BindPress(*this, startBut, &StartMainUI::EnterScener);
    BindPress(*this, wratonBut, &StartMainUI::WeaponsList);
    BindPress(*this, addPower, &StartMainUI::AddPower);
    AtOnce(selectlevel, &StartMainUI::SelectLevel);
    AtOnce(clearData, &StartMainUI::ClearData);
    AtOnce(confirmClear, &StartMainUI::ConfirmClear);
    AtOnce(cancelClear, &StartMainUI::CancelClear);
    if (clearConfirm) clearConfirm->SetActive(false);
}

void StartMainUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void StartMainUI::OnEnable() {
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayMusic(MusicData::le1);
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) {
        bar->SetCurrPanel(kMenuSection);
        bar->SetCurrTitle(kMenuTitle);
    }
}

void StartMainUI::AtOnce(const engine::Handle<engine::ui::Button>& button, void (StartMainUI::*action)()) {
    if (button) button->onClick.AddListener([this, action] { (this->*action)(); });
}

// [SECTION] Button actions

void StartMainUI::EnterScener() {
    Click();
    if (poiner) poiner->SetActive(false);
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get())
        bar->SatrtAddearance();
    else
        engine::Debug::Log("MENU: no profile bar; the level cannot be entered");
}

void StartMainUI::WeaponsList() {
    Click();
    Manager::UIManager::Instance().CloseUI(uifaceName::StartmainPanel);
    engine::SceneManager::LoadScene(kWeaponScene);
}

void StartMainUI::AddPower() {
    Click();
    Manager::GameManager::Instance().messagepanel = 1;
    Manager::UIManager::Instance().ShowUI(uifaceName::Message);
}

void StartMainUI::AD_Money() {
    Click();
    ReplaceMenuWith(uifaceName::RewardPanel);
}

void StartMainUI::AD_Rutn() {
    Click();
    ReplaceMenuWith(uifaceName::TurntablePanel);
}

void StartMainUI::SelectLevel() {
    counts = counts < kLastSelectableLevel ? counts + 1 : 1;
    if (count) count->SetText(std::to_string(counts));
    Manager::GameManager::Instance().SetSavePro(counts);
}

// One press used to wipe a whole career; the question makes that a choice.
void StartMainUI::ClearData() {
    if (clearConfirm) clearConfirm->SetActive(true);
}

// What is in memory and on screen stays; nothing is flushed, so the next write that flushes (or
// the end of the run) makes the clearing permanent.
void StartMainUI::ConfirmClear() {
    engine::PlayerPrefs::DeleteAll();
    engine::Debug::Log("MENU: every stored key was removed");
    if (clearConfirm) clearConfirm->SetActive(false);
}

void StartMainUI::CancelClear() {
    if (clearConfirm) clearConfirm->SetActive(false);
}

}  // namespace UI
