/*
 * Keeps a value within its limits, shows it through the anchors of the fill and handle, and turns
 * pointer positions back into values. Changes to the value go through Set, which clamps, stores,
 * moves the parts and then notifies. The range and whole-number setters run the old value through
 * Set again to bring it inside the new limits. Both conversions reduce the direction to an axis
 * and a reversed flag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlacement.h"

namespace engine::ui {

namespace {

int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Slider::Slider() : Selectable(false) { transition = SelectionTransition::None; }

float Slider::Clamped(float v) const {
    // The limits may be given in either order; sorting them gives the clamp a valid lower and
    // upper bound.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // A stored NaN would differ from itself and count as a change on every Set.
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    // Rounding can leave the range, so the result is clamped to the whole numbers inside it: with
    // a range of 0 to 2.6, 2.6 rounds to 3 and comes back to 2.
    if (wholeNumbers_) v = Mathf::Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, because a new range moves its place along the track.
    // Listeners are called last and find the value stored and the parts moved.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

// Both limits are written before clamping, for at most one event. Going from 0 ... 1 to 5 ... 10
// with value 0.5 through the single setters, minimum first, would report 1 and then 5.
void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    // Also works for a descending range: 8 between 10 and 0 gives -2 / -10 = 0.2. Equal limits
    // return 0 above instead of dividing by zero.
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors on the other axis
        // are kept.
        Along(lo, axis) = Reversed(direction) ? 1 - n : 0;
        Along(hi, axis) = Reversed(direction) ? 1 : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        Along(lo, axis) = Along(hi, axis) = Reversed(direction) ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The track is the area the fill grows in: the fill's parent, else the slider itself.
    GameObject* track = &gameObject();
    if (RectTransform* fill = fillRect.Get())
        if (GameObject* p = fill->gameObject().parent()) track = p;
    const UiPlacement place = PlacementOf(*track);
    // A transform without an inverse, like a track of no length below, gives no usable place, so
    // the value stays.
    if (!place.toScreen.Invertible()) return;
    const Vector2 local = place.toScreen.Inverse().Apply(screenPoint);
    const int axis = AxisOf(direction);
    const float start = axis == 0 ? place.rect.xMin() : place.rect.yMin();
    const float length = axis == 0 ? place.rect.width : place.rect.height;
    if (length <= 0) return;
    // On a 200 wide track starting at -100, local x 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Dragging past an end holds the value at that end.
    float t = Mathf::Clamp01(((axis == 0 ? local.x : local.y) - start) / length);
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
