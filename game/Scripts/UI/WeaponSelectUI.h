// The weapon selection panel, WeaponSelectPanel: the shop's list in a panel over the main menu.
// Instead of the shop's row of models it shows one model at a time on its stage, `weacamera`,
// turning it slowly. It has the shop's free-coins button and shares its daily tally
// (FreeCoinTally); its buttons use the menus' shared press guard. The shop items in its list
// send their presses here rather than to the shop.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace UI {

class WeaponSelectUI : public engine::Component {
public:
    static engine::Handle<WeaponSelectUI> Instance;

    static constexpr const char* kModelFolder = "Weapon-Prefabs/Weapon/";
    static constexpr const char* kLimitNotice = "select.limitNotice";  // key of the text table
    static constexpr float kLimitNoticeSeconds = 2;
    static constexpr float kTurnDegreesPerSecond = 25;

    // [Fields] set by the panel template unless said otherwise
    engine::Handle<engine::GameObject> go;         // written here: the model on show
    bool isSelect = false;                         // written here: a model is on show and turns
    engine::Handle<engine::ui::Button> money;      // the free-coins button
    engine::Handle<engine::ui::Text> moneycount;   // the day's tally, "0/3"
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::GameObject> Content;    // parent of the shop items
    engine::TemplatePtr weatonitem;                // the shop item
    engine::Handle<engine::GameObject> weacamera;  // the stage: parent of the model on show
    engine::Handle<engine::GameObject> ts;         // the notice line
    engine::Handle<engine::ui::Text> tsText;
    std::string currBuy;                           // ID of the weapon last bought here
    std::string currMoney;                         // its price text

    const std::string& CurrBuy() const { return currBuy; }
    void SetCurrBuy(std::string v) { currBuy = std::move(v); }
    const std::string& CurrMoney() const { return currMoney; }
    void SetCurrMoney(std::string v) { currMoney = std::move(v); }

    // [Lifecycle]
    void Awake() override;     // publishes Instance
    void OnEnable() override;  // hides the bar's power and settings, builds the list
    void Start() override;     // the day's tally, survives scene loads, the buttons
    void Update() override;    // turns the model on show
    void OnDestroy() override;

    // [List and stage]
    void Weaponlist();                               // the items afresh
    void ShowWeaton(const std::string& weatonPath);  // puts that weapon's model on the stage

    // [Free coins]
    void GetMoney();
    void ADgetMoney(bool watched, std::string st);
    bool CanSignInToday();

    // [Notice line]
    void ShowNotice(const std::string& key);  // a key of the text table
    void TimeColse();

    void Back();  // back to the main-menu panel
};

}  // namespace UI
