// The on-screen presenter of the desktop ad stand-in: a full-screen overlay above everything
// (the loading panel included) that takes every press. A rewarded video is a short animated ad
// with a five-second countdown and a close button: it closes by itself, watched, when the
// countdown runs out, and pressing close before that ends it unwatched. An interstitial is the
// same ad without a countdown; it stays until closed.
#pragma once
#include <functional>

#include "Desktop/AdPresenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class AdOverlayPresenter : public AdPresenter {
public:
    static constexpr const char* kOverlayName = "AdOverlay";  // its close button is "AdOverlay/close"
    static constexpr int kSortOrder = 1000;

    void PresentRewarded(double seconds, std::function<void(bool watchedToEnd)> closed) override;
    void PresentInterstitial(std::function<void()> closed) override;

    engine::GameObject* Overlay() const { return overlay_.Get(); }  // the ad on screen, or null

private:
    // seconds 0: an interstitial. A new ad replaces one still on screen, which counts as closed early.
    void Present(double seconds, std::function<void(bool)> closed);

    engine::Handle<engine::GameObject> overlay_;
};

}  // namespace game
