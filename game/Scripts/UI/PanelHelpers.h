// What every panel controller does with its widgets, written once: buttons that play the press
// animation before their action, the click sound, texts and objects written through handles
// that may have gone empty, and rewarded videos whose answer reaches the panel only while it
// still exists.
//
//   void FailUI::Awake() {
//       UI::BindPress(*this, addTime, &FailUI::AddTime);
//   }
//   void FailUI::AddTime() {
//       UI::Click();
//       UI::ShowVideoThen(*this, &FailUI::ADvertising);
//   }
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace UI {

namespace detail {
using PressAnimation = std::function<void(engine::GameObject& button, std::function<void()> then)>;
// An empty `press` plays the menus' shared press animation (UIControllers::ButtonUI).
void AddPressListener(const engine::Handle<engine::ui::Button>& button, PressAnimation press, std::function<void()> action);
void RequestVideo(std::function<void(bool watched, std::string advertiser)> answer, std::string advertiser);
}  // namespace detail

// [SECTION] Buttons

// A press of `button` (if the template made it) plays the menus' press animation, then runs
// `action` on `owner`, unless the owner is gone by then.
template <class Owner>
void BindPress(Owner& owner, const engine::Handle<engine::ui::Button>& button, void (Owner::*action)()) {
    engine::Handle<Owner> self(&owner);
    detail::AddPressListener(button, {}, [self, action] {
        if (Owner* o = self.Get()) (o->*action)();
    });
}

// The same with the owner's own press animation (the shop's guard of its own).
template <class Owner>
void BindPress(Owner& owner, const engine::Handle<engine::ui::Button>& button, void (Owner::*action)(),
               void (Owner::*press)(engine::GameObject*, std::function<void()>)) {
    engine::Handle<Owner> self(&owner);
    detail::AddPressListener(
        button,
        [self, press](engine::GameObject& pressed, std::function<void()> then) {
            if (Owner* o = self.Get()) (o->*press)(&pressed, std::move(then));
        },
        [self, action] {
            if (Owner* o = self.Get()) (o->*action)();
        });
}

void Click();  // the click sound of every button

// [SECTION] Widgets through handles

// Sets a text the code writes itself: the label stops following the language table.
void SetText(const engine::Handle<engine::ui::Text>& label, std::string text);
void SetShown(engine::GameObject* object, bool shown);
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
template <class Widget>
void SetShown(const engine::Handle<Widget>& widget, bool shown) {
    if (Widget* w = widget.Get()) SetShown(&w->gameObject(), shown);
}

// [SECTION] Rewarded videos

// Asks for a rewarded video. Its answer (watched or not, and the advertiser) goes to `deliver`
// (a member function or a callable taking the owner first) only while `owner` exists: a video
// can end after its panel closed or its scene was left. `ifGone` runs instead when it is gone.
template <class Owner, class Deliver>
void ShowVideoThen(Owner& owner, Deliver deliver, std::string advertiser = {}, std::function<void()> ifGone = {}) {
    engine::Handle<Owner> self(&owner);
    detail::RequestVideo(
        [self, deliver, ifGone](bool watched, std::string from) {
            if (Owner* o = self.Get()) std::invoke(deliver, *o, watched, std::move(from));
            else if (ifGone) ifGone();
        },
        std::move(advertiser));
}

}  // namespace UI
