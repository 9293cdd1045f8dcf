// Places the active children side by side, left to right, `spacing` apart, each at its own
// size. The row as a whole, and each child across it, sit by childAlignment.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool reverseArrangement = false;  // right to left

    void Arrange() override;
};

}  // namespace engine::ui
