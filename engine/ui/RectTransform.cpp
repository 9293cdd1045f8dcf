/*
 * Stores an element's anchors, pivot, position and size delta, and converts them to and from edge
 * offsets, sizes and screen rectangles. The setters write plain values; SetSize is the one that
 * also reads the parent's layout. Computed rectangles are not cached here: each call asks
 * PlacementOf again, so callers that need one several times should keep the result.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiPlacement.h"

namespace engine::ui {

RectTransform& RectTransform::Create(std::string name, GameObject& parent) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    return go.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

// Position 10, size 100 and pivot 0.5 give -40 here and 60 from offsetMax.
Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// The inverse of the two getters: -40 and 60 give size 100 and position 10. The size is written
// first because the position is computed from it.
void RectTransform::SetOffsets(Vector2 lo, Vector2 hi) {
    sizeDelta_ = hi - lo;
    anchoredPosition_ = {lo.x + sizeDelta_.x * pivot_.x, lo.y + sizeDelta_.y * pivot_.y};
}

void RectTransform::SetRect(Vector2 anchor, Vector2 position, Vector2 size) {
    // One point serves as anchor and pivot: {1, 1} with position {-10, -10} puts the top-right
    // corner 10 units inside the parent's.
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // Margins count inwards but offsets grow right and up, so a right margin of 20 becomes -20.
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize;
    if (GameObject* parent = gameObject().parent()) parentSize = PlacementOf(*parent).rect.size();
    // Takes off what the anchors already contribute: width 250 in a 400 wide parent with anchors 0
    // and 0.5 gives 250 - 200 = 50. This holds for the parent's present size; a stretched element
    // changes again when the parent does.
    sizeDelta_ = {size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)};
}

Rect RectTransform::rect() const { return PlacementOf(gameObject()).rect; }

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const UiPlacement p = PlacementOf(gameObject());
    const Rect& r = p.rect;
    return {p.ToScreen({r.xMin(), r.yMin()}), p.ToScreen({r.xMin(), r.yMax()}), p.ToScreen({r.xMax(), r.yMax()}),
            p.ToScreen({r.xMax(), r.yMin()})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = ScreenCorners();
    // Any corner can be the outermost once the element is turned, so all four are compared.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& v : c) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::CanvasRect() const {
    // Pixels are divided by the canvas scale: at scale 2, a width of 200 pixels reads as 100
    // units.
    const float s = PlacementOf(gameObject()).canvasScale;
    const Rect r = ScreenRect();
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

Vector2 RectTransform::ScreenPosition() const { return PlacementOf(gameObject()).toScreen.origin(); }

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return PlacementOf(gameObject()).Contains(screenPoint);
}

}  // namespace engine::ui
