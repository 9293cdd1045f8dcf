/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
