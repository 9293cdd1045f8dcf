// Registration of the level-result panels with the resource loader: the victory panel with its
// reward wheel, "UI-Prefabs/SystemUIPrefabs/VictoryPanel", and the failure panel,
// "UI-Prefabs/SystemUIPrefabs/FailPanel".
#pragma once
#include "engine/core/Math.h"

namespace game {

void RegisterVictoryPanelTemplate();
void RegisterFailPanelTemplate();

inline void RegisterResultTemplates() {
    RegisterVictoryPanelTemplate();
    RegisterFailPanelTemplate();
}

// The colour in which the wheel paints the bands of a multiplier. Neighbouring bands always pay
// differently, so each band stands out from the next.
engine::Color WheelBandColor(int multiplier);

}  // namespace game
