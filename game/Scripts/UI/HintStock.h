// What the two hint buttons of the level overlay (RadarAD, InformationAD) share: the stock of
// hints each draws on (a GameManager counter, stored under its key), the count and badges on its
// button, and the press that uses a hint from stock or, with none left, offers a rewarded video
// that pays for one use.
#pragma once
#include <functional>
#include <string>

#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/PanelHelpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class HintStock {
public:
    constexpr HintStock(int Manager::GameManager::*held, StoreKeys::IntKey key) : held_(held), key_(key) {}

    int Held() const;

    // The count on the button and its two badges: the video badge while none is held, the
    // count's backing otherwise.
    void Show(const engine::Handle<engine::ui::Text>& count, const engine::Handle<engine::GameObject>& videoBadge,
              const engine::Handle<engine::GameObject>& countBadge) const;

    // One hint was given: it leaves the stock and the store at once (the store is flushed, so a
    // used hint does not come back after a crash), and the button shows what is left.
    void TakeOne(const engine::Handle<engine::ui::Text>& count, const engine::Handle<engine::GameObject>& videoBadge,
                 const engine::Handle<engine::GameObject>& countBadge) const;

    // A press of the hint's button plays the level's press animation, then `use`.
    static void Bind(const engine::Handle<engine::ui::Button>& button, std::function<void()> use);

    // The start of a press: the click, and the menus' press guard open again. With none held it
    // asks for the video, whose answer goes to `deliver`, and returns false.
    template <class Hint>
    bool BeginPress(Hint& hint, void (Hint::*deliver)(bool, std::string)) const {
        UI::Click();
        ReopenPressGuard();
        if (Held() > 0) return true;
        UI::ShowVideoThen(hint, deliver);
        return false;
    }

private:
    static void ReopenPressGuard();

    int Manager::GameManager::*held_;
    StoreKeys::IntKey key_;
};
