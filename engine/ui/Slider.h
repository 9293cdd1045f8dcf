// A value between minValue and maxValue shown by a fill rectangle that grows from one end (and
// an optional handle at the value). Most sliders of a game are progress bars, so a new slider
// is not interactable and has no tint; made interactable, a press or drag sets the value from
// the pointer's place along the fill rectangle's parent.
#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Slider();

    // [Value] always within the range (and whole when wholeNumbers is on)
    float value() const { return value_; }
    void SetValue(float v);                 // calls onValueChanged when the value changes
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);              // the value is kept inside the new range
    void SetMaxValue(float v);
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float normalizedValue() const;          // 0 ... 1 across the range
    void SetNormalizedValue(float t);
    UiEvent<float> onValueChanged;

    // [Parts]
    Handle<RectTransform> fillRect;    // its anchors follow the value along the direction
    Handle<RectTransform> handleRect;  // placed at the value
    SliderDirection direction = SliderDirection::LeftToRight;
    void UpdateVisuals();              // after changing the parts or the direction

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEnable() override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screenPoint);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine::ui
