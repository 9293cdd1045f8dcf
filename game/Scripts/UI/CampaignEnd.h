// The end of the campaign: once the last level is won, a short "all levels cleared" moment over
// the victory panel with the totals of the levels won in this run (stars, mean hit rate, seconds)
// before the game goes back to the menu, whose next start replays the last level. It moves on by
// itself after a few seconds, or at once on its button.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace UI {

struct CampaignTotals {
    int levels = 0;
    int stars = 0;
    float hitRateSum = 0;  // percent, summed over the levels
    int seconds = 0;

    float MeanHitRate() const { return levels > 0 ? hitRateSum / static_cast<float>(levels) : 0; }
};

class CampaignEnd : public engine::Component {
public:
    static constexpr float kShowSeconds = 4;
    static constexpr int kStarsPerLevel = 3;  // the most a victory judges

    // [Totals] of this run, kept in memory only: every victory adds its own.
    static void Record(int stars, float hitRate, int seconds);
    static const CampaignTotals& Totals();
    static void ResetTotals();

    // [Fields] set by the victory panel's template
    engine::Handle<engine::ui::Text> stars;
    engine::Handle<engine::ui::Text> hitRate;
    engine::Handle<engine::ui::Text> time;
    engine::Handle<engine::ui::Button> replay;

    void Awake() override;  // binds the button

    // Shows the moment; `then` runs once, when it is over.
    void Show(std::function<void()> then);

private:
    engine::Routine CloseLater();
    void Finish();

    std::function<void()> then_;
};

}  // namespace UI
