/*
 * Runs the out-of-power panel. Back shrinks the body, unpauses a level if one exists and closes
 * the message. ADPhy asks for a video, and its answer comes later to ADvertising, which on success
 * credits the power and swaps the open panels for LoadPanel.
 */
#include "Scripts/UI/Messages.h"

#include <utility>

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"

using UI::BindPress;
using UI::Click;
using UI::ShowVideoThen;

namespace {

using Assets::Scripts::UIControllers;
using Manager::uifaceName;

}  // namespace

// [SECTION] Lifecycle

void Messages::Awake() {
    BindPress(*this, back, &Messages::Back);
    // The press animation runs first, and the member is called only if this panel still exists by
    // then.
    BindPress(*this, ADphy, &Messages::ADPhy);
}

void Messages::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void Messages::OnEnable() { UIControllers::Instance().OpenPanel(main.Get()); }

// [SECTION] Actions

void Messages::Back() {
    UIControllers::Instance().ClosePanel(main.Get());
    Click();
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get()) level->SetIsPause(false);
    Manager::UIManager::Instance().CloseUI(uifaceName::Message);
    UIControllers::Instance().issuee1 = true;
}

void Messages::ADPhy() {
    UIControllers::Instance().issuee1 = true;
    Click();
    ShowVideoThen(*this, &Messages::ADvertising, kVideoTag);
}

void Messages::ADvertising(bool issuee, const std::string& /*str*/) {
    if (issuee) {
        // Without a profile bar the power is only logged as not given; the level load below goes
        // ahead all the same.
        if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get())
            bar->SavePhysical(kVideoPower);
        else
            engine::Debug::Log("MESSAGE: no profile bar; the video's power cannot be given");
        auto& panels = Manager::UIManager::Instance();
        panels.ShowUI(uifaceName::LoadPanel);
        panels.CloseUI(uifaceName::StartmainPanel);
        // Unlike the two panels around it, FailPanel is closed only when it is open.
        if (panels.IsatUI(uifaceName::FailPanel)) panels.CloseUI(uifaceName::FailPanel);
        panels.CloseUI(uifaceName::Message);
    }
    // Outside the branch on purpose of both outcomes: a video not watched to its end also sets the
    // flag, while the message stays open for another try or Back.
    UIControllers::Instance().issuee1 = true;
}
