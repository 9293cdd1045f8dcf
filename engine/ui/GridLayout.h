// Places the active children in cells of cellSize, row by row from the top-left, `spacing`
// apart. `columns` fixes the number of cells a row; 0 fits as many as the width allows.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayout : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int columns = 0;

    void Arrange() override;
    int ColumnCount() const;  // as arranged at the present width

private:
    int ColumnsAt(float ownWidth) const;
};

}  // namespace engine::ui
