/*
 * Supplies what the concrete groups share: joining and leaving the rebuilder's list as they are
 * enabled and disabled, measuring children, and placing them. An Arrange reads sizes through
 * Children first and then writes them back through Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlacement.h"

namespace engine::ui {

void LayoutGroup::OnEnable() { Engine::Current().Service<LayoutRebuilder>().Register(*this); }

void LayoutGroup::OnDisable() {
    // The lookup can come back null, and then there is no list to leave.
    if (auto* rebuilder = Engine::Current().FindService<LayoutRebuilder>()) rebuilder->Unregister(*this);
}

Vector2 LayoutGroup::OwnSize() const { return PlacementOf(gameObject()).rect.size(); }

std::vector<LayoutGroup::Child> LayoutGroup::Children(Vector2 own) const {
    std::vector<Child> out;
    GameObject& go = gameObject();
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject* c = go.GetChild(i);
        if (!c->activeSelf() || c->IsDestroying()) continue;
        RectTransform& rt = RectTransform::Of(*c);
        const Vector2 span = rt.anchorMax() - rt.anchorMin();
        // A child stretched across a 300 wide group with sizeDelta -20 measures 300 - 20 = 280.
        // Once Place has pinned its anchors to one point the span is 0 and sizeDelta alone is the
        // size, so the next pass measures 280 again.
        out.push_back({&rt, {own.x * span.x + rt.sizeDelta().x, own.y * span.y + rt.sizeDelta().y}});
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, Vector2 lowerLeft, Vector2 size) {
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    // The position is that of the pivot: left edge 10, pivot 0.5 and width 100 give 60.
    child.SetAnchoredPosition({lowerLeft.x + pivot.x * size.x, lowerLeft.y + pivot.y * size.y});
}

}  // namespace engine::ui
