/*
 * Turns one press of Escape into the click of a button that is already on screen. Update first
 * drops the key while a press animation runs, then asks TopmostBack for the back button of the
 * open panel with the highest canvas order, and turns to the settings button of the profile bar
 * only when there is none. No panel is closed here directly: both routes end in onClick.Invoke, so
 * the button's own handlers decide what happens.
 */
#include "Scripts/Focus/BackKey.h"

#include <functional>
#include <vector>

#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/ControlsPanelUI.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

using Manager::uifaceName;

// Screens, not panels: the menu, the loading screen, the bar, and the level's two results,
// which are left only by their own buttons.
bool Closable(uifaceName id) {
    switch (id) {
        case uifaceName::StartmainPanel:
        case uifaceName::LoadPanel:
        case uifaceName::Start:
        case uifaceName::VictoryPanel:
        case uifaceName::FailPanel: return false;
        default: return true;
    }
}

// Searches depth first, a parent before its children, and stops at the first match. An inactive
// object ends the search of its whole subtree. An object named "back" without an interactable
// button does not match, but its children are still searched.
engine::ui::Button* BackButtonIn(engine::GameObject& panel) {
    engine::ui::Button* found = nullptr;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
        if (found || !go.activeInHierarchy()) return;
        if (go.name() == "back")
            if (auto* button = go.GetComponent<engine::ui::Button>(); button && button->IsInteractable()) found = button;
        for (int i = 0; i < go.childCount() && !found; ++i) walk(*go.GetChild(i));
    };
    walk(panel);
    return found;
}

// A panel without a canvas of its own ranks as 0.
int SortOrderOf(engine::GameObject& panel) {
    const auto* canvas = panel.GetComponent<engine::ui::Canvas>();
    return canvas ? canvas->sortOrder : 0;
}

bool ResultShowing() {
    auto shown = [](uifaceName id) {
        engine::GameObject* panel = Manager::UIManager::Instance().Panel(id);
        return panel && panel->activeInHierarchy();
    };
    return shown(uifaceName::VictoryPanel) || shown(uifaceName::FailPanel);
}

}  // namespace

engine::ui::Button* BackKey::TopmostBack() {
    std::vector<engine::GameObject*> open;
    if (engine::GameObject* page = ControlsPanelUI::Page(); page && page->activeInHierarchy()) open.push_back(page);
    for (auto& [id, handle] : Manager::UIManager::Instance().UItype)
        if (engine::GameObject* panel = handle.Get(); panel && Closable(id) && panel->activeInHierarchy()) open.push_back(panel);
    engine::ui::Button* best = nullptr;
    int bestOrder = 0;
    for (engine::GameObject* panel : open) {
        engine::ui::Button* back = BackButtonIn(*panel);
        // A panel without a usable back button is skipped, so an open panel with a lower order can
        // still answer the key.
        if (!back) continue;
        const int order = SortOrderOf(*panel);
        // The strict comparison lets the earlier entry win a tie, so the controls page, added
        // first, beats a panel of equal order.
        if (!best || order > bestOrder) {
            best = back;
            bestOrder = order;
        }
    }
    return best;
}

void BackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    UI::GameMainUI* level = UI::GameMainUI::Instance.Get();
    // Outside a level only the first flag counts; in a level either flag, when false, blocks the
    // key.
    if (!Assets::Scripts::UIControllers::Instance().issuee1 || (level && !level->issuee)) {
        engine::Debug::Log("BACK: a press animation runs; the key is ignored");
        return;
    }
    if (engine::ui::Button* back = TopmostBack()) {
        back->onClick.Invoke();
        return;
    }
    SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    // Closable leaves the two result panels out, so TopmostBack can return null while one is
    // showing; without the ResultShowing check Escape would then press the settings button during
    // a result.
    if (level && bar && bar->set && bar->set->gameObject().activeInHierarchy() && !ResultShowing())
        bar->set->onClick.Invoke();
}
