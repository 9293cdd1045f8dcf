// The place and size of a UI element inside its parent's rectangle, in canvas units.
//
// The anchors are two points of the parent's rectangle (0 ... 1 across it); the element's
// rectangle stretches with them, plus sizeDelta. The pivot (0 ... 1 across the element) is the
// point that sits at anchoredPosition, measured from the anchors' point under the pivot; the
// element scales and turns about it. The object's Transform contributes its local scale (x, y)
// and its local rotation about z; its position is not used for UI elements.
//
// Screen values are pixels with y = 0 at the bottom (see Screen): the canvas maps its units to
// pixels with its scale factor. An element without a canvas above it is placed as if on a canvas
// with scale 1.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    // [Creation] A new child object with a rect transform (centred, 100 x 100).
    static RectTransform& Create(std::string name, GameObject& parent);
    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // [Layout values] canvas units
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchorMin(Vector2 min) { anchorMin_ = min; }
    void SetAnchorMax(Vector2 max) { anchorMax_ = max; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }  // moves the rect; anchoredPosition stays
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    // Corners relative to the anchor corners (lower-left, upper-right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

    // [Helpers]
    // Pins the element at one point of the parent (anchors and pivot both at `anchor`), with
    // its pivot `position` away from that point and the given size.
    void SetRect(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent, keeping the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The size the rect should have, with its present anchors (reads the parent's size).
    void SetSize(Vector2 size);

    // [Computed] from the parents' current layout
    Rect rect() const;          // local: relative to the pivot, canvas units, before scale
    Vector2 size() const { return rect().size(); }
    Rect ScreenRect() const;    // pixels; the bounding box when turned
    Rect CanvasRect() const;    // the same in canvas units from the canvas's bottom-left corner
    Vector2 ScreenPosition() const;  // the pivot, pixels
    // Corners in pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> ScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine::ui
