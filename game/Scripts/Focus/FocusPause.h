// A level stands still like a phone's app while the application has no input focus: the window
// lost it or was minimised, or a rewarded video or an interstitial covers the game. The world
// (targets, saucers, cars, routines, delayed calls) and the countdown stop and the music pauses;
// when the focus returns everything goes on from where it was. A level that starts while an ad
// still covers it waits for the ad too.
#pragma once
#include "engine/core/Component.h"

class FocusPause : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    bool holding() const { return holding_; }

private:
    void Hold(bool hold);

    bool holding_ = false;
};
