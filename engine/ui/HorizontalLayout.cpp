/*
 * Adds up the row's width, aligns it inside the padding, then moves x through the children,
 * placing each at the size that Children measured.
 */
#include "engine/ui/HorizontalLayout.h"

#include <algorithm>

namespace engine::ui {

void HorizontalLayout::Arrange() {
    const Vector2 own = OwnSize();
    auto children = Children(own);
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const float availableW = own.x - padding.left - padding.right;
    const float availableH = own.y - padding.top - padding.bottom;
    // Relies on the return for an empty list: size() is unsigned, so size() - 1 would wrap to a
    // huge number of gaps.
    float rowWidth = spacing * static_cast<float>(children.size() - 1);
    for (const Child& c : children) rowWidth += c.size.x;

    float x = padding.left + (availableW - rowWidth) * HorizontalFraction(childAlignment);
    const float vf = VerticalFraction(childAlignment);
    for (const Child& c : children) {
        Place(*c.rect, {x, padding.bottom + (availableH - c.size.y) * vf}, c.size);
        x += c.size.x + spacing;
    }
}

}  // namespace engine::ui
