/*
 * Adds each recorded level to one file-wide tally, which outlives any single panel, and shows the
 * sums when asked. The panel then closes by button or by timer, whichever comes first, and passes
 * control to the caller's callback.
 */
#include "Scripts/UI/CampaignEnd.h"

#include <cmath>
#include <string>

#include "Scripts/UI/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UI {
namespace {

CampaignTotals totals;

}  // namespace

void CampaignEnd::Record(int starCount, float rate, int secondCount) {
    ++totals.levels;
    totals.stars += starCount;
    totals.hitRateSum += rate;
    totals.seconds += secondCount;
}

const CampaignTotals& CampaignEnd::Totals() { return totals; }

void CampaignEnd::ResetTotals() { totals = {}; }

void CampaignEnd::Awake() {
    if (replay) replay->onClick.AddListener([this] { Finish(); });
}

void CampaignEnd::Show(std::function<void()> then) {
    then_ = std::move(then);
    if (stars.Get())
        LocalizedText::Show(*stars, "campaign.stars",
                            {std::to_string(totals.stars), std::to_string(totals.levels * kStarsPerLevel)});
    if (hitRate.Get()) LocalizedText::Show(*hitRate, "campaign.hitRate", {std::to_string(std::lround(totals.MeanHitRate()))});
    if (time.Get()) LocalizedText::Show(*time, "campaign.time", {std::to_string(totals.seconds)});
    gameObject().SetActive(true);
    StartCoroutine(CloseLater());
}

engine::Routine CampaignEnd::CloseLater() {
    co_await engine::WaitForSeconds{kShowSeconds};
    Finish();
}

void CampaignEnd::Finish() {
    // Button and timer both end here; the first empties then_, so the later one does nothing.
    if (!then_) return;
    // Moved out and cleared before the call, so a callback that calls Show again keeps the new
    // then_ it sets.
    auto then = std::move(then_);
    then_ = nullptr;
    gameObject().SetActive(false);
    then();
}

}  // namespace UI
