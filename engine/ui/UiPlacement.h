// Where a UI element lies on screen this frame: its rectangle in its own units and the map from
// those units to screen pixels. Computed from the canvas down, each time it is needed, so that
// it always reflects the present layout values and screen size.
#pragma once
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct UiPlacement {
    Rect rect;            // relative to the pivot, canvas units
    Affine2D toScreen;    // element units to screen pixels
    Canvas* canvas = nullptr;  // the canvas the element is drawn with; nullptr outside canvases
    float canvasScale = 1;     // canvas units to pixels

    Vector2 ToScreen(Vector2 local) const { return toScreen.Apply(local); }
    bool Contains(Vector2 screenPoint) const;  // false for an element scaled to nothing
};

// The object that lays out everything under it: the outermost object with a Canvas above (or
// at) `object`, else its top-level object.
GameObject& LayoutRootOf(GameObject& object);
UiPlacement PlaceRoot(GameObject& root);
UiPlacement PlaceChild(const UiPlacement& parent, GameObject& child);
UiPlacement PlacementOf(GameObject& object);

}  // namespace engine::ui
