#include "Desktop/AdOverlay.h"

#include "Desktop/AdManagerStandIn.h"
#include "Desktop/AdOverlayPresenter.h"

namespace game {

void InstallAdOverlay(AdManagerStandIn& standIn) { standIn.SetPresenter(std::make_shared<AdOverlayPresenter>()); }

}  // namespace game
