// Panel MessagePanel, the settings, pause and purchase panel: one frame with a close button in
// its title bar and four groups, of which MessagePanelUI shows those that fit where the panel
// was opened: the music and sound switches (musicPanel), the purchase message with its confirm
// button (weaponPanel), the level's continue / restart / back-to-menu buttons (gamePanel) and
// the exit-game button (exit). The groups that never show together share the lower half.
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/ControlsPanelUI.h"
#include "Scripts/UI/MessagePanelUI.h"
#include "Scripts/UI/SetPanelUI.h"
#include "Scripts/UIControllers.h"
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

constexpr Vector2 kFrameSize{880, 1040};
constexpr Vector2 kSwitchSize{230, 96};
constexpr Vector2 kWideButton{560, 116};

struct Switch {
    ui::Button& button;
    GameObject& yes;
    GameObject& no;
};

// One indicator of a switch: a coloured pill with its word, filling the switch's face.
GameObject& Indicator(GameObject& face, const char* name, const char* word, engine::Color color) {
    GameObject& indicator = MakeGroup(face, name, {0, 0}, {0, 0});
    Fill(indicator, 8);
    ui::Image& pill = MakeBox(indicator, "pill", {0, 0}, {0, 0}, color, 30);
    pill.raycastTarget = false;
    Fill(pill.gameObject());
    MakeLabel(indicator, "word", word, {0, 0}, {kSwitchSize.x, kSwitchSize.y - 20}, LabelLook{38, Palette::Text});
    return indicator;
}

// A row: the setting's name on the left, its switch on the right. It starts on, as the audio
// channels do.
Switch MakeSwitch(GameObject& section, const char* name, const char* label, float y, const char* yesName,
                  const char* noName) {
    GameObject& row = MakeGroup(section, std::string(name) + "Row", {0, y}, {780, 130});
    ui::Image& plate = MakeBox(row, "plate", {0, 0}, {0, 0}, Palette::NightLight, 28);
    plate.raycastTarget = false;
    Fill(plate.gameObject());
    MakeLabel(row, "label", label, {-130, 0}, {420, 100},
              LabelLook{46, Palette::Text, ui::TextAnchor::MiddleLeft, false});
    ButtonLook look;
    look.style = ButtonStyle::Dark;
    ui::Button& button = MakeButton(row, name, "", {255, 0}, kSwitchSize, look);
    GameObject& face = *button.gameObject().FindChild("face");
    GameObject& yes = Indicator(face, yesName, "settings.on", Palette::Green);
    GameObject& no = Indicator(face, noName, "settings.off", Palette::RedDark);
    no.SetActive(false);
    return {button, yes, no};
}

void BuildMessagePanel(GameObject& root) {
    MakePanelRoot(root, kSortPanel, Backdrop::Dim);
    Frame frame = MakeFrame(root, "main", kFrameSize, "settings.title");
    frame.title.gameObject().SetName("til");
    GameObject& content = frame.content;

    auto& sections = root.AddComponent<UI::MessagePanelUI>();
    auto& buttons = root.AddComponent<SetPanelUI>();
    sections.til = &frame.title;
    buttons.main = &frame.body;
    buttons.back = &MakeIconButton(frame.body, "back", Icon::Close, {kFrameSize.x * 0.5f - 72, kFrameSize.y * 0.5f - 60},
                                   92, ButtonStyle::Secondary);
    // The controls page (sensitivities, inverted look), opened over this panel.
    ui::Button& controls = MakeIconButton(frame.body, "controls", Icon::Crosshair,
                                          {-(kFrameSize.x * 0.5f - 72), kFrameSize.y * 0.5f - 60}, 92, ButtonStyle::Secondary);
    engine::Handle<ui::Button> controlsButton(&controls);
    controls.onClick.AddListener([controlsButton] {
        if (controlsButton)
            Assets::Scripts::UIControllers::Instance().ButtonUI(&controlsButton->gameObject(), [] { ControlsPanelUI::Show(); });
    });

    // Switches.
    GameObject& music = MakeGroup(content, "musicPanel", {0, 230}, {800, 320});
    Switch musicSwitch = MakeSwitch(music, "music", "settings.music", 80, "musicYes", "musicNo");
    Switch soundSwitch = MakeSwitch(music, "vibration", "settings.sound", -80, "vibrationYes", "vibrationNo");
    sections.musicPanel = &music;
    buttons.music = &musicSwitch.button;
    buttons.musicYes = &musicSwitch.yes;
    buttons.musicNo = &musicSwitch.no;
    buttons.vibration = &soundSwitch.button;
    buttons.vibrationYes = &soundSwitch.yes;
    buttons.vibrationNo = &soundSwitch.no;

    // The purchase message.
    GameObject& purchase = MakeGroup(content, "weaponPanel", {0, 0}, {800, 700});
    MakeIcon(purchase, "check", Icon::Check, {0, 190}, 180).SetColor(Palette::Green);
    MakeLabel(purchase, "message", "settings.newWeapon", {0, 20}, {780, 90}, LabelLook{50, Palette::Gold});
    MakeLabel(purchase, "detail", "settings.newWeaponDetail", {0, -60}, {780, 70}, LabelLook{38, Palette::TextDim});
    buttons.Determine = &MakeButton(purchase, "Determine", "common.ok", {0, -230}, kWideButton);
    purchase.SetActive(false);
    sections.weaponPanel = &purchase;

    // In a level.
    GameObject& game = MakeGroup(content, "gamePanel", {0, -190}, {800, 400});
    ui::Button& goon = MakeButton(game, "goon", "settings.continue", {0, 130}, kWideButton);
    ButtonLook secondary;
    secondary.style = ButtonStyle::Secondary;
    buttons.reopen = &MakeButton(game, "reopen", "common.restart", {0, 0}, kWideButton, secondary);
    buttons.backbut = &MakeButton(game, "backbut", "settings.home", {0, -130}, kWideButton, secondary);
    game.SetActive(false);
    sections.gamePanel = &game;
    // Continue is bound here rather than by the panel's code, and acts at once.
    engine::Handle<SetPanelUI> panel(&buttons);
    goon.onClick.AddListener([panel] {
        if (panel) panel->Goon();
    });

    // In the menus.
    GameObject& exit = MakeGroup(content, "exit", {0, -220}, {800, 140});
    ButtonLook danger;
    danger.style = ButtonStyle::Danger;
    buttons.exitGame = &MakeButton(exit, "exitGame", "settings.exit", {0, 0}, kWideButton, danger);
    sections.exit = &exit;
}

}  // namespace

void RegisterMessagePanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::MessagePanel), BuildMessagePanel);
}

}  // namespace game
