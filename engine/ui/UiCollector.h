// Gathers what the canvases draw this frame as overlay quads for the render device: canvases by
// sort order, inside each canvas parents before children and earlier siblings first, so later
// ones paint over them. Call after the frame's updates (the Render phase), once per frame.
#pragma once
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine::ui {

class UiCollector {
public:
    static void Collect(std::vector<UiQuad>& out);  // appends
    static void Collect(RenderFrame& frame) { Collect(frame.ui); }
};

}  // namespace engine::ui
