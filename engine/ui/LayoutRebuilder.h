// The layout pass of the engine: arranges every enabled layout group once a frame, in the
// LateUpdate phase, outer groups before the groups inside them.
#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace engine::ui {

class LayoutGroup;

class LayoutRebuilder {
public:
    LayoutRebuilder();  // a per-engine service; hooks itself into the LateUpdate phase

    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void ArrangeAll();

private:
    std::vector<Handle<LayoutGroup>> groups_;
};

}  // namespace engine::ui
