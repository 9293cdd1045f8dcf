// Base of the components that place their children in a row or a grid. The children keep
// their pivots and scales; the group sets their anchors and positions (and, for a grid, their
// size). Inactive children take no place. Groups arrange every frame after the updates (the
// layout pass), so children added during a frame are in place when it is drawn; call Arrange
// to place them at once.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the block of children sits

    virtual void Arrange() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Child {
        RectTransform* rect;
        Vector2 size;
    };
    // Active children in order, with their present sizes inside a group of size `own`
    // (OwnSize walks the canvas from its root, so an arrangement asks for it once).
    std::vector<Child> Children(Vector2 own) const;
    Vector2 OwnSize() const;
    // Puts a child's lower-left corner at `lowerLeft`, from the group's lower-left corner.
    static void Place(RectTransform& child, Vector2 lowerLeft, Vector2 size);
};

}  // namespace engine::ui
