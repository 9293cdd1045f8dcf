// Alpha masks for shapes drawn without art: a disc and rings of several thicknesses, white with
// smooth edges. Built on first use and kept for the life of the process (quads point at them).
// Several sizes exist so that a small corner is not a large disc squeezed down.
#pragma once
#include "engine/render/Image.h"

namespace engine::ui::detail {

// A disc filling the picture, from the smallest size whose radius covers `pixelRadius`.
const engine::Image& DiscTexture(float pixelRadius);
// A ring filling the picture whose hole has `innerFraction` (0 ... 1) of the outer radius.
const engine::Image& RingTexture(float pixelRadius, float innerFraction);

}  // namespace engine::ui::detail
