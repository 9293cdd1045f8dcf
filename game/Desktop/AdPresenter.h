// Shows the desktop ad stand-in's full-screen ads. The windowed game implements it with an
// overlay; without one (headless runs, tests) the stand-in times its videos by the frames.
#pragma once
#include <functional>

namespace game {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // A rewarded video: a countdown of `seconds` and a close button. Call closed(true) when the
    // player closes it after the countdown ran out, closed(false) when before. Calling it later
    // than the stand-in's life, or twice, is harmless.
    virtual void PresentRewarded(double seconds, std::function<void(bool watchedToEnd)> closed) = 0;

    // An interstitial with a close button; call closed() when it is closed.
    virtual void PresentInterstitial(std::function<void()> closed) = 0;
};

}  // namespace game
