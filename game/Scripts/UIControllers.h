// Panel and button motion: panel frames grow in and shrink away; a pressed button swells and
// settles before its action runs. One shared guard serialises the presses of menus and panels.
#pragma once
#include <functional>
#include <map>

#include "Scripts/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Assets::Scripts {

class UIControllers : public Singleton<UIControllers> {
public:
    bool issuee1 = true;  // presses are honoured only while true
    float openDuration = 0.3f;
    float closeDuration = 0.2f;
    engine::Ease openEase = engine::Ease::OutBack;
    engine::Ease closeEase = engine::Ease::InBack;

    // Each replaces the frame's opening or closing still under way, so that a panel reopened
    // while it shrinks is not hidden by the end of the shrink.
    void OpenPanel(engine::GameObject* go);
    void ClosePanel(engine::GameObject* go);
    void ButtonUI(engine::GameObject* go, std::function<void()> acb);

    bool PressGuardOpen() const { return issuee; }  // for tests

private:
    void Animate(engine::GameObject& frame, engine::Tween motion);

    bool issuee = true;  // false from the start of a press animation until it settles
    // The latest opening or closing of each frame. A key may outlive its frame; the tween then
    // died with it and killing it does nothing.
    std::map<const engine::GameObject*, engine::Tween> panelMotion;
};

// The press animation shared by the twin guards of the level and the shop: swell to 1.2 over
// 0.2 s, run the action while settling back over 0.2 s; the guard closes for the whole 0.4 s.
// The guard reopens even when the button is destroyed meanwhile (its action is then skipped),
// so one lost button never locks every other. `guardOwner` is the object whose field `guard`
// is: the animation dies with it, so a destroyed controller's guard is never written. Null for
// a guard that lives as long as the process.
void PlayPressAnimation(engine::GameObject* go, bool& guard, std::function<void()> action,
                        engine::Object* guardOwner = nullptr);

}  // namespace Assets::Scripts
