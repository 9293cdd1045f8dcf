// The profile bar: owns the coin balance and the physical power, their storage, the hourly
// regeneration, the offline catch-up and the level-entry request.
//
// The balance the game works with is `Balance()`: the target of the last accepted change, which
// is also what is stored. The `money` text only animates towards it during a count.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Template.h"

namespace engine::ui {
class Text;
class Button;
class Slider;
}  // namespace engine::ui

namespace SceneInfo {

class StartInfo : public engine::Component {
public:
    static engine::Handle<StartInfo> Instance;

    static constexpr int kMoneyCeiling = 10000;
    static constexpr int kFullPower = 5;

    engine::Handle<engine::ui::Slider> phySlider;
    engine::Handle<engine::GameObject> tage;
    int currPanel = 1;
    std::string currTitle = "Setting";
    float timeRemaining = 3600;
    engine::Handle<engine::ui::Text> money;
    engine::Handle<engine::ui::Text> physical;
    engine::Handle<engine::GameObject> starTranf;
    engine::TemplatePtr starimage;
    engine::Handle<engine::ui::Text> physicalStauct;
    engine::Handle<engine::ui::Button> set;
    engine::Handle<engine::GameObject> phy;
    engine::Handle<engine::GameObject> mon;
    engine::DateTime quitTime;
    float totalCountdownSeconds = 3600;

    int CurrPanel() const { return currPanel; }
    void SetCurrPanel(int v) { currPanel = v; }
    const std::string& CurrTitle() const { return currTitle; }
    void SetCurrTitle(std::string v) { currTitle = std::move(v); }

    // The real balance and power: what is stored and what every change starts from.
    int Balance() const { return balance_; }
    int Power() const { return power_; }
    // A level entry's star is on its way; further entry requests are refused until it lands.
    bool StarInFlight() const { return starInFlight_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void StartCountdown(int from, int to);
    void SaveMoney(int moneycount);
    void SavePhysical(int phy);
    void SatrtAddearance();
    void GameAppearance();
    void NoGameAppearance();
    void WeatonAddearance();
    void SetUp();
    void ShowCoinLimitNotice();  // the notice of a refused or cut credit, for 2 seconds
    void TimetoX();
    void ExittoNowtime();

private:
    void ShowPower();
    void ShowCountdown();
    void StoreQuitTime();
    void StarLanded(engine::Handle<engine::GameObject> star);

    int balance_ = 100;
    int power_ = 5;
    bool starInFlight_ = false;
};

}  // namespace SceneInfo
