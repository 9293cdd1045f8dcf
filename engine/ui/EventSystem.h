// Turns the frame's touches and left mouse button into presses and clicks on the UI, and keeps
// the currently selected object. One per engine; it runs in the Input phase, right after Input
// has applied the frame's events, so the game's updates already see this frame's selection.
//
// A press goes to the topmost raycast-target graphic under the point (canvases by sort order,
// inside a canvas later siblings on top), and from there to the first selectable found walking
// up from that graphic's object. Whatever covers a button, such as a modal panel with a
// full-screen image, therefore takes the press itself. A click is sent on release when the
// release is over the same selectable. With any finger on the screen the mouse is not read
// (a window may report touches as both).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;
class Selectable;

class EventSystem {
public:
    static constexpr std::int64_t kMousePointer = -1;

    EventSystem();  // a per-engine service; hooks itself into the Input phase after Input
    static EventSystem& current();

    // [Selection] the object of the last pressed interactable selectable; a press on anything
    // else clears it
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    // [Hit testing]
    Graphic* RaycastTopmost(Vector2 screenPoint) const;  // nullptr over no raycast target
    Selectable* SelectableAt(Vector2 screenPoint) const;  // what a press there would go to
    bool IsPointerOverUi(Vector2 screenPoint) const { return RaycastTopmost(screenPoint) != nullptr; }

    void Process();  // the Input-phase step

private:
    struct Pointer {
        std::int64_t id;
        Handle<Selectable> pressed;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };
    Pointer& PointerFor(std::int64_t id, Vector2 position);
    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position, bool canceled);
    void ProcessTouches();
    void ProcessMouse();

    std::vector<Pointer> pointers_;
    Handle<GameObject> selected_;
};

}  // namespace engine::ui
