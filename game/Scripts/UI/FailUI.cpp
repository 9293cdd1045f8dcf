/*
 * Reports a lost level when the panel is enabled, then offers two ways on. AddTime starts a video
 * whose result arrives in ADvertising, which restarts the countdown and closes the panel; ReStart
 * asks the profile bar to enter the level again. The audio manager, bar and level controller are
 * looked up at each use, and a missing one is skipped or logged.
 */
#include "Scripts/UI/FailUI.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace UI {
namespace {

using Assets::Scripts::UIControllers;
using SceneInfo::StartInfo;

void Play(const std::string& sound) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(sound);
}

}  // namespace

// [SECTION] Lifecycle

void FailUI::Awake() {
    BindPress(*this, addTime, &FailUI::AddTime);
    BindPress(*this, reStart, &FailUI::ReStart);
}

void FailUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void FailUI::OnEnable() {
    ADControlOrbitwall::LogLevel("关卡", "Fail", std::to_string(Manager::GameManager::Instance().SavePro()));
    Play(MusicData::sound7);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->StopPlay();
    if (StartInfo* bar = StartInfo::Instance.Get()) bar->NoGameAppearance();
}

// [SECTION] Actions

void FailUI::AddTime() {
    Play(MusicData::sound2);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayStart();
    ShowVideoThen(*this, &FailUI::ADvertising);
}

void FailUI::ADvertising(bool issuee, const std::string& /*str*/) {
    if (issuee && !isActiveAndEnabled()) {
        engine::Debug::Log("FAIL: extra time delivered after the failure panel closed; not given");
    } else if (issuee) {
        if (GameMainUI* level = GameMainUI::Instance.Get()) {
            // Sets the clock instead of adding to it: a countdown at 0 resumes from 180. The call
            // also lifts the pause and restarts the timer.
            level->GiveExtraTime(kExtraSeconds);
        } else {
            engine::Debug::Log("FAIL: no level controller; the extra time has no countdown to set");
        }
        if (StartInfo* bar = StartInfo::Instance.Get()) bar->GameAppearance();
        Manager::UIManager::Instance().CloseUI(Manager::uifaceName::FailPanel);
    }
    // Reached on each path, including an unwatched video, which leaves the panel open for another
    // choice.
    UIControllers::Instance().issuee1 = true;
}

void FailUI::ReStart() {
    ADControlOrbitwall::theNext();
    Play(MusicData::sound2);
    // The panel is not closed here; without a bar it stays up and only the log tells why.
    if (StartInfo* bar = StartInfo::Instance.Get())
        bar->SatrtAddearance();
    else
        engine::Debug::Log("FAIL: no profile bar; the level cannot be entered again");
}

}  // namespace UI
