// Registration of the reward screens with the resource loader: the sign-in panel, the lucky
// wheel, the prize message, the coin icon that flies to the profile bar and the prize pictures.
#pragma once
#include "Content/RewardPictures.h"

namespace game {

void RegisterRewardPanelTemplate();     // panel RewardPanel: the seven-day sign-in
void RegisterTurntablePanelTemplate();  // panel TurntablePanel: the lucky wheel
void RegisterItemMessageTemplate();     // panel ItemMessage: the prize message
void RegisterMoneyTemplate();           // item Money: a coin flying to the bar

inline void RegisterRewards() {
    RegisterPrizePictures();  // first: the templates show them
    RegisterMoneyTemplate();
    RegisterItemMessageTemplate();
    RegisterRewardPanelTemplate();
    RegisterTurntablePanelTemplate();
}

}  // namespace game
