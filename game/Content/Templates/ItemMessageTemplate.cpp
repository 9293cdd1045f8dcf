// Panel ItemMessage, the prize message over every other panel: a frame titled "itemMessage.title" with the
// prize picture over a slowly turning burst of light, the amount in large gold figures and a
// button that collects the prize and closes the message.
#include "Content/RewardPictures.h"
#include "Content/Templates/RewardTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/ItemObject/ItemMessage.h"
#include "Scripts/Managers/uifaceName.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;

void BuildItemMessage(engine::GameObject& root) {
    MakePanelRoot(root, kSortPopup, Backdrop::Dim);
    auto& message = root.AddComponent<ItemMessage>();

    Frame frame = MakeFrame(root, "mains", {760, 860}, "itemMessage.title");
    message.mains = &frame.body;

    ui::Image& burst = MakeBox(frame.body, "main", {0, 60}, {480, 480}, engine::Color::white(), 0);
    burst.SetPicture(PrizeBurstImage());
    burst.raycastTarget = false;
    message.main = &burst.gameObject();

    ui::Image& picture = MakeBox(frame.body, "image", {0, 60}, {300, 300}, engine::Color::white(), 0);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    message.image = &picture;

    message.text = &MakeLabel(frame.body, "text", "", {0, -235}, {600, 110}, LabelLook{96, Palette::Gold});

    ButtonLook collect;
    collect.style = ButtonStyle::Gold;
    collect.fontSize = 52;
    message.back = &MakeButton(frame.body, "back", "itemMessage.collect", {0, -350}, {400, 120}, collect);
}

}  // namespace

void RegisterItemMessageTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::ItemMessage), BuildItemMessage);
}

}  // namespace game
