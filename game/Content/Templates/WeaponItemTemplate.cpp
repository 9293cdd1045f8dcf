// Item Weaton, one weapon of the shop's list: a card that shows its model when pressed, with the
// weapon's picture on the left, its name and price on the right and, below them, the buy
// button, the equip button or the equipped marker (the item shows one of the three). The three
// rows never overlap; a price the player cannot pay has a lock beside it. Under the picture,
// three labelled bars show the rifle's zoom, steadiness and handling.
#include "Content/Templates/ShopTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/ItemObject/Weaton.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using shop::kItemSize;
using engine::GameObject;
using engine::Vector2;

constexpr float kRightColumn = 112;  // centre of the name, price and button column
constexpr Vector2 kActionSize{236, 68};
constexpr float kActionY = -52;  // -86 ... -18, under the price line at -15 ... 31
constexpr float kPriceY = 8;
constexpr float kLeftColumn = -122;  // centre of the picture and the bars
constexpr float kFirstBarY = 0, kBarRowStep = 29;
constexpr float kBarLabelWidth = 114;
constexpr engine::Vector2 kBarSize{102, 24};  // the bar's own frame takes 5 units a side

// One figure: its name on the left, its bar beside it.
ui::Slider& MakeFigureBar(GameObject& face, const char* name, const char* label, int row) {
    const float y = kFirstBarY - row * kBarRowStep;
    const float left = kLeftColumn - 120;
    MakeLabel(face, std::string(name) + "Label", label, {left + kBarLabelWidth * 0.5f, y}, {kBarLabelWidth, 26},
              LabelLook{25, Palette::TextDim, ui::TextAnchor::MiddleLeft, false});
    return MakeProgressBar(face, name, {left + kBarLabelWidth + 4 + kBarSize.x * 0.5f, y}, kBarSize, Palette::TealLight);
}

// The card is the item's own button; the picture, name and price lie on it and take no presses.
ui::Button& MakeCard(GameObject& root) {
    ui::Image& edge = MakeBox(root, "but", {0, 0}, kItemSize, Palette::Teal.WithAlpha(0.55f), 26);
    ui::Image& card = MakeBox(edge.gameObject(), "card", {0, 0}, {0, 0}, Palette::NightLight, 23);
    card.raycastTarget = false;
    Fill(card.gameObject(), 3);
    ui::Button& button = edge.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &card;
    button.pressedColor = {0.8f, 0.8f, 0.85f, 1};
    return button;
}

GameObject& MakeEquippedMarker(GameObject& root) {
    GameObject& marker = MakeGroup(root, "isEquip", {kRightColumn, kActionY}, kActionSize);
    ui::Image& pill = MakeBox(marker, "pill", {0, 0}, {0, 0}, Palette::Green.WithAlpha(0.22f), 30);
    pill.raycastTarget = false;
    Fill(pill.gameObject());
    MakeIcon(marker, "check", Icon::Check, {-86, 0}, 44).SetColor(Palette::Green);
    MakeLabel(marker, "word", "shop.equipped", {22, 0}, {184, 64}, LabelLook{34, Palette::Green});
    return marker;
}

void BuildWeaponItem(GameObject& root) {
    ui::RectTransform::Of(root).SetSizeDelta(kItemSize);
    auto& item = root.AddComponent<Weaton>();

    ui::Button& card = MakeCard(root);
    GameObject& face = card.gameObject();
    ui::Image& picture = MakeBox(face, "picture", {kLeftColumn, 50}, {210, 72}, engine::Color::white(), 0);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    item.picture = &picture;
    item.names = &MakeLabel(face, "names", "", {kRightColumn, 58}, {kActionSize.x + 20, 50},
                            LabelLook{40, Palette::Text, ui::TextAnchor::MiddleLeft, true});
    MakeIcon(face, "coin", Icon::Coin, {kRightColumn - kActionSize.x * 0.5f + 16, kPriceY}, 42);
    item.money = &MakeLabel(face, "money", "", {kRightColumn + 6, kPriceY}, {kActionSize.x - 84, 46},
                            LabelLook{38, Palette::Gold, ui::TextAnchor::MiddleLeft, false});
    ui::Image& lock = MakeIcon(face, "lock", Icon::Lock, {kRightColumn + kActionSize.x * 0.5f - 18, kPriceY}, 38);
    lock.SetColor(Palette::Red);
    lock.gameObject().SetActive(false);
    item.but = &card;
    item.zoomBar = &MakeFigureBar(face, "zoomBar", "shop.zoom", 0);
    item.steadinessBar = &MakeFigureBar(face, "steadinessBar", "shop.steadiness", 1);
    item.handlingBar = &MakeFigureBar(face, "handlingBar", "shop.handling", 2);

    ButtonLook buy;
    buy.style = ButtonStyle::Gold;
    buy.fontSize = 38;
    item.Buy = &MakeButton(root, "Buy", "shop.buy", {kRightColumn, kActionY}, kActionSize, buy);
    ButtonLook equip;
    equip.fontSize = 38;
    item.Equip = &MakeButton(root, "Equip", "shop.equip", {kRightColumn, kActionY}, kActionSize, equip);
    item.isEquip = &MakeEquippedMarker(root);

    engine::Handle<Weaton> self(&item);
    item.but->onClick.AddListener([self] {
        if (self) self->ButtonEvent();
    });
    item.Buy->onClick.AddListener([self] {
        if (self) self->BuyWeaton();
    });
    item.Equip->onClick.AddListener([self] {
        if (self) self->EquipEvent();
    });
}

}  // namespace

void RegisterWeaponItemTemplate() { engine::Resources::RegisterTemplate(kWeaponItemPath, BuildWeaponItem); }

}  // namespace game
