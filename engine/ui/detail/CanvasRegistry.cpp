/*
 * Keeps handles to the canvases and walks the graphics under them from back to front. InPaintOrder
 * picks and sorts the root canvases, then Visit goes depth first, handing each object's placement
 * down to its children. Creating the registry also hooks UiCollector into the scene renderer,
 * which runs the walk for drawing.
 */
#include "engine/ui/detail/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCollector.h"

namespace engine::ui::detail {

namespace {

// Active scene first, then the persistent one; inside a scene by sibling positions from the top.
std::vector<int> HierarchyKey(GameObject& go) {
    std::vector<int> key;
    for (GameObject* g = &go; g; g = g->parent()) key.push_back(g->GetSiblingIndex());
    Engine& engine = Engine::Current();
    Scene* scene = go.scene();
    key.push_back(scene == &engine.activeScene() ? 0 : scene == &engine.persistentScene() ? 1 : 2);
    // Collected from the object upwards, so reversed to compare from the scene down: sibling index
    // 1 under top-level index 2 in the active scene gives {0, 2, 1}.
    std::reverse(key.begin(), key.end());
    return key;
}

// A disabled graphic is skipped alone, while an inactive child drops its whole subtree.
void Visit(GameObject& go, const UiPlacement& place, const std::function<void(Graphic&, const UiPlacement&)>& visit) {
    for (const auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) visit(*g, place);
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject& child = *go.GetChild(i);
        if (child.activeInHierarchy()) Visit(child, PlaceChild(place, child), visit);
    }
}

}  // namespace

CanvasRegistry::CanvasRegistry() {
    Engine::Current().Service<SceneRenderer>().AddOverlay([](RenderFrame& frame) { UiCollector::Collect(frame); });
}

void CanvasRegistry::Add(Canvas& canvas) {
    for (auto& h : canvases_)
        if (h.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::InPaintOrder() {
    // Handles of destroyed canvases go first, since the loop below uses Get() unchecked.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> roots;
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        // A nested canvas is left out because the walk from its root reaches it; its own sortOrder
        // then plays no part.
        if (!c->isActiveAndEnabled() || &LayoutRootOf(c->gameObject()) != &c->gameObject()) continue;
        roots.push_back({c, HierarchyKey(c->gameObject())});
    }
    std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (auto& e : roots) out.push_back(e.canvas);
    return out;
}

void CanvasRegistry::ForEachGraphic(const std::function<void(Graphic&, const UiPlacement&)>& visit,
                                    const std::function<void(Canvas&)>& afterCanvas) {
    // The list holds plain pointers, so visit must not destroy a canvas whose turn is still to
    // come.
    for (Canvas* canvas : InPaintOrder()) {
        GameObject& root = canvas->gameObject();
        Visit(root, PlaceRoot(root), visit);
        if (afterCanvas) afterCanvas(*canvas);
    }
}

}  // namespace engine::ui::detail
