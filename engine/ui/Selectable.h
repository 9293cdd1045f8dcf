// Base of the widgets that take presses (buttons, sliders). The event system sends the pointer
// calls; a widget that is not interactable still catches the presses on it (they do not reach
// what lies below or above it in the hierarchy) but does nothing with them.
//
// With the colour-tint transition the target graphic is tinted to show the state: pressed while
// a pointer that went down on the widget is over it, disabled while it is not interactable.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Graphic;

struct PointerEvent {
    std::int64_t pointerId = 0;  // the finger, or -1 for the mouse
    Vector2 position;            // pixels
    Vector2 pressPosition;       // where the press went down
};

enum class SelectionTransition { None, ColorTint };

class Selectable : public Component {
public:
    explicit Selectable(bool interactable = true) : interactable_(interactable) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    // [Look] The target defaults to the graphic on the widget's own object.
    SelectionTransition transition = SelectionTransition::ColorTint;
    Handle<Graphic> targetGraphic;
    Graphic* graphic() const;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // [Pointer] from the event system
    virtual void OnPointerDown(const PointerEvent& e);
    virtual void OnPointerUp(const PointerEvent& e);
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    void SetPointerInside(bool inside);

    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;

protected:
    void RefreshTint();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine::ui
