// Panel MessagePanel, the settings, pause and purchase panel: one frame with a close button in
// its title bar and four groups, of which MessagePanelUI shows those that fit where the panel
// was opened: the music and sound switches (musicPanel), the purchase message with its confirm
// button (weaponPanel), the level's continue / restart / back-to-menu buttons (gamePanel) and
// the exit-game button (exit). The groups that never show together share the lower half. The
// switch section also holds the display choices (language, text size), with room left below
// them for one more row.
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/ControlsPanelUI.h"
#include "Scripts/UI/MessagePanelUI.h"
#include "Scripts/UI/SetPanelUI.h"
#include "Scripts/UIControllers.h"
#include "Scripts/UI/SettingsChoices.h"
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

constexpr Vector2 kFrameSize{880, 1460};
constexpr Vector2 kSwitchSize{230, 96};
constexpr Vector2 kWideButton{560, 116};
constexpr Vector2 kOptionSize{200, 96};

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

// One option of a choice: a dark button with its word and, on the chosen one, a gold check
// badge in its corner ("chosen").
ui::Button& Option(GameObject& row, const char* name, const char* word, float x) {
    ButtonLook look;
    look.style = ButtonStyle::Dark;
    look.fontSize = 38;
    ui::Button& button = MakeButton(row, name, word, {x, 0}, kOptionSize, look);
    ui::Image& badge = MakeBox(button.gameObject(), "chosen", {0, 0}, {48, 48}, Palette::Gold, 0);
    badge.shape = ui::ImageShape::Circle;
    badge.raycastTarget = false;
    Pin(badge.gameObject(), Anchor::TopRight, {10, 10});
    MakeIcon(badge.gameObject(), "check", Icon::Check, {0, 0}, 36).SetColor(Palette::NightDeep);
    badge.gameObject().SetActive(false);
    return button;
}

// A row of a choice between two: its name on the left, the two options on the right.
std::pair<ui::Button*, ui::Button*> MakeChoice(GameObject& section, const char* name, const char* label, float y,
                                               std::pair<const char*, const char*> names,
                                               std::pair<const char*, const char*> words) {
    GameObject& row = MakeGroup(section, std::string(name) + "Row", {0, y}, {780, 130});
    ui::Image& plate = MakeBox(row, "plate", {0, 0}, {0, 0}, Palette::NightLight, 28);
    plate.raycastTarget = false;
    Fill(plate.gameObject());
    MakeLabel(row, "label", label, {-220, 0}, {300, 100}, LabelLook{46, Palette::Text, ui::TextAnchor::MiddleLeft, false});
    ui::Button& first = Option(row, names.first, words.first, 75);
    ui::Button& second = Option(row, names.second, words.second, 285);
    return {&first, &second};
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
    GameObject& music = MakeGroup(content, "musicPanel", {0, 330}, {800, 580});
    Switch musicSwitch = MakeSwitch(music, "music", "settings.music", 215, "musicYes", "musicNo");
    Switch soundSwitch = MakeSwitch(music, "vibration", "settings.sound", 72, "vibrationYes", "vibrationNo");
    auto& choices = root.AddComponent<UI::SettingsChoices>();
    auto [zh, en] = MakeChoice(music, "language", "settings.language", -72, {"languageZh", "languageEn"},
                               {"settings.languageChinese", "settings.languageEnglish"});
    auto [normal, large] = MakeChoice(music, "textSize", "settings.textSize", -215, {"textNormal", "textLarge"},
                                      {"settings.textNormal", "settings.textLarge"});
    choices.languageZh = zh;
    choices.languageEn = en;
    choices.textNormal = normal;
    choices.textLarge = large;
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
    GameObject& game = MakeGroup(content, "gamePanel", {0, -320}, {800, 400});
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
    GameObject& exit = MakeGroup(content, "exit", {0, -320}, {800, 140});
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
