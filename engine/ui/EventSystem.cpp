/*
 * Turns touches, or the mouse when there are none, into Press, Move and Release steps on a Pointer
 * entry kept for each finger and for the mouse. Press finds a selectable through SelectableAt and
 * stores a handle to it; Move and Release work on that handle, so the same selectable gets the
 * rest of the gesture even when the pointer leaves it. They repeat the hit test just to learn
 * whether the pointer is still over it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/CanvasRegistry.h"

namespace engine::ui {

namespace {

// The first enabled selectable on the object or above it, inside the same UI.
Selectable* SelectableFrom(GameObject& object) {
    GameObject& root = LayoutRootOf(object);
    for (GameObject* g = &object; g; g = g->parent()) {
        for (const auto& c : g->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
        // The root itself is still searched before the walk ends; a selectable above it is not
        // found.
        if (g == &root) break;
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    Engine& engine = Engine::Current();
    engine.Service<Input>();  // its hook must run first
    engine.Service<detail::CanvasRegistry>();
    engine.AddHook(FramePhase::Input, [this] { Process(); });
}

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
    Graphic* top = nullptr;
    Engine::Current().Service<detail::CanvasRegistry>().ForEachGraphic([&](Graphic& g, const UiPlacement& where) {
        // Each hit replaces the one before, so the last in the registry's order wins; this relies
        // on graphics being visited from back to front.
        if (g.raycastTarget && where.Contains(screenPoint)) top = &g;
    });
    return top;
}

Selectable* EventSystem::SelectableAt(Vector2 screenPoint) const {
    Graphic* hit = RaycastTopmost(screenPoint);
    return hit ? SelectableFrom(hit->gameObject()) : nullptr;
}

void EventSystem::Process() {
    if (Input::touchCount() > 0) ProcessTouches();
    else ProcessMouse();
}

EventSystem::Pointer& EventSystem::PointerFor(std::int64_t id, Vector2 position) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({id, {}, position, position});
    return pointers_.back();
}

void EventSystem::ProcessTouches() {
    std::vector<std::int64_t> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        seen.push_back(t.fingerId);
        Pointer& p = PointerFor(t.fingerId, t.position);
        switch (t.phase) {
            case TouchPhase::Began: Press(p, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(p, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Release(p, t.position, t.phase == TouchPhase::Canceled); break;
        }
    }
    // A finger that vanished without lifting (or a released one) holds nothing any more.
    std::erase_if(pointers_, [&](Pointer& p) {
        // The mouse is never in the seen list; its entry stays for ProcessMouse to settle.
        if (p.id == kMousePointer) return false;
        const bool present = std::find(seen.begin(), seen.end(), p.id) != seen.end();
        if (!present && p.pressed) Release(p, p.lastPosition, true);
        // A finger that pressed nothing is dropped as well; its next Move gets a fresh entry
        // without a press and does nothing.
        return !present || !p.pressed;
    });
}

void EventSystem::ProcessMouse() {
    const Vector2 position = Input::mousePosition();
    Pointer& p = PointerFor(kMousePointer, position);
    if (Input::GetMouseButtonDown(0)) Press(p, position);
    else if (Input::GetMouseButton(0)) Move(p, position);
    else if (Input::GetMouseButtonUp(0)) Release(p, position, false);
    else if (p.pressed) Release(p, position, true);  // released while touches were read instead
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    // A press that arrives while an older one is still held ends that one first, so its selectable
    // gets its OnPointerUp.
    if (Selectable* old = p.pressed.Get()) old->OnPointerUp({p.id, position, p.pressPosition});
    p.pressed.Reset();
    p.pressPosition = p.lastPosition = position;
    Selectable* target = SelectableAt(position);
    // A selectable that is not interactable still absorbs the press: nothing behind it is tried,
    // and the selection is cleared.
    if (!target || !target->IsInteractable()) {
        selected_.Reset();
        return;
    }
    p.pressed = target;
    selected_ = &target->gameObject();
    target->OnPointerDown({p.id, position, position});
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    Selectable* s = p.pressed.Get();
    if (!s) return;
    // Runs even when the pointer rests, since the UI may have moved beneath it; OnDrag below needs
    // a changed position.
    s->SetPointerInside(SelectableAt(position) == s);
    if (position == p.lastPosition) return;
    p.lastPosition = position;
    if (s->IsInteractable()) s->OnDrag({p.id, position, p.pressPosition});
}

void EventSystem::Release(Pointer& p, Vector2 position, bool canceled) {
    Selectable* s = p.pressed.Get();
    p.pressed.Reset();
    p.lastPosition = position;
    if (!s) return;
    const PointerEvent e{p.id, position, p.pressPosition};
    s->OnPointerUp(e);
    // OnPointerUp goes out however the press ends, but a click needs a real release over the same
    // selectable, judged after OnPointerUp has run.
    if (!canceled && s->IsInteractable() && SelectableAt(position) == s) s->OnPointerClick(e);
}

}  // namespace engine::ui
