// Puts the on-screen presenter of simulated ads on the stand-in ad manager (windowed runs).
#pragma once

namespace game {

class AdManagerStandIn;

void InstallAdOverlay(AdManagerStandIn& standIn);

}  // namespace game
