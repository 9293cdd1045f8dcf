/*
 * Works out how many columns and rows the children need, aligns the resulting block as a whole
 * inside the padding, then hands each child to Place at its cell.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayout::ColumnCount() const { return ColumnsAt(OwnSize().x); }

int GridLayout::ColumnsAt(float ownWidth) const {
    if (columns > 0) return columns;
    const float available = ownWidth - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // n cells take n * cell + (n - 1) * spacing, so one spacing is added before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 1e-4 keeps rounding error from
    // losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((available + spacing.x) / step + 1e-4f)));
}

void GridLayout::Arrange() {
    const Vector2 own = OwnSize();
    const auto children = Children(own);
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    // With fewer children than columns the block shrinks to the cells in use, so alignment acts on
    // what is visible.
    const int cols = std::min(ColumnsAt(own.x), count);
    const int rows = (count + cols - 1) / cols;
    const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float left = padding.left + (own.x - padding.left - padding.right - blockW) * HorizontalFraction(childAlignment);
    const float bottom =
        padding.bottom + (own.y - padding.top - padding.bottom - blockH) * VerticalFraction(childAlignment);
    const float top = bottom + blockH;
    for (int i = 0; i < count; ++i) {
        const int row = i / cols, col = i % cols;
        const Vector2 lowerLeft{left + col * (cellSize.x + spacing.x), top - (row + 1) * cellSize.y - row * spacing.y};
        Place(*children[i].rect, lowerLeft, cellSize);
    }
}

}  // namespace engine::ui
