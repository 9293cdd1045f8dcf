// The weapon shop, the scene "Weapon": lists every catalogue weapon as a shop item (Weaton) with
// its ownership, sells and equips weapons, shows the equipped weapon's model on the stage, and
// pays free coins for up to three rewarded videos a day (FreeCoinTally, shared with the
// selection panel). Its buttons have their own press guard, apart from the menus' shared one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace UI {

class WeaponControler : public engine::Component {
public:
    static engine::Handle<WeaponControler> Instance;

    static constexpr const char* kLimitNotice = "shop.limitNotice";  // key of the text table
    static constexpr float kLimitNoticeSeconds = 2;

    // [Fields] set by the shop scene unless said otherwise
    engine::Handle<engine::GameObject> go;                     // not used by the shop
    bool isSelect = false;                                     // a model was shown
    engine::Handle<engine::ui::Button> money;                  // the free-coins button
    engine::Handle<engine::ui::Text> moneycount;               // the day's tally, "0/3"
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::GameObject> Content;                // parent of the shop items
    engine::TemplatePtr weatonitem;                            // the shop item, copied per weapon
    engine::Handle<engine::GameObject> ts;                     // the notice line
    engine::Handle<engine::ui::Text> tsText;
    std::vector<engine::Handle<engine::GameObject>> weaponList;  // element i shows weapon ID i + 1
    bool issuee = true;                                        // the shop's press guard
    std::string currBuy;                                       // ID of the last weapon bought
    std::string currMoney;                                     // its price text
    engine::Handle<engine::GameObject> noMoenyPanel;           // the add-coins panel

    const std::string& CurrBuy() const { return currBuy; }
    void SetCurrBuy(std::string v) { currBuy = std::move(v); }
    const std::string& CurrMoney() const { return currMoney; }
    void SetCurrMoney(std::string v) { currMoney = std::move(v); }

    // [Lifecycle]
    void Awake() override;     // publishes Instance
    void OnEnable() override;  // hides the bar's power and settings, builds the list
    void Start() override;     // the day's tally, the buttons
    void OnDestroy() override;

    // [List and stage]
    void Weaponlist();                               // models, then the items afresh
    void ShowWeaton(const std::string& weatonPath);  // the model of that weapon ID alone

    // [Free coins]
    void GetMoney();
    void ADgetMoney(bool watched, std::string st);  // completion of a rewarded video
    bool CanSignInToday();

    // [Notice line and panels]
    void ShowNotice(const std::string& key);  // a key of the text table
    void TimeColse();  // hides the notice line
    void ShowAddMoneyPancel();
    void HideAddMoneyPancel();

    void Back();
    // The press animation on the shop's own guard; the menus' shared guards are left alone.
    void WeaponButtonUI(engine::GameObject* button, std::function<void()> acb);
};

}  // namespace UI
