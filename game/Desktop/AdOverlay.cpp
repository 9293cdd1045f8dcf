#include "Desktop/AdOverlay.h"

#include "Desktop/AdManagerStandIn.h"

#if __has_include("Desktop/AdOverlayPresenter.h")
#include "Desktop/AdOverlayPresenter.h"
#define SNIPER_HAS_AD_OVERLAY 1
#endif

namespace game {

void InstallAdOverlay(AdManagerStandIn& standIn) {
#ifdef SNIPER_HAS_AD_OVERLAY
    standIn.SetPresenter(std::make_shared<AdOverlayPresenter>());
#else
    (void)standIn;
#endif
}

}  // namespace game
