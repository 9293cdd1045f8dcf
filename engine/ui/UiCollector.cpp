#include "engine/ui/UiCollector.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/CanvasRegistry.h"

namespace engine::ui {

void UiCollector::Collect(std::vector<UiQuad>& out) {
    auto* registry = Engine::Current().FindService<detail::CanvasRegistry>();
    if (!registry) return;  // no canvas was ever made
    registry->ForEachGraphic([&](Graphic& g, const UiPlacement& where) { g.AppendQuads(where, out); });
}

}  // namespace engine::ui
