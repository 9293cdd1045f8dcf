/*
 * Combines the interactable, pointer-down and pointer-inside flags into one state and shows it as
 * a tint on the target graphic. The methods that change a flag finish with RefreshTint, so the
 * look follows the state without a per-frame update.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Forgets a press in progress, so turning the widget on again does not show it as pressed.
    if (!on) pointerDown_ = false;
    RefreshTint();
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pointerDown_ = true;
    // A press begins on the widget, so it shows at once without waiting for SetPointerInside.
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::SetPointerInside(bool inside) {
    if (pointerInside_ == inside) return;
    pointerInside_ = inside;
    RefreshTint();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (transition != SelectionTransition::ColorTint) return;
    Graphic* g = graphic();
    if (!g) return;
    // Disabled is tested first and wins over pressed.
    if (!interactable_) g->SetStateTint(disabledColor);
    else if (isPressed()) g->SetStateTint(pressedColor);
    else g->SetStateTint(normalColor);
}

}  // namespace engine::ui
