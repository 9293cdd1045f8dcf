// Panel Message, the out-of-power message: over every other panel, a frame with the power
// icon, the message, the rewarded-video button that gives the power and a back button.
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/Messages.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;

void BuildMessage(GameObject& root) {
    MakePanelRoot(root, kSortPopup, Backdrop::Dim);
    Frame frame = MakeFrame(root, "main", {860, 860}, "power.title");
    GameObject& content = frame.content;
    auto& message = root.AddComponent<Messages>();
    message.main = &frame.body;

    ui::Image& halo = MakeBox(content, "halo", {0, 200}, {200, 200}, Palette::NightLight, 0);
    halo.shape = ui::ImageShape::Circle;
    halo.raycastTarget = false;
    MakeIcon(content, "power", Icon::Power, {0, 200}, 140);

    GameObject& text = MakeGroup(content, "physicalmessage", {0, 20}, {760, 150});
    MakeLabel(text, "line1", "power.empty", {0, 40}, {760, 70}, LabelLook{50, Palette::Gold});
    MakeLabel(text, "line2", "power.offer", {0, -36}, {760, 70},
              LabelLook{36, Palette::TextDim});
    message.physicalmessage = &text;
    // Kept for a message about having no level left to play; nothing shows it.
    ui::Text& noLevel = MakeLabel(content, "noLevel", "power.noLevel", {0, 20}, {760, 80}, LabelLook{44, Palette::Text});
    noLevel.gameObject().SetActive(false);
    message.noLevel = &noLevel.gameObject();

    ButtonLook video;
    video.style = ButtonStyle::Gold;
    video.fontSize = 48;
    video.icon = Icon::Video;
    message.ADphy = &MakeButton(content, "ADphy", "power.watch", {0, -140}, {620, 140}, video);
    ButtonLook secondary;
    secondary.style = ButtonStyle::Secondary;
    secondary.fontSize = 44;
    message.back = &MakeButton(content, "back", "common.back", {0, -275}, {360, 110}, secondary);
}

}  // namespace

void RegisterMessageTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::Message), BuildMessage);
}

}  // namespace game
