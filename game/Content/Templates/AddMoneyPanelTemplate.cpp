// Panel AddMoneyPanelControl, the shop's add-coins panel: a frame over a dimmed shop saying that
// the coins are short, with a rewarded video for 300 coins and a back button. The shop scene
// places a copy of it and shows it itself.
#include "Content/Templates/ShopTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/Props/AddMoneyPanelControl.h"
#include "Scripts/Data/FreeCoinTally.h"
#include "Scripts/UI/LocalizedText.h"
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

// Size of the frame; the rows below are placed by offsets within its content, so a change here
// means going over those offsets too.
constexpr Vector2 kFrameSize{860, 820};
constexpr Vector2 kWideButton{560, 124};

// Builds the widgets first and attaches the listeners last, since both listeners need the finished
// buttons and the component they call.
void BuildAddMoneyPanel(GameObject& root) {
    MakePanelRoot(root, kSortPanel, Backdrop::Dim);
    auto& panel = root.AddComponent<AddMoneyPanelControl>();
    Frame frame = MakeFrame(root, "main", kFrameSize, "addMoney.title");
    // The component gets the frame's body, while the widgets are placed under the frame's content.
    panel.main = &frame.body;

    GameObject& message = MakeGroup(frame.content, "physicalmessage", {0, 150}, {780, 300});
    MakeIcon(message, "coin", Icon::Coin, {0, 70}, 150);
    MakeLabel(message, "short", "addMoney.short", {0, -45}, {780, 70}, LabelLook{48, Palette::Text});
    // The label is made with an empty text because its sentence carries a number: Show supplies
    // the key together with kReward, the same constant the video button uses, so the two amounts
    // can't differ.
    UI::LocalizedText::Show(MakeLabel(message, "offer", "", {0, -115}, {780, 60}, LabelLook{38, Palette::TextDim}),
                            "addMoney.offer", {std::to_string(Data::FreeCoinTally::kReward)});
    panel.physicalmessage = &message;

    ButtonLook video;
    video.style = ButtonStyle::Gold;
    video.icon = Icon::Video;
    panel.ADphy = &MakeButton(frame.content, "ADphy", "addMoney.watch", {0, -90}, kWideButton, video);
    // MakeButton has been given the key without its number, so the label is found by path and
    // shown again with the amount. If the child isn't found the step is skipped silently; if it
    // is, it must carry a Text.
    if (auto* label = panel.ADphy->gameObject().FindChild("face/label"))
        UI::LocalizedText::Show(*label->GetComponent<ui::Text>(), "addMoney.watch",
                                {std::to_string(Data::FreeCoinTally::kReward)});
    ButtonLook secondary;
    secondary.style = ButtonStyle::Secondary;
    secondary.icon = Icon::Back;
    panel.back = &MakeButton(frame.content, "back", "common.back", {0, -240}, kWideButton, secondary);

    engine::Handle<AddMoneyPanelControl> self(&panel);
    // The lambdas capture the handle by value and test it before the call, so a click does nothing
    // once the handle is empty.
    panel.ADphy->onClick.AddListener([self] {
        if (self) self->ADMoney();
    });
    panel.back->onClick.AddListener([self] {
        if (self) self->Back();
    });
}

}  // namespace

void RegisterAddMoneyPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::AddMoneyPanelControl),
                                        BuildAddMoneyPanel);
}

}  // namespace game
