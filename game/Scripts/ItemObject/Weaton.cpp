#include "Scripts/ItemObject/Weaton.h"

#include "Scripts/Data/Coins.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UI/WeaponControler.h"
#include "Scripts/UI/WeaponSelectUI.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using UI::Click;
using UI::SetText;
using UI::SetShown;

namespace {

using engine::PlayerPrefs;

constexpr engine::Color kShortRed{1, 0, 0, 1};
constexpr engine::Color kOwnedGreen{0.235f, 0.796f, 0.498f, 1};  // the equipped marker's green
constexpr const char* kPurchaseTitle = "Purchase successful!";
constexpr int kPurchasePanel = 2;  // the settings panel's purchase page

// The screen an item works for: the selection panel that holds it, otherwise the shop.
struct Screen {
    engine::Handle<UI::WeaponSelectUI> panel;
    engine::Handle<UI::WeaponControler> shop;

    static Screen Of(const Weaton& item) {
        Screen s;
        if (auto* holder = item.gameObject().GetComponentInParent<UI::WeaponSelectUI>())
            s.panel = holder;
        else
            s.shop = UI::WeaponControler::Instance;
        return s;
    }

    engine::Component* component() const {
        if (panel) return panel.Get();
        return shop.Get();
    }

    void ShowWeaton(const std::string& id) const {
        if (panel) panel->ShowWeaton(id);
        else if (shop) shop->ShowWeaton(id);
    }
    void Weaponlist() const {
        if (panel) panel->Weaponlist();
        else if (shop) shop->Weaponlist();
    }
    void ShowNotice(const std::string& text) const {
        if (panel) panel->ShowNotice(text);
        else if (shop) shop->ShowNotice(text);
    }
    // After the short-of-coins notice: the shop offers its add-coins panel; the selection panel
    // has none.
    void EndShortNotice() const {
        if (panel) {
            panel->TimeColse();
        } else if (shop) {
            shop->TimeColse();
            shop->ShowAddMoneyPancel();
        }
    }
    void RecordPurchase(const std::string& id, const std::string& price) const {
        if (panel) {
            panel->SetCurrBuy(id);
            panel->SetCurrMoney(price);
        } else if (shop) {
            shop->SetCurrBuy(id);
            shop->SetCurrMoney(price);
        }
    }
};

}  // namespace

// [SECTION] Filling

void Weaton::ShowWeaton(const std::string& weatonname, std::shared_ptr<const engine::Picture> weatonpicture,
                        const std::string& weatonmoney, const std::string& id, int /*stutic*/) {
    SetText(names, weatonname);
    if (engine::ui::Image* image = picture.Get(); image && weatonpicture)
        image->SetPicture(std::shared_ptr<const engine::Image>(weatonpicture, &weatonpicture->image));
    ID = id;
    price_ = weatonmoney;
    SetText(money, weatonmoney);

    int price = 0;
    const bool priced = engine::ParseInt(weatonmoney, price);
    if (!priced) engine::Debug::Log("SHOP: weapon " + id + " has the price \"" + weatonmoney + "\", which is no number");
    const SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    const bool shortOfCoins = bar && priced && bar->Balance() < price;
    bool saysEquip = false;  // the starting weapon's own word stands in for its price

    const StoreKeys::IntKey owned = StoreKeys::WeaponOwnership(ID);
    const int stored = PlayerPrefs::GetInt(owned.name, owned.fallback);
    const std::string equipped = Manager::GameManager::Instance().Weaton();
    if (stored != 0) {
        Stutic = stored;
    } else if (ID == equipped) {
        Stutic = 0;  // settled below
    } else if (ID == WeaponData::kStartingID) {
        Stutic = kOwnedStatus;  // every player owns the starting weapon without a stored value
        if (engine::ui::Text* t = money.Get()) UI::LocalizedText::Show(*t, "select.equipText");
        saysEquip = true;
    } else {
        Stutic = kNotOwned;
    }
    if (ID == equipped) {
        Stutic = kEquipped;
        ButtonEvent();
    }
    engine::Debug::Log("Weapon " + weatonname + " Stutic:" + std::to_string(Stutic));

    switch (Stutic) {
        case kEquipped:
            SetShown(Buy, false);
            SetShown(Equip, false);
            SetShown(isEquip.Get(), true);
            break;
        case kOwnedStatus:
            SetShown(Buy, false);
            SetShown(isEquip.Get(), false);
            SetShown(Equip, true);
            break;
        case kNotOwned:
            SetShown(Equip, false);
            SetShown(isEquip.Get(), false);
            SetShown(Buy, true);
            break;
        default: break;  // a stored value the shop never writes: the template's look
    }
    ShowPriceLine(shortOfCoins, saysEquip);
}

// An owned rifle says so instead of showing a price it no longer costs; one the player cannot
// afford shows a lock beside its red price, so that colour is not the only cue.
void Weaton::ShowPriceLine(bool shortOfCoins, bool saysEquip) {
    const bool owned = Stutic == kOwnedStatus || Stutic == kEquipped;
    engine::GameObject* face = but ? &but->gameObject() : nullptr;
    SetShown(face ? face->FindChild("lock") : nullptr, !owned && shortOfCoins);
    SetShown(face ? face->FindChild("coin") : nullptr, !owned);
    engine::ui::Text* label = money.Get();
    if (!label) return;
    if (owned && !saysEquip) {
        UI::LocalizedText::Show(*label, "shop.owned");
        label->SetColor(kOwnedGreen);
    } else if (!owned && shortOfCoins) {
        label->SetColor(kShortRed);
    }
}

void Weaton::RebuildList(engine::GameObject* content, const engine::TemplatePtr& item) {
    if (!content) {
        engine::Debug::Log("SHOP: no Content to list the weapons in");
        return;
    }
    // Destruction waits for the end of the frame; hidden at once, the old items take no place in
    // the layout and no presses meanwhile.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = content->GetChild(i);
        old->SetActive(false);
        engine::GameObject::Destroy(old);
    }
    if (!item) {
        engine::Debug::Log("SHOP: no shop-item template; the weapon list stays empty");
        return;
    }
    FillList(*content, item);
}

void Weaton::ShowFigures(const RifleFigures& figures) {
    auto show = [](const engine::Handle<engine::ui::Slider>& bar, float share) {
        if (bar) bar->SetValueWithoutNotify(share);
    };
    show(zoomBar, figures.Zoom / RifleFigures::kMaxZoom);
    show(steadinessBar, figures.Steadiness / RifleFigures::kMaxScore);
    show(handlingBar, figures.Handling / RifleFigures::kMaxScore);
}

void Weaton::FillList(engine::GameObject& content, const engine::TemplatePtr& item) {
    for (const auto& [key, weapon] : Manager::DataManager::Instance().weaponlist) {
        engine::GameObject* copy = engine::GameObject::Instantiate(item, &content);
        Weaton* entry = copy ? copy->GetComponent<Weaton>() : nullptr;
        if (!entry) {
            engine::Debug::Log("SHOP: the shop-item template has no Weaton; weapon " + weapon.ID + " is not listed");
            continue;
        }
        entry->ShowWeaton(weapon.Name, engine::Resources::LoadPicture(kPictureFolder + weapon.ID), weapon.Money,
                          weapon.ID, PlayerPrefs::GetInt(StoreKeys::WeaponOwnership(weapon.ID).name));
        entry->ShowFigures(weapon.figures);
    }
}

void Weaton::CentreOnStage(engine::GameObject& model) {
    auto* renderer = model.GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer || !renderer->mesh || &renderer->gameObject() == &model) return;
    engine::Transform& part = renderer->transform();
    if (part.parent() != &model.transform()) return;
    const engine::Vector3 centre = renderer->mesh->ComputeBounds().Center();
    const engine::Vector3 inModel = model.transform().InverseTransformPoint(part.TransformPoint(centre));
    part.SetLocalPosition(part.localPosition() - inModel);
}

// [SECTION] Presses

void Weaton::ButtonEvent() {
    Click();
    const Screen screen = Screen::Of(*this);
    if (!screen.component()) {
        engine::Debug::Log("SHOP: no shop for weapon " + ID + " to show");
        return;
    }
    screen.ShowWeaton(ID);
}

void Weaton::EquipEvent() {
    Click();
    PlayerPrefs::SetString(StoreKeys::Equip.name, ID);
    Manager::GameManager::Instance().SetWeaton(PlayerPrefs::GetString(StoreKeys::Equip.name));
    PlayerPrefs::Save();
    Screen::Of(*this).Weaponlist();
}

void Weaton::BuyWeaton() {
    Click();
    const Screen screen = Screen::Of(*this);
    engine::Component* owner = screen.component();
    if (!owner || !owner->isActiveAndEnabled()) {
        engine::Debug::Log("SHOP: no open shop to buy weapon " + ID + " from");
        return;
    }
    // The routine belongs to the screen, not to the item: a rebuild of the list during the
    // notice destroys the item, and the notice must still end.
    owner->StartCoroutine(BuyWea());
}

engine::Routine Weaton::BuyWea() {
    // Everything the routine needs after its wait is copied here: the item may be gone by then.
    const Screen screen = Screen::Of(*this);
    SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    int price = 0;
    if (!engine::ParseInt(price_, price) || price < 0) {
        engine::Debug::Log("SHOP: weapon " + ID + " has no valid price (\"" + price_ + "\"); it cannot be bought");
        co_return;
    }
    if (!bar) {
        engine::Debug::Log("SHOP: no profile bar to pay weapon " + ID + " with");
        co_return;
    }
    // Ownership goes with the charge: the bar's store of the new balance flushes both in one
    // transaction, so the coins are never taken without the weapon, nor the weapon given
    // without the coins.
    const std::string id = ID;
    const Coins::Change paid = Coins::Spend(price, "weapon " + id, [&id] { PlayerPrefs::SetInt(StoreKeys::WeaponOwnership(id).name, kOwned); });
    if (paid.outcome == Coins::Outcome::Short) {
        screen.ShowNotice(kShortNotice);
        co_await engine::WaitForSeconds{kShortNoticeSeconds};
        screen.EndShortNotice();
        co_return;
    }
    if (paid.outcome != Coins::Outcome::Done) co_return;

    bar->SetCurrPanel(kPurchasePanel);
    bar->SetCurrTitle(kPurchaseTitle);
    screen.RecordPurchase(id, price_);
    EquipEvent();
}
