#include "Scripts/UI/Messages.h"

#include <utility>

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"

namespace {

using Assets::Scripts::UIControllers;
using Manager::uifaceName;

void Click() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(MusicData::sound2);
}

}  // namespace

// [SECTION] Lifecycle

void Messages::Awake() {
    for (auto [button, action] : {std::pair{back, &Messages::Back}, std::pair{ADphy, &Messages::ADPhy}}) {
        if (!button) continue;
        engine::Handle<engine::ui::Button> pressed = button;
        const auto run = action;  // a named copy: clang 14 cannot capture a structured binding
        button->onClick.AddListener([this, pressed, run] {
            if (pressed) UIControllers::Instance().ButtonUI(&pressed->gameObject(), [this, run] { (this->*run)(); });
        });
    }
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
    engine::Handle<Messages> self(this);
    ADControlOrbitwall::ShowRewardedVideo(
        [self](bool issuee, std::string str) {
            if (Messages* message = self.Get()) message->ADvertising(issuee, str);
        },
        nullptr, kVideoTag);
}

void Messages::ADvertising(bool issuee, const std::string& /*str*/) {
    if (issuee) {
        if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get())
            bar->SavePhysical(kVideoPower);
        else
            engine::Debug::Log("MESSAGE: no profile bar; the video's power cannot be given");
        auto& panels = Manager::UIManager::Instance();
        panels.ShowUI(uifaceName::LoadPanel);
        panels.CloseUI(uifaceName::StartmainPanel);
        if (panels.IsatUI(uifaceName::FailPanel)) panels.CloseUI(uifaceName::FailPanel);
        panels.CloseUI(uifaceName::Message);
    }
    UIControllers::Instance().issuee1 = true;
}
