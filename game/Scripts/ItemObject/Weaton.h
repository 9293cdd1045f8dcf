// One shop item: a weapon's name, picture and price with its buy button, equip button or
// equipped marker. The item works for the screen whose list holds it: the selection panel when
// it sits in that panel, otherwise the weapon shop.
//
// Prices and the affordability test use the profile bar's real balance (StartInfo::Balance),
// not its display, which lags for two seconds while it counts a change.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/resources/Picture.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
struct RifleFigures;

class Weaton : public engine::Component {
public:
    static constexpr const char* kPictureFolder = "Picture/Weapon/";
    static constexpr const char* kShortNotice = "shop.shortNotice";  // key of the text table
    static constexpr float kShortNoticeSeconds = 1;
    static constexpr int kOwned = 2;  // stored under a weapon's ID once bought

    // Display status.
    static constexpr std::int32_t kNotOwned = 1;
    static constexpr std::int32_t kOwnedStatus = 2;
    static constexpr std::int32_t kEquipped = 3;

    // [Fields] set by the item template, then by ShowWeaton
    engine::Handle<engine::ui::Text> names;
    engine::Handle<engine::ui::Image> picture;
    engine::Handle<engine::ui::Text> money;    // the price, or "Equip" for the starting weapon
    engine::Handle<engine::ui::Button> but;    // the item itself: shows its model
    engine::Handle<engine::ui::Button> Buy;
    engine::Handle<engine::ui::Button> Equip;
    engine::Handle<engine::GameObject> isEquip;  // the equipped marker
    // The rifle's figures as bars (0 ... 1), under its picture.
    engine::Handle<engine::ui::Slider> zoomBar;
    engine::Handle<engine::ui::Slider> steadinessBar;
    engine::Handle<engine::ui::Slider> handlingBar;
    std::string ID;
    std::int32_t Stutic = 0;

    // Fills the item; `stutic` (the stored ownership) is read again from the store, not used.
    void ShowWeaton(const std::string& weatonname, std::shared_ptr<const engine::Picture> weatonpicture,
                    const std::string& weatonmoney, const std::string& id, int stutic);

    // Fills the three bars: the zoom against the deepest any rifle may have, the others out of 100.
    void ShowFigures(const RifleFigures& figures);

    // [Presses] bound by the item template
    void ButtonEvent();  // shows this weapon's model
    void EquipEvent();
    void BuyWeaton();
    engine::Routine BuyWea();  // the purchase

    // [Lists] A copy of `item` under `content` for every catalogue weapon, in catalogue order.
    static void FillList(engine::GameObject& content, const engine::TemplatePtr& item);
    // Replaces the items under `content` (may be null) with a fresh list.
    static void RebuildList(engine::GameObject* content, const engine::TemplatePtr& item);
    // Moves a weapon model's mesh so that the model turns about its middle, not its grip.
    static void CentreOnStage(engine::GameObject& model);

private:
    void ShowPriceLine(bool shortOfCoins, bool saysEquip);

    std::string price_;  // the catalogue's price text
};
