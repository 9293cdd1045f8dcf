/*
 * Reads and spends one GameManager counter through a member pointer, so the same code serves
 * whichever hint it was built for. TakeOne changes the counter, then the player prefs, then
 * repaints the button through Show, which reads the counter again.
 */
#include "Scripts/UI/HintStock.h"

#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

int HintStock::Held() const { return Manager::GameManager::Instance().*held_; }

void HintStock::Show(const engine::Handle<engine::ui::Text>& count, const engine::Handle<engine::GameObject>& videoBadge,
                     const engine::Handle<engine::GameObject>& countBadge) const {
    const int stock = Held();
    if (count) count->SetText(std::to_string(stock));
    if (videoBadge) videoBadge->SetActive(stock <= 0);
    if (countBadge) countBadge->SetActive(stock > 0);
}

void HintStock::TakeOne(const engine::Handle<engine::ui::Text>& count, const engine::Handle<engine::GameObject>& videoBadge,
                        const engine::Handle<engine::GameObject>& countBadge) const {
    int& stock = Manager::GameManager::Instance().*held_;
    // The caller must have found the stock above zero, as BeginPress does. A stock of 1 becomes 0
    // here, and Show then swaps the count badge for the video badge.
    stock -= 1;
    engine::PlayerPrefs::SetInt(key_.name, stock);
    engine::PlayerPrefs::Save();
    Show(count, videoBadge, countBadge);
}

void HintStock::Bind(const engine::Handle<engine::ui::Button>& button, std::function<void()> use) {
    if (!button) return;
    engine::Handle<engine::ui::Button> pressed = button;
    // The listener keeps its own copies of the handle and `use`, as it outlives this call. The
    // level is looked up at press time; without one the press does nothing.
    button->onClick.AddListener([pressed, use] {
        if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get()) level->GameButtonUI(pressed.Get(), use);
    });
}

void HintStock::ReopenPressGuard() { Assets::Scripts::UIControllers::Instance().issuee1 = true; }
