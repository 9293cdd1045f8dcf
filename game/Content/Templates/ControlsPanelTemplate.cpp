// The controls page of the settings: a frame over the settings panel with a close button, two
// sensitivity rows (a name, the factor and a slider from 0.25 to 3) and the switch for inverted
// vertical look. ControlsPanelUI drives it.
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/UI/ControlsPanelUI.h"
#include "Scripts/UI/QualityChoice.h"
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
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kFrameSize{880, 1060};
constexpr Vector2 kRowSize{780, 230};
// Shared by both switch buttons and by the words of their indicators, so the two stay in step.
constexpr Vector2 kSwitchSize{230, 96};

// Makes a row with a rounded plate stretched over it. The plate is created at zero size because
// Fill sizes it to the row, and it ignores presses. Callers add their widgets afterwards, so these
// draw over the plate.
GameObject& Plate(GameObject& parent, const std::string& name, float y, Vector2 size) {
    GameObject& row = MakeGroup(parent, name, {0, y}, size);
    ui::Image& plate = MakeBox(row, "plate", {0, 0}, {0, 0}, Palette::NightLight, 28);
    plate.raycastTarget = false;
    Fill(plate.gameObject());
    return row;
}

// A sensitivity row: its name and factor on top, a slider that takes presses and drags below.
ui::Slider& SensitivityRow(GameObject& content, const char* name, const char* label, float y, ui::Text*& value) {
    // The child names derive from `name`: "look" gives the row "lookRow", the factor "lookValue"
    // and the slider "look".
    GameObject& row = Plate(content, std::string(name) + "Row", y, kRowSize);
    MakeLabel(row, "label", label, {-110, 52}, {500, 80}, LabelLook{44, Palette::Text, ui::TextAnchor::MiddleLeft, false});
    // The factor's label goes back to the caller through `value`, since the return value is
    // already taken by the slider.
    value = &MakeLabel(row, std::string(name) + "Value", "1.00", {290, 52}, {160, 80}, LabelLook{44, Palette::Gold});
    // A progress bar serves as the base, so the range, the interaction and the handle are added in
    // the next steps.
    ui::Slider& slider = MakeProgressBar(row, name, {0, -50}, {700, 56}, Palette::Teal);
    slider.SetRange(AimSettings::kMinSensitivity, AimSettings::kMaxSensitivity);
    slider.SetInteractable(true);
    if (auto* track = slider.GetComponent<ui::Image>()) track->raycastTarget = true;  // takes the presses
    ui::Image& knob = MakeBox(slider.gameObject(), "handle", {0, 0}, {64, 64}, Palette::Gold, 32);
    // Presses on the knob pass through to the track beneath, which handles them for the whole bar.
    knob.raycastTarget = false;
    slider.handleRect = knob.rectTransform();
    // Must come after the range and handleRect are set, so that the knob is placed from both.
    slider.UpdateVisuals();
    return slider;
}

// One state of a button: a coloured pill with its word, inset by 8 in the face. The indicators of
// one button fill the same area, so they overlap and only one should be active at a time.
GameObject& Indicator(GameObject& face, const char* name, const char* word, engine::Color color) {
    GameObject& indicator = MakeGroup(face, name, {0, 0}, {0, 0});
    Fill(indicator, 8);
    ui::Image& pill = MakeBox(indicator, "pill", {0, 0}, {0, 0}, color, 30);
    pill.raycastTarget = false;
    Fill(pill.gameObject());
    MakeLabel(indicator, "word", word, {0, 0}, {kSwitchSize.x, kSwitchSize.y - 20}, LabelLook{38, Palette::Text});
    return indicator;
}

void BuildControlsPanel(GameObject& root) {
    root.SetName("ControlsPanel");
    // One step above kSortPanel, the order of the settings panel this page opens over; at an equal
    // order nothing here would put it in front.
    MakePanelRoot(root, kSortPanel + 1, Backdrop::Dim);
    Frame frame = MakeFrame(root, "main", kFrameSize, "controls.title");
    GameObject& content = frame.content;
    auto& page = root.AddComponent<ControlsPanelUI>();
    page.main = &frame.body;
    // Offsets run from the frame's centre: 880 / 2 - 72 = 368 across and 1060 / 2 - 60 = 470 up,
    // the top right corner.
    page.back = &MakeIconButton(frame.body, "back", Icon::Close, {kFrameSize.x * 0.5f - 72, kFrameSize.y * 0.5f - 60}, 92,
                                ButtonStyle::Secondary);

    // SensitivityRow fills a reference to a plain pointer, so these locals receive the labels
    // before they are copied to the page.
    ui::Text* lookValue = nullptr;
    ui::Text* scopeValue = nullptr;
    // Rows are 230 high and their centres 250 apart (310 and 60), which leaves a gap of 20.
    page.look = &SensitivityRow(content, "look", "controls.look", 310, lookValue);
    page.scope = &SensitivityRow(content, "scope", "controls.scope", 60, scopeValue);
    page.lookValue = lookValue;
    page.scopeValue = scopeValue;

    GameObject& row = Plate(content, "invertRow", -160, {780, 130});
    MakeLabel(row, "label", "controls.invert", {-130, 0}, {420, 100},
              LabelLook{44, Palette::Text, ui::TextAnchor::MiddleLeft, false});
    ButtonLook look;
    look.style = ButtonStyle::Dark;
    // The button has no word of its own; the indicators put into its face supply it. The "face"
    // child must exist, as the result of the search is dereferenced directly.
    ui::Button& invert = MakeButton(row, "invert", "", {255, 0}, kSwitchSize, look);
    GameObject& face = *invert.gameObject().FindChild("face");
    page.invertYes = &Indicator(face, "invertYes", "settings.on", Palette::Green);
    page.invertNo = &Indicator(face, "invertNo", "settings.off", Palette::RedDark);
    // The switch starts as off: only the "on" indicator is hidden.
    page.invertYes->SetActive(false);
    page.invert = &invert;

    GameObject& qualityRow = Plate(content, "qualityRow", -320, {780, 130});
    MakeLabel(qualityRow, "label", "controls.quality", {-130, 0}, {420, 100},
              LabelLook{44, Palette::Text, ui::TextAnchor::MiddleLeft, false});
    ui::Button& quality = MakeButton(qualityRow, "quality", "", {255, 0}, kSwitchSize, look);
    GameObject& qualityFace = *quality.gameObject().FindChild("face");
    // The quality row belongs to a second component on the same root, not to ControlsPanelUI.
    auto& choice = root.AddComponent<UI::QualityChoice>();
    choice.quality = &quality;
    // All three indicators are left active here, stacked in one face; this builder chooses none of
    // them.
    choice.qualityAuto = &Indicator(qualityFace, "qualityAuto", "controls.qualityAuto", Palette::Teal);
    choice.qualityLow = &Indicator(qualityFace, "qualityLow", "controls.qualityLow", Palette::Teal);
    choice.qualityHigh = &Indicator(qualityFace, "qualityHigh", "controls.qualityHigh", Palette::Teal);
}

}  // namespace

// The path comes from ControlsPanelUI itself, not from a uifaceName entry as with the other
// panels.
void RegisterControlsPanelTemplate() { engine::Resources::RegisterTemplate(ControlsPanelUI::kTemplatePath, BuildControlsPanel); }

}  // namespace game
