// Tweens of a UI rect transform's anchored position (canvas units). Written against any rect
// type that offers anchoredPosition() (or an anchoredPosition field) and
// SetAnchoredPosition(Vector2), so that the tween layer does not depend on the UI layer.
#pragma once
#include <concepts>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace detail {

template <class Rect>
Vector2 ReadAnchoredPosition(const Rect& rect) {
    if constexpr (requires { { rect.anchoredPosition() } -> std::convertible_to<Vector2>; })
        return rect.anchoredPosition();
    else
        return rect.anchoredPosition;
}

}  // namespace detail

template <class Rect>
concept AnchoredRect = std::derived_from<Rect, Object> && requires(Rect& rect, Vector2 v) {
    { detail::ReadAnchoredPosition(rect) } -> std::same_as<Vector2>;
    rect.SetAnchoredPosition(v);
};

namespace Tweens {

// The getters and setters may hold the raw pointer: a tween never calls them once its target
// has been destroyed.

template <AnchoredRect Rect>
Tween AnchorPosTo(Rect& rect, Vector2 endPosition, float duration) {
    Rect* r = &rect;
    return Tween::To<Vector2>(
        r, [r] { return detail::ReadAnchoredPosition(*r); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
        endPosition, duration);
}

// Only y moves; x stays wherever anything else puts it meanwhile.
template <AnchoredRect Rect>
Tween AnchorPosYTo(Rect& rect, float endY, float duration) {
    Rect* r = &rect;
    return Tween::To<float>(
        r, [r] { return detail::ReadAnchoredPosition(*r).y; },
        [r](float y) {
            Vector2 p = detail::ReadAnchoredPosition(*r);
            p.y = y;
            r->SetAnchoredPosition(p);
        },
        endY, duration);
}

}  // namespace Tweens
}  // namespace engine
