// The victory panel (panel VictoryPanel). Each showing records the win (analytics, progress plus
// one, stored), pauses the level, shows the seconds used and the hit rate, jumps the result
// boxes in one after another and then judges up to three stars half a second apart; every
// awarded star flies a coin to the profile bar, whose landing credits 100 coins. Its next-level
// button leads to the next level, to the out-of-power message when no power is left, or back to
// the start scene after the last level. The reward wheel (WheelSpin) sits on this panel.
//
// The panel is made at the first victory and serves every later one: all per-showing state
// starts afresh at each showing.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace UI {

class CampaignEnd;
class GameMainUI;

class VictoryPanelUI : public engine::Component {
public:
    static constexpr int kStarCount = 3;
    static constexpr int kCoinValue = 100;            // credited by each landing coin
    static constexpr float kStarInterval = 0.5f;      // between two star judgements
    static constexpr float kCoinFlightSeconds = 1;
    static constexpr engine::Vector2 kCoinLanding{0, -648};  // in the coins' holder: the bar's coin
    static constexpr float kTurnDegreesPerSecond = 60;       // of the decoration `main`
    static constexpr int kStartSceneIndex = 1;
    static constexpr const char* kFullHitRate = "100%";

    // Credits a result's coins (Coins::Credit: what passes the ceiling is cut, with the bar's
    // notice). Returns what was credited.
    static int CreditCoins(int amount, std::string_view why);

    // [Fields]
    std::vector<engine::Handle<engine::ui::RectTransform>> boxes;  // jump in in this order
    const float jumpDuration = 0.5f;
    const float delayBetween = 0.15f;
    const float spacing = 10;  // box i rises by spacing * (i + 1)
    engine::Handle<engine::ui::Button> nextLevel;
    engine::Handle<engine::GameObject> main;  // turns while the panel shows
    std::array<engine::Handle<engine::GameObject>, kStarCount> star;
    std::array<engine::Handle<engine::GameObject>, kStarCount> minmoney;  // one coin per star
    std::array<engine::Handle<engine::ui::RectTransform>, kStarCount> monetTrans;  // coin homes
    engine::Handle<engine::ui::Text> time;  // seconds used
    engine::Handle<engine::ui::Text> headshots;
    engine::Handle<engine::ui::Text> hit;    // hit rate, "100%"
    engine::Handle<engine::ui::Text> money;  // coins credited by this showing's landings
    int totalMoney = 0;  // star earnings of this showing: the wheel's base
    int moneyLevel = 0;  // coins landed in this showing
    engine::Handle<CampaignEnd> campaignEnd;  // shown once the last level is won

    // [Lifecycle]
    void Awake() override;      // binds the next-level button, notes where the boxes start
    void Start() override;      // survives scene loads
    void OnEnable() override;   // a showing begins
    void OnDisable() override;  // runs Initui
    void Update() override;

    // [Actions]
    void NextLevels();
    void Initui();
    void IsPass(int ab);
    void MoneytoDown(engine::GameObject* go);
    engine::Routine AnimateBoxes();
    engine::Routine StarBoxes();
    void StartAnimation();
    int getTotalmMoney() const { return totalMoney; }

private:
    void RecordBoxHomes();
    void RecordTotals();
    void ReturnToMenu();
    void CoinLanded(int slot);
    int SlotOf(const engine::GameObject* coin) const;

    std::vector<engine::Vector2> boxHomes_;  // the template's box positions, each showing's start
    std::array<engine::Tween, kStarCount> flights_;
    engine::Handle<GameMainUI> levelWon_;  // the level controller of the level this showing won
    bool recorded_ = false;                // this showing is in the campaign totals
};

}  // namespace UI
