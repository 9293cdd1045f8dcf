// The enabled canvases of an engine, and the walk over what they draw in painting order, shared
// by the drawing and the press hit test so that what is on top is what takes the press.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/UiPlacement.h"

namespace engine::ui {
class Canvas;
class Graphic;
}  // namespace engine::ui

namespace engine::ui::detail {

class CanvasRegistry {
public:
    CanvasRegistry();  // a per-engine service; adds the UI to every frame the scene renderer builds

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Root canvases (no canvas above them), active and enabled, bottom first.
    std::vector<Canvas*> InPaintOrder();
    // Every enabled graphic on an active object under those canvases, bottom first.
    // afterCanvas, when given, runs once each canvas is done (its bands paint over it).
    void ForEachGraphic(const std::function<void(Graphic&, const UiPlacement&)>& visit,
                        const std::function<void(Canvas&)>& afterCanvas = {});

private:
    std::vector<Handle<Canvas>> canvases_;
};

}  // namespace engine::ui::detail
