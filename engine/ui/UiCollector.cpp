/*
 * Walks the canvases in painting order and appends quads to the caller's list, where their order
 * decides what covers what. Each graphic writes its own quads, then the canvas adds its bands.
 */
#include "engine/ui/UiCollector.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/CanvasRegistry.h"

namespace engine::ui {

void UiCollector::Collect(std::vector<UiQuad>& out) {
    auto* registry = Engine::Current().FindService<detail::CanvasRegistry>();
    if (!registry) return;  // no canvas was ever made
    registry->ForEachGraphic([&](Graphic& g, const UiPlacement& where) { g.AppendQuads(where, out); },
                             [&](Canvas& canvas) {
                                 // Runs after this canvas's graphics and before the next canvas,
                                 // so the bands cover this canvas but lie under those painted
                                 // later.
                                 if (canvas.bandColor.a <= 0) return;
                                 for (const Rect& band : canvas.Bands()) {
                                     UiQuad quad;
                                     quad.x = band.x;
                                     quad.y = band.y;
                                     quad.width = band.width;
                                     quad.height = band.height;
                                     quad.color = canvas.bandColor;
                                     out.push_back(quad);
                                 }
                             });
}

}  // namespace engine::ui
