// Panel Start, the profile bar over every screen: the coin group on the left, the power group
// beside it, the settings button on the right, and under them the coin-limit notice. The bar
// has no backdrop, so presses between its groups reach the screen below.
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/Focus/BackKey.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/SceneInfo/StartInfo.h"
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

constexpr float kTop = -40;           // below the phone's status bar
constexpr float kPillHeight = 100;
// The star of a level entry flies to (0, -4850) from its holder; at this scale that is the
// height of the screen, from the power icon down past the start button.
constexpr float kStarHolderScale = 0.4f;

// A rounded pill with a thin teal edge, the background of a group of the bar.
void Pill(engine::GameObject& group) {
    ui::Image& edge = MakeBox(group, "edge", {0, 0}, {0, 0}, Palette::Teal.WithAlpha(0.9f), kPillHeight * 0.5f);
    Fill(edge.gameObject());
    ui::Image& inner = MakeBox(group, "fill", {0, 0}, {0, 0}, Palette::Night.WithAlpha(0.92f), kPillHeight * 0.5f - 4);
    Fill(inner.gameObject(), 4);
}

void BuildStart(engine::GameObject& root) {
    MakePanelRoot(root, kSortProfileBar, Backdrop::None);
    auto& bar = root.AddComponent<SceneInfo::StartInfo>();
    root.AddComponent<BackKey>();

    // Coins.
    engine::GameObject& mon = MakeGroup(root, "mon", {0, 0}, {330, kPillHeight});
    Pin(mon, Anchor::TopLeft, {40, kTop});
    Pill(mon);
    MakeIcon(mon, "coin", Icon::Coin, {-125, 0}, 104);
    bar.money = &MakeLabel(mon, "money", "100", {35, 2}, {220, kPillHeight},
                           LabelLook{54, Palette::Gold, ui::TextAnchor::MiddleCenter, true});
    bar.mon = &mon;

    // Power: the count, the status ("bar.full" or the countdown) and the regeneration progress.
    engine::GameObject& phy = MakeGroup(root, "phy", {0, 0}, {430, kPillHeight});
    Pin(phy, Anchor::TopLeft, {400, kTop});
    Pill(phy);
    MakeIcon(phy, "lightning", Icon::Power, {-172, 0}, 100);
    bar.physical = &MakeLabel(phy, "physical", "5", {-95, 2}, {80, kPillHeight}, LabelLook{54, Palette::Text});
    bar.physicalStauct = &MakeLabel(phy, "physicalStauct", "bar.full", {75, 16}, {240, 44},
                                    LabelLook{34, Palette::TealLight, ui::TextAnchor::MiddleCenter, false});
    ui::Slider& regen = MakeProgressBar(phy, "phySlider", {75, -22}, {230, 18}, Palette::TealLight, 3600);
    regen.SetValueWithoutNotify(3600);
    bar.phySlider = &regen;
    bar.phy = &phy;

    // Settings.
    bar.set = &MakeIconButton(root, "set", Icon::Gear, {0, 0}, 112, ButtonStyle::Dark);
    Pin(bar.set->gameObject(), Anchor::TopRight, {-40, kTop + 4});

    // The coin-limit notice, shown for two seconds when a change would pass the ceiling.
    engine::GameObject& tage = MakeGroup(root, "tage", {0, 0}, {700, 96});
    Pin(tage, Anchor::Top, {0, kTop - 150});
    ui::Image& toast = MakeBox(tage, "toast", {0, 0}, {0, 0}, Palette::RedDark.WithAlpha(0.95f), 48);
    Fill(toast.gameObject());
    MakeIcon(tage, "coin", Icon::Coin, {-300, 0}, 70);
    MakeLabel(tage, "text", "bar.coinCap", {30, 0}, {600, 96}, LabelLook{40, Palette::Text});
    tage.SetActive(false);
    bar.tage = &tage;

    // The star of a level entry starts at the power icon.
    engine::GameObject& holder = MakeGroup(root, "starTranf", {0, 0}, {10, 10});
    Pin(holder, Anchor::TopLeft, {400 + 43, kTop - 50});
    holder.transform().SetLocalScale({kStarHolderScale, kStarHolderScale, 1});
    bar.starTranf = &holder;
}

}  // namespace

void RegisterStartTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::Start), BuildStart);
}

}  // namespace game
