/*
 * Handles the two presses of the add-coins panel. Back hides the panel through the shop and lets a
 * paused level run on; ADMoney requests a rewarded video and passes its outcome to the shop, which
 * does the paying.
 */
#include "Scripts/Props/AddMoneyPanelControl.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UI/WeaponControler.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"

using UI::Click;

namespace {

}  // namespace

void AddMoneyPanelControl::Back() {
    if (UI::WeaponControler* shop = UI::WeaponControler::Instance.Get()) shop->HideAddMoneyPancel();
    Click();
    if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get()) level->SetIsPause(false);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
}

void AddMoneyPanelControl::ADMoney() {
    Click();
    // Checked before the request, so that nobody watches a video with no shop there to pay for it.
    if (!UI::WeaponControler::Instance) {
        engine::Debug::Log("SHOP: the add-coins panel has no shop to pay its reward; no video is requested");
        return;
    }
    ADControlOrbitwall::ShowRewardedVideo(
        [](bool watched, std::string st) {
            // The shop of the request may have been left while the video played.
            if (UI::WeaponControler* shop = UI::WeaponControler::Instance.Get()) shop->ADgetMoney(watched, std::move(st));
        },
        nullptr, kVideoTag);
}
