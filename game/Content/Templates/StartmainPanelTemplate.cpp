// Panel StartmainPanel, the main menu: the game's name over the night city, a sniper scope with
// a saucer in its sights, the big start button with the guide pointer beside it, the weapons
// button, a row of the three reward screens (sign-in, lucky wheel, power) and, in the bottom
// corners, the two tool buttons (level selector, clear data), kept small and marked as tools and
// shown only in runs started with the tools; clear data asks first in a small dialog.
#include <memory>

#include "Content/NightCity.h"
#include "Content/PicturePainter.h"
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/MenuTools.h"
#include "Scripts/UI/StartMainUI.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kScopeCentre{0, 170};
constexpr float kScopeSize = 520;
constexpr Vector2 kStartButtonAt{0, -260};
constexpr Vector2 kStartButtonSize{640, 200};

// [SECTION] Decoration

ui::Image& Shape(GameObject& parent, const char* name, Vector2 at, Vector2 size, engine::Color color,
                 ui::ImageShape shape = ui::ImageShape::Rect) {
    ui::Image& image = MakeBox(parent, name, at, size, color, 0);
    image.shape = shape;
    image.raycastTarget = false;
    return image;
}

// A saucer in the cross hairs, seen through the scope: a dome over a flat hull with lights.
void MakeSaucer(GameObject& scope) {
    GameObject& saucer = MakeGroup(scope, "saucer", {46, 40}, {180, 90});
    Shape(saucer, "dome", {0, 14}, {76, 76}, Rgb(0x9EF0E6, 0.85f), ui::ImageShape::Circle);
    ui::Image& hull = Shape(saucer, "hull", {0, -8}, {180, 40}, Rgb(0x6E7F92));
    hull.shape = ui::ImageShape::RoundedRect;
    hull.cornerRadius = 20;
    for (float x : {-56.0f, 0.0f, 56.0f})
        Shape(saucer, "light", {x, -8}, {14, 14}, Palette::Gold, ui::ImageShape::Circle);
}

// The scope: a dark lens with the teal rings of the tube, cross hairs broken at the centre,
// range marks along them and a red aiming dot.
void MakeScope(GameObject& root) {
    GameObject& scope = MakeGroup(root, "scope", kScopeCentre, {kScopeSize, kScopeSize});
    Shape(scope, "lens", {0, 0}, {kScopeSize, kScopeSize}, Palette::NightDeep.WithAlpha(0.55f), ui::ImageShape::Circle);
    MakeSaucer(scope);
    ui::Image& tube = Shape(scope, "tube", {0, 0}, {kScopeSize, kScopeSize}, Palette::TealDark, ui::ImageShape::Ring);
    tube.ringThickness = 26;
    ui::Image& rim = Shape(scope, "rim", {0, 0}, {kScopeSize - 40, kScopeSize - 40}, Palette::TealLight.WithAlpha(0.7f),
                           ui::ImageShape::Ring);
    rim.ringThickness = 4;

    const float arm = kScopeSize * 0.5f - 40;
    const float gap = 40;
    const float armLength = arm - gap;
    const engine::Color line = Palette::TealLight.WithAlpha(0.85f);
    Shape(scope, "hairLeft", {-(gap + armLength * 0.5f), 0}, {armLength, 4}, line);
    Shape(scope, "hairRight", {gap + armLength * 0.5f, 0}, {armLength, 4}, line);
    Shape(scope, "hairTop", {0, gap + armLength * 0.5f}, {4, armLength}, line);
    Shape(scope, "hairBottom", {0, -(gap + armLength * 0.5f)}, {4, armLength}, line);
    for (int i = 1; i <= 4; ++i) {
        const float d = gap + static_cast<float>(i) * armLength / 5;
        for (Vector2 at : {Vector2{d, 0}, Vector2{-d, 0}, Vector2{0, d}, Vector2{0, -d}})
            Shape(scope, "mark", at, {12, 12}, line, ui::ImageShape::Circle);
    }
    Shape(scope, "dot", {0, 0}, {16, 16}, Palette::Red, ui::ImageShape::Circle);
}

void MakeTitle(GameObject& root) {
    GameObject& title = MakeGroup(root, "title", {0, 560}, {1000, 260});
    MakeLabel(title, "name", "menu.title", {0, 40}, {1000, 160}, LabelLook{132, Palette::Gold});
    MakeLabel(title, "subtitle", "menu.subtitle", {0, -80}, {1000, 70}, LabelLook{56, Palette::TealLight});
}

// A fat arrow pointing left, gold with a dark edge: the guide pointer's picture.
std::shared_ptr<const engine::Image> PointerPicture() {
    static const std::shared_ptr<const engine::Image> picture = [] {
        using P = PicturePainter;
        P painter(128, 128);
        const std::vector<Vector2> arrow{{-0.92f, 0},    {-0.12f, 0.72f}, {-0.12f, 0.30f}, {0.9f, 0.30f},
                                         {0.9f, -0.30f}, {-0.12f, -0.30f}, {-0.12f, -0.72f}};
        painter.Fill(P::Outline(arrow, 0.08f), Palette::OrangeDark);
        painter.Fill(P::Polygon(arrow), Palette::Gold);
        return std::make_shared<const engine::Image>(painter.Take());
    }();
    return picture;
}

// The guide pointer to the right of the start button, nudging towards it.
GameObject& MakePointer(GameObject& root) {
    GameObject& poiner = MakeGroup(root, "poiner", {kStartButtonAt.x + kStartButtonSize.x * 0.5f + 95, kStartButtonAt.y},
                                   {150, 200});
    ui::Image& arrow = MakeBox(poiner, "arrow", {0, 20}, {130, 130}, engine::Color::white(), 0);
    arrow.SetPicture(PointerPicture());
    arrow.preserveAspect = true;
    arrow.raycastTarget = false;
    MakeLabel(poiner, "hint", "menu.pointer", {0, -70}, {150, 50}, LabelLook{34, Palette::Gold});
    ui::RectTransform& rect = *arrow.rectTransform();
    engine::Tweens::AnchorPosTo(rect, {-26, 20}, 0.45f).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    return poiner;
}

// [SECTION] Buttons

ui::Button& RewardButton(GameObject& row, const char* name, const char* label, Icon icon, float x) {
    ButtonLook look;
    look.style = ButtonStyle::Gold;
    look.fontSize = 46;
    look.icon = icon;
    return MakeButton(row, name, label, {x, 0}, {300, 130}, look);
}

// A tool button: small, dark and marked as a tool, so that no player takes it for a game feature.
ui::Button& ToolButton(GameObject& root, const char* name, const char* label, Vector2 anchor, Vector2 at) {
    ButtonLook look;
    look.style = ButtonStyle::Dark;
    look.fontSize = 32;
    ui::Button& button = MakeButton(root, name, label, {0, 0}, {250, 84}, look);
    Pin(button.gameObject(), anchor, at);
    return button;
}

// The question before clear data: modal over the menu, hidden until the tool is pressed.
void MakeClearConfirm(GameObject& root, UI::StartMainUI& menu) {
    GameObject& dialog = MakeGroup(root, "clearConfirm", {0, 0}, {0, 0});
    Fill(dialog);
    ui::Image& dim = MakeBox(dialog, "backdrop", {0, 0}, {0, 0}, Palette::Dim, 0);
    Fill(dim.gameObject());
    dim.raycastTarget = true;  // the menu below takes no press while the question is open
    ui::Image& box = MakeBox(dialog, "box", {0, 0}, {820, 480}, Palette::Night, 40);
    MakeLabel(box.gameObject(), "question", "menu.clearQuestion", {0, 110}, {740, 100}, LabelLook{56, Palette::Gold});
    ButtonLook danger;
    danger.style = ButtonStyle::Danger;
    ButtonLook secondary;
    secondary.style = ButtonStyle::Secondary;
    menu.confirmClear = &MakeButton(box.gameObject(), "confirmClear", "common.ok", {-180, -100}, {320, 130}, danger);
    menu.cancelClear = &MakeButton(box.gameObject(), "cancelClear", "common.cancel", {180, -100}, {320, 130}, secondary);
    menu.clearConfirm = &dialog;
}

void BuildStartmainPanel(GameObject& root) {
    MakePanelRoot(root, kSortMenu, Backdrop::Clear);
    MakeNightCity(root);
    MakeTitle(root);
    MakeScope(root);
    auto& menu = root.AddComponent<UI::StartMainUI>();

    ButtonLook big;
    big.fontSize = 84;
    menu.startBut = &MakeButton(root, "startBut", "menu.start", kStartButtonAt, kStartButtonSize, big);
    menu.poiner = &MakePointer(root);

    ButtonLook weapons;
    weapons.style = ButtonStyle::Secondary;
    weapons.fontSize = 56;
    weapons.icon = Icon::Crosshair;
    menu.wratonBut = &MakeButton(root, "wratonBut", "menu.weapons", {0, -490}, {480, 140}, weapons);

    GameObject& rewards = MakeGroup(root, "rewards", {0, -680}, {1000, 140});
    menu.AD_money = &RewardButton(rewards, "AD_money", "menu.signIn", Icon::Check, -340);
    menu.AD_turn = &RewardButton(rewards, "AD_turn", "menu.wheel", Icon::Star, 0);
    menu.addPower = &RewardButton(rewards, "addPower", "menu.power", Icon::Power, 340);

    // The tools, in the two bottom corners.
    menu.selectlevel = &ToolButton(root, "selectlevel", "menu.toolLevel", Anchor::BottomLeft, {30, 36});
    ui::Image& well = MakeBox(root, "levelWell", {0, 0}, {90, 72}, Palette::NightLight, 18);
    Pin(well.gameObject(), Anchor::BottomLeft, {296, 42});
    menu.count = &MakeLabel(well.gameObject(), "count", "1", {0, 0}, {90, 72}, LabelLook{40, Palette::Gold});
    menu.clearData = &ToolButton(root, "clearData", "menu.toolClear", Anchor::BottomRight, {-30, 36});
    MakeClearConfirm(root, menu);
    if (!UI::MenuTools::Shown()) {
        for (GameObject* tool : {&menu.selectlevel->gameObject(), &well.gameObject(), &menu.clearData->gameObject()})
            tool->SetActive(false);
    }
}

}  // namespace

void RegisterStartmainPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::StartmainPanel),
                                        BuildStartmainPanel);
}

}  // namespace game
