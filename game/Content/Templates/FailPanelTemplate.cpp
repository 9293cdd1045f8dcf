// Panel FailPanel: a frame with the clock, the news that time is up, the extra-time button with
// its video badge (+180 s for a watched video) and the restart button, which costs a unit of
// power as every level entry does.
#include <string>

#include "Content/Templates/ResultTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/FailUI.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kFrameSize{860, 900};
// The badge's offset and the restart button's width are derived from this size.
constexpr Vector2 kButtonSize{560, 130};

// Builds the widgets and hands the two buttons to FailUI; no click listener is attached here.
void BuildFailPanel(GameObject& root) {
    MakePanelRoot(root, kSortPanel, Backdrop::Dim);
    Frame frame = MakeFrame(root, "frame", kFrameSize, "fail.title");
    GameObject& content = frame.content;
    auto& panel = root.AddComponent<UI::FailUI>();

    // Made before the clock so that it lies behind it. At 200 across against the clock's 150, it
    // shows 25 all round.
    ui::Image& halo = MakeBox(content, "halo", {0, 205}, {200, 200}, Palette::RedDark.WithAlpha(0.6f), 0);
    halo.shape = ui::ImageShape::Circle;
    halo.raycastTarget = false;
    MakeIcon(content, "clock", Icon::Clock, {0, 205}, 150);
    MakeLabel(content, "message", "fail.message", {0, 65}, {780, 80}, LabelLook{54, Palette::Gold});
    MakeLabel(content, "detail", "fail.detail", {0, -10}, {780, 60}, LabelLook{36, Palette::TextDim});

    ButtonLook gold;
    gold.style = ButtonStyle::Gold;
    gold.fontSize = 50;
    gold.icon = Icon::Clock;
    ui::Button& addTime = MakeButton(content, "addTime", "fail.addTime", {0, -125}, kButtonSize, gold);
    // A child of the button, so it moves with it. Its centre is at 560 / 2 - 20 = 260 and 130 / 2
    // - 10 = 55; with a radius of 35 it reaches 15 past the button's right edge and 25 above its
    // top.
    GameObject& badge = MakeGroup(addTime.gameObject(), "video", {kButtonSize.x * 0.5f - 20, kButtonSize.y * 0.5f - 10},
                                  {70, 70});
    ui::Image& disc = MakeBox(badge, "disc", {0, 0}, {70, 70}, Palette::Gold, 35);
    disc.shape = ui::ImageShape::Circle;
    // The disc covers a corner of the button, so it must let presses through to it.
    disc.raycastTarget = false;
    MakeIcon(badge, "icon", Icon::Video, {0, 0}, 50);
    panel.addTime = &addTime;

    ButtonLook secondary;
    secondary.style = ButtonStyle::Secondary;
    secondary.fontSize = 46;
    secondary.icon = Icon::Power;
    // Slightly lower than the button above, 116 against 130. With centres 150 apart, the gap is
    // 150 - 65 - 58 = 27.
    panel.reStart = &MakeButton(content, "reStart", "common.restart", {0, -275}, {kButtonSize.x, 116}, secondary);
}

}  // namespace

void RegisterFailPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::FailPanel), BuildFailPanel);
}

}  // namespace game
