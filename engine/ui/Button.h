// A push button: onClick runs when a press that went down on the button is released over it.
// Releasing elsewhere (or the press being cancelled) clicks nothing.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine::ui
