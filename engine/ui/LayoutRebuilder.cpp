/*
 * Holds handles to the registered groups and, in each LateUpdate, arranges the active ones by
 * their depth in the hierarchy. Outer groups must go first because they can set the size that an
 * inner group reads when it arranges.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {

int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

LayoutRebuilder::LayoutRebuilder() {
    Engine::Current().AddHook(FramePhase::LateUpdate, [this] { ArrangeAll(); });
}

void LayoutRebuilder::Register(LayoutGroup& group) {
    // Registering a group twice leaves one entry, so it is not arranged twice in a pass.
    for (auto& h : groups_)
        if (h.Get() == &group) return;
    groups_.emplace_back(&group);
}

void LayoutRebuilder::Unregister(LayoutGroup& group) {
    std::erase_if(groups_, [&](const Handle<LayoutGroup>& h) { return !h || h.Get() == &group; });
}

void LayoutRebuilder::ArrangeAll() {
    // Dead handles go first, since the loop below dereferences each one without a test.
    std::erase_if(groups_, [](const Handle<LayoutGroup>& h) { return !h; });
    std::vector<std::pair<int, Handle<LayoutGroup>>> order;
    for (auto& h : groups_)
        if (h->isActiveAndEnabled()) order.emplace_back(Depth(h->gameObject()), h);
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Works on copied handles, so an Arrange that changes groups_ does not disturb the loop. Each
    // is resolved again in case an earlier Arrange destroyed its group.
    for (auto& [depth, h] : order)
        if (LayoutGroup* g = h.Get()) g->Arrange();
}

}  // namespace engine::ui
