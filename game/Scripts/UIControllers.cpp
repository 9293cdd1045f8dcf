#include "Scripts/UIControllers.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/tween/Tweens.h"

namespace Assets::Scripts {
namespace {

constexpr float kPressScale = 1.2f;
constexpr float kPressStepSeconds = 0.2f;

// One step of the press: the button's scale from `from` to `to`. The tween is driven as a bare
// progress value rather than on the button's transform, so that its completion still runs (and
// the guard still reopens) when the button disappears halfway.
engine::Tween ScaleStep(engine::Handle<engine::GameObject> button, engine::Vector3 from, engine::Vector3 to,
                        engine::Object* owner) {
    return engine::Tweens::FloatTo(
        0.0f, 1.0f, kPressStepSeconds,
        [button, from, to](float t) {
            if (engine::GameObject* go = button.Get()) go->transform().SetLocalScale(from + (to - from) * t);
        },
        owner);
}

}  // namespace

void UIControllers::OpenPanel(engine::GameObject* go) {
    if (!go) {
        engine::Debug::Log("UI: OpenPanel without a frame object; nothing to open");
        return;
    }
    go->SetActive(true);
    Animate(*go, engine::Tweens::ScaleTo(go->transform(), engine::Vector3::one(), openDuration).SetEase(openEase));
}

void UIControllers::ClosePanel(engine::GameObject* go) {
    if (!go) {
        engine::Debug::Log("UI: ClosePanel without a frame object; nothing to close");
        return;
    }
    engine::Handle<engine::GameObject> frame(go);
    Animate(*go, engine::Tweens::ScaleTo(go->transform(), engine::Vector3::zero(), closeDuration)
                     .SetEase(closeEase)
                     .OnComplete([frame] {
                         if (engine::GameObject* g = frame.Get()) g->SetActive(false);
                     }));
}

void UIControllers::Animate(engine::GameObject& frame, engine::Tween motion) {
    engine::Tween& slot = panelMotion[&frame];
    slot.Kill();
    slot = std::move(motion);
}

void UIControllers::ButtonUI(engine::GameObject* go, std::function<void()> acb) {
    if (!issuee || !issuee1) return;
    PlayPressAnimation(go, issuee, std::move(acb));
}

void PlayPressAnimation(engine::GameObject* go, bool& guard, std::function<void()> action,
                        engine::Object* guardOwner) {
    if (!guard) return;
    if (!go) {
        engine::Debug::Log("UI: a press animation without a button; the press is ignored");
        return;
    }
    guard = false;
    const engine::Vector3 rest = go->transform().localScale();
    const engine::Vector3 restFlat{rest.x, rest.y, 0};
    const engine::Vector3 swollen{rest.x * kPressScale, rest.y * kPressScale, 0};
    engine::Handle<engine::GameObject> button(go);
    bool* guardFlag = &guard;

    ScaleStep(button, rest, swollen, guardOwner).OnComplete([button, restFlat, swollen, guardFlag, guardOwner,
                                                             action = std::move(action)] {
        ScaleStep(button, swollen, restFlat, guardOwner).OnComplete([guardFlag] { *guardFlag = true; });
        // The button is gone: whatever it stood for went with it.
        if (button && action) action();
    });
}

}  // namespace Assets::Scripts
