/*
 * Works out where an element lies by climbing to its layout root and composing placements from
 * there down. PlaceRoot starts the chain with a centred rectangle, and each PlaceChild step needs
 * only the parent's placement, so a walk over a whole tree can pass placements along instead of
 * calling PlacementOf per object.
 */
#include "engine/ui/UiPlacement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine::ui {

namespace {

// The turn of the object about z; UI elements only turn in the screen's plane.
float RotationAboutZ(const Transform& t) {
    const Vector3 x = t.localRotation() * Vector3::right();
    if (std::fabs(x.x) < 1e-9f && std::fabs(x.y) < 1e-9f) return 0;
    return std::atan2(x.y, x.x) * kRad2Deg;
}

}  // namespace

bool UiPlacement::Contains(Vector2 screenPoint) const {
    if (!toScreen.Invertible()) return false;
    return rect.Contains(toScreen.Inverse().Apply(screenPoint));
}

GameObject& LayoutRootOf(GameObject& object) {
    GameObject* root = &object;
    GameObject* outermostCanvas = nullptr;
    for (GameObject* g = &object; g; g = g->parent()) {
        // Overwritten on the way up, so a nested canvas loses to the one above it.
        if (g->GetComponent<Canvas>()) outermostCanvas = g;
        root = g;
    }
    return outermostCanvas ? *outermostCanvas : *root;
}

UiPlacement PlaceRoot(GameObject& root) {
    UiPlacement p;
    p.canvas = root.GetComponent<Canvas>();
    p.canvasScale = p.canvas ? p.canvas->scaleFactor() : 1.0f;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vector2 size = p.canvas ? p.canvas->size() : screen;
    p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Scales first, then moves to the centre: on a screen 1920 pixels wide at scale 2, x = -480
    // maps to -960 + 960 = 0.
    p.toScreen = Affine2D::Translation(screen * 0.5f) * Affine2D::Scaling({p.canvasScale, p.canvasScale});
    return p;
}

UiPlacement PlaceChild(const UiPlacement& parent, GameObject& child) {
    // An object without a rect transform fills its parent (a plain grouping object).
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position, sizeDelta;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin();
        anchorMax = rt->anchorMax();
        pivot = rt->pivot();
        position = rt->anchoredPosition();
        sizeDelta = rt->sizeDelta();
    }
    const Rect& pr = parent.rect;
    const Vector2 lo{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    const Vector2 hi{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // Along x, with a parent from -100 to 100, anchors 0.25 and 0.75, sizeDelta -20, position 10
    // and a centred pivot: lo is -50, hi 50, size 80 and the pivot lands at 10, so the child spans
    // -30 to 50.
    const Vector2 size = hi - lo + sizeDelta;
    const Vector2 pivotInParent{lo.x + (hi.x - lo.x) * pivot.x + position.x, lo.y + (hi.y - lo.y) * pivot.y + position.y};

    UiPlacement p;
    p.canvas = parent.canvas;
    p.canvasScale = parent.canvasScale;
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Transform& t = child.transform();
    const Vector3 scale = t.localScale();
    // Scale goes into the matrix and not into rect, so children are laid out against the unscaled
    // size.
    p.toScreen = parent.toScreen * Affine2D::TRS(pivotInParent, RotationAboutZ(t), {scale.x, scale.y});
    return p;
}

namespace {

// From the root down to `object`, without collecting the chain first (layout groups ask for
// their own placement every frame).
UiPlacement PlaceFrom(GameObject& root, GameObject& object) {
    if (&object == &root) return PlaceRoot(root);
    // Needs root at or above object, which LayoutRootOf ensures; otherwise the parents would run
    // out before root is met.
    return PlaceChild(PlaceFrom(root, *object.parent()), object);
}

}  // namespace

UiPlacement PlacementOf(GameObject& object) { return PlaceFrom(LayoutRootOf(object), object); }

}  // namespace engine::ui
