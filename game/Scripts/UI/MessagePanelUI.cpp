#include "Scripts/UI/MessagePanelUI.h"

#include "Scripts/Managers/GameManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "Scripts/Data/UiText.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace UI {
namespace {

struct Sections {
    bool music, weapon, game, exit;
};

// The profile bar names the title by its Chinese-table text ("Setting", "Purchase successful!");
// the panel shows it in the player's language.
void ShowTitle(engine::ui::Text& title, const std::string& named) {
    for (const char* key : {"settings.title", "settings.purchaseTitle"}) {
        if (game::UiText::Lookup(game::Language::Chinese, key) == named) {
            LocalizedText::Show(title, key);
            return;
        }
    }
    LocalizedText::Release(title);
    title.SetText(named);
}

}  // namespace

void MessagePanelUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void MessagePanelUI::OnEnable() {
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    // The camera must not turn under an open panel.
    Manager::GameManager::Instance().SetDesable(false);
    SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    if (!bar) {
        engine::Debug::Log("SETTINGS: no profile bar; the panel keeps its title and sections");
        return;
    }
    if (til) ShowTitle(*til, bar->CurrTitle());

    Sections shown{};
    switch (bar->CurrPanel()) {
        case kMenus: shown = {true, false, false, true}; break;
        case kPurchase: shown = {false, true, false, false}; break;
        case kInLevel: shown = {true, false, true, false}; break;
        default: return;  // no section of its own: left as the last opening had it
    }
    SetShown(musicPanel, shown.music);
    SetShown(weaponPanel, shown.weapon);
    SetShown(gamePanel, shown.game);
    SetShown(exit, shown.exit);
    if (bar->CurrPanel() == kInLevel) {
        if (GameMainUI* level = GameMainUI::Instance.Get()) level->SetIsPause(true);
    }
}

}  // namespace UI
