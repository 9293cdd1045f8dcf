/*
 * Carries out the presses of the settings panel. MessagePanelUI stops the camera from turning when
 * the panel opens, so the actions that close it turn that back on, through Hide or, in BackBut, by
 * the same two calls made separately. The level's pause is a separate matter: Back and Goon end it
 * through Resume, while Reopen and BackBut leave it to the profile bar and the scene load that
 * follow.
 */
#include "Scripts/UI/SetPanelUI.h"

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/MessagePanelUI.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"

using UI::Click;

namespace {

using Assets::Scripts::UIControllers;
using Manager::uifaceName;

constexpr int kStartSceneIndex = 1;

void Resume() {
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get()) level->SetIsPause(false);
}

// Flips a switch shown by a pair of indicators; true when it is now on.
bool Flip(const engine::Handle<engine::GameObject>& off, const engine::Handle<engine::GameObject>& on) {
    // The "off" indicator is the state itself. With musicNo active the result is true, musicYes
    // appears and musicNo hides; the next press returns false and swaps them back. If the "off"
    // handle is empty, the result is always false.
    const bool turnOn = off && off->activeSelf();
    if (on) on->SetActive(turnOn);
    if (off) off->SetActive(!turnOn);
    return turnOn;
}

}  // namespace

// [SECTION] Lifecycle

void SetPanelUI::Awake() {
    UI::BindPress(*this, back, &SetPanelUI::Back);
    UI::BindPress(*this, Determine, &SetPanelUI::DetermineBuy);
    UI::BindPress(*this, backbut, &SetPanelUI::BackBut);
    UI::BindPress(*this, reopen, &SetPanelUI::Reopen);
    UI::BindPress(*this, exitGame, &SetPanelUI::ExitGame);
    // The two switches are bound directly, so they act at once, without the press animation the
    // buttons above play first.
    if (music) music->onClick.AddListener([this] { MusicSet(); });
    if (vibration) vibration->onClick.AddListener([this] { VibrationSet(); });
}

void SetPanelUI::OnEnable() { UIControllers::Instance().OpenPanel(main.Get()); }

void SetPanelUI::Hide() {
    // Undoes the SetDesable(false) that MessagePanelUI makes on opening; closing without it would
    // leave the camera unable to turn.
    Manager::GameManager::Instance().SetDesable(true);
    Manager::UIManager::Instance().CloseUI(uifaceName::MessagePanel);
}

// [SECTION] Closing and the level

void SetPanelUI::Back() {
    UIControllers::Instance().ClosePanel(main.Get());
    Click();
    SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    // The panel pauses the level only when opened with kInLevel, so only that case is resumed
    // here.
    if (bar && bar->CurrPanel() == UI::MessagePanelUI::kInLevel) Resume();
    Hide();
    UIControllers::Instance().issuee1 = true;
}

// Unlike Back, plays no closing animation and resumes whatever the bar's CurrPanel says.
void SetPanelUI::Goon() {
    Click();
    Resume();
    Hide();
}

void SetPanelUI::Reopen() {
    Click();
    // The panel is closed first, so it goes away even when there is no bar to enter the level
    // again.
    Hide();
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get())
        bar->SatrtAddearance();
    else
        engine::Debug::Log("SETTINGS: no profile bar; the level cannot be entered again");
}

void SetPanelUI::BackBut() {
    Click();
    auto& panels = Manager::UIManager::Instance();
    // The panel object is kept across scene loads (MessagePanelUI::Start), so loading the start
    // scene would not remove it.
    panels.CloseUI(uifaceName::MessagePanel);
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) bar->NoGameAppearance();
    Manager::GameManager::Instance().SetDesable(true);
    engine::SceneManager::LoadScene(kStartSceneIndex);
    if (panels.IsatUI(uifaceName::VictoryPanel)) panels.CloseUI(uifaceName::VictoryPanel);
    if (panels.IsatUI(uifaceName::FailPanel)) panels.CloseUI(uifaceName::FailPanel);
    UIControllers::Instance().issuee1 = true;
}

void SetPanelUI::ExitGame() {
    Click();
    // Saved before quitting, so that settings still held in memory reach the disk.
    engine::PlayerPrefs::Save();
    engine::Application::Quit();
}

void SetPanelUI::DetermineBuy() {
    Click();
    Hide();
    UIControllers::Instance().issuee1 = true;
}

// [SECTION] Switches. The click plays before the mute changes: switching effects off still
// clicks, switching them on does not.

void SetPanelUI::MusicSet() {
    Click();
    const bool on = Flip(musicNo, musicYes);
    // The argument means "mute", hence the negation: a switch turned on passes false.
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->StopMusic(!on);
}

void SetPanelUI::VibrationSet() {
    Click();
    const bool on = Flip(vibrationNo, vibrationYes);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->StopAudio(!on);
}
