// The level overlay around the scope: the countdown with its clock at the top, the level label,
// the row of counter icons, the combo display, the radar and information hint buttons with the
// hint's sliding picture panel, and the guide pointers of the first level.
#include <string>

#include "Content/Scenes/GameSceneParts.h"
#include "Content/UiKit.h"
#include "Scripts/UI/LocalizedText.h"
#include "Scripts/ItemObject/Steer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/StaticSlider.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/InformationAD.h"
#include "Scripts/UI/RadarAD.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::gamescene {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The rows start below the profile bar (40 ... 140 units from the top), which shows over the
// level when a result panel opens: it must never cover the countdown.
constexpr float kTopRow = -210;     // centre of the countdown, from the top edge
constexpr float kIconRow = -320;
constexpr float kComboRow = -405;
constexpr float kHintButton = 150;
constexpr Vector2 kRadarPosition{130, 560};        // from the bottom-left corner
constexpr Vector2 kInformationPosition{130, 350};
constexpr Vector2 kPicturePanelSize{210, 250};
constexpr float kPictureRestX = -260;              // off the left edge until a hint slides it in

void BuildCountdown(GameObject& canvas, UI::GameMainUI& level) {
    ui::Image& box = MakeBox(canvas, "targetGraphic", {0, 0}, {330, 110}, Palette::Night.WithAlpha(0.78f), 55);
    Pin(box.gameObject(), Anchor::Top, {0, kTopRow + 55});
    box.raycastTarget = false;
    level.targetGraphic = &box;

    ui::Image& clock = MakeIcon(box.gameObject(), "icon", UiKit::Icon::Clock, {-105, 0}, 78);
    auto& pulse = clock.gameObject().AddComponent<engine::Animator>();
    pulse.AddTriggerClip("Icon", engine::AnimClip::Pulse(1.25f, 0.5f));
    level.icon = &pulse;

    level.timeText = &MakeLabel(box.gameObject(), "timeText", "05:00", {35, 2}, {200, 100},
                                LabelLook{64, Palette::Text, ui::TextAnchor::MiddleCenter, true});
    OutlineOverScene(*level.timeText);

    // The level's name sits on a plate of its own, as the countdown does: the sky behind it
    // changes from level to level.
    ui::Image& plate = MakeBox(canvas, "scenceNamePlate", {0, 0}, {300, 84}, Palette::Night.WithAlpha(0.78f), 42);
    Pin(plate.gameObject(), Anchor::TopLeft, {24, kTopRow + 42});
    plate.raycastTarget = false;
    ui::Text& name = MakeLabel(canvas, "scenceName", "", {0, 0}, {260, 80},
                               LabelLook{48, Palette::Gold, ui::TextAnchor::MiddleCenter, true});
    UI::LocalizedText::Show(name, "hud.level", {"1"});
    OutlineOverScene(name);
    Pin(name.gameObject(), Anchor::TopLeft, {44, kTopRow + 40});
    level.scenceName = &name;

    GameObject& row = MakeGroup(canvas, "iconobj_pos", {0, 0}, {900, 80});
    Pin(row, Anchor::Top, {0, kIconRow + 40});
    auto& layout = row.AddComponent<ui::HorizontalLayout>();
    layout.spacing = 10;
    layout.childAlignment = ui::TextAnchor::MiddleCenter;
    level.iconobj_pos = &row.transform();
}

void BuildCombo(GameObject& canvas) {
    GameObject& root = MakeGroup(canvas, "StaticSlider", {0, 0}, {560, 200});
    Pin(root, Anchor::Top, {0, kComboRow + 20});
    auto& combo = root.AddComponent<StaticSlider>();

    // The bar: its track and fill show only while the chain is alive.
    GameObject& barObject = MakeGroup(root, "staticslider", {0, 70}, {520, 26});
    GameObject& visible = MakeGroup(barObject, "sliderChildren", {0, 0}, {0, 0});
    Fill(visible);
    ui::Image& track = MakeBox(visible, "track", {0, 0}, {0, 0}, Palette::NightDeep.WithAlpha(0.8f), 13);
    Fill(track.gameObject());
    track.raycastTarget = false;
    ui::RectTransform& fillArea = ui::RectTransform::Create("fillArea", visible);
    fillArea.Stretch(3, 3, 3, 3);
    ui::RectTransform& fill = ui::RectTransform::Create("fill", fillArea.gameObject());
    fill.Stretch();
    ui::Image& fillImage = fill.gameObject().AddComponent<ui::Image>();
    fillImage.shape = ui::ImageShape::RoundedRect;
    fillImage.cornerRadius = 10;
    fillImage.SetColor(Palette::Gold);
    fillImage.raycastTarget = false;
    auto& slider = barObject.AddComponent<ui::Slider>();
    slider.fillRect = &fill;
    slider.SetRange(0, StaticSlider::kFullBar);
    slider.SetValueWithoutNotify(0);
    slider.UpdateVisuals();
    visible.SetActive(false);
    combo.staticslider = &slider;
    combo.sliderChildren = &visible;

    // The rating and its bonus, for a second after each hit.
    GameObject& rating = MakeGroup(root, "hituis", {-60, -15}, {320, 120});
    GameObject& picture = MakeGroup(rating, "hitui", {0, 0}, {0, 0});
    Fill(picture);
    ui::Image& ratingImage = picture.AddComponent<ui::Image>();
    ratingImage.preserveAspect = true;
    ratingImage.raycastTarget = false;
    rating.SetActive(false);
    combo.hitui = &picture;
    combo.hituis = &rating;

    ui::Text& bonus = MakeLabel(root, "addTime", "", {190, -15}, {160, 100},
                                LabelLook{68, Palette::Gold, ui::TextAnchor::MiddleCenter, true});
    bonus.effect = ui::TextEffect::Outline;
    bonus.effectColor = Palette::OrangeDark;
    bonus.gameObject().AddComponent<engine::Animator>().AddTriggerClip("AddTime", engine::AnimClip::Pop(0.3f, 1.3f, 0.35f),
                                                                        nullptr, engine::Retrigger::Restart);
    bonus.gameObject().SetActive(false);
    combo.addTime = &bonus;
}

struct HintButton {
    ui::Button& button;
    ui::Text& count;
    GameObject& adImage;
    GameObject& txtImage;
};

// A round hint button with its caption, the count badge and the video badge at its corner.
HintButton MakeHintButton(GameObject& canvas, const char* name, UiKit::Icon glyph, const char* caption, Vector2 at) {
    ui::Button& button = MakeIconButton(canvas, name, glyph, {0, 0}, kHintButton, ButtonStyle::Dark);
    Pin(button.gameObject(), Anchor::BottomLeft, at);
    // An outline alone is too thin over the palest pavements: the caption has a plate too.
    ui::Image& plate = MakeBox(button.gameObject(), "captionPlate", {0, -kHintButton * 0.5f - 28}, {170, 50},
                               Palette::Night.WithAlpha(0.78f), 25);
    plate.raycastTarget = false;
    OutlineOverScene(MakeLabel(button.gameObject(), "caption", caption, {0, -kHintButton * 0.5f - 28}, {200, 50},
                               LabelLook{36, Palette::Text}));
    ui::Text& count = MakeBadge(button.gameObject(), "txtImage", 0, {52, 52}, 58);
    GameObject& video = MakeGroup(button.gameObject(), "adImage", {52, 52}, {64, 64});
    ui::Image& disc = MakeBox(video, "disc", {0, 0}, {64, 64}, Palette::Gold, 32);
    disc.shape = ui::ImageShape::Circle;
    disc.raycastTarget = false;
    MakeIcon(video, "video", UiKit::Icon::Video, {0, 0}, 46);
    return {button, count, video, *count.gameObject().parent()};  // the badge holds its count
}

void BuildHints(GameObject& canvas, UI::GameMainUI& level, GameObject& camera) {
    HintButton radarButton = MakeHintButton(canvas, "radar", UiKit::Icon::Radar, "hud.radar", kRadarPosition);
    auto& radar = radarButton.button.gameObject().AddComponent<RadarAD>();
    radar.count = &radarButton.count;
    radar.cityPos = level.sence;
    radar.camear = &camera;
    radar.adImage = &radarButton.adImage;
    radar.txtImage = &radarButton.txtImage;

    HintButton infoButton = MakeHintButton(canvas, "information", UiKit::Icon::Info, "hud.information", kInformationPosition);
    auto& information = infoButton.button.gameObject().AddComponent<InformationAD>();
    information.count = &infoButton.count;
    information.cityPos = level.sence;
    information.adImage = &infoButton.adImage;
    information.txtImage = &infoButton.txtImage;

    // The picture panel rests off the left edge, at the height it is shown at.
    ui::Image& panel = MakeBox(canvas, "imageRect", {0, 0}, kPicturePanelSize, Palette::Teal, 24);
    ui::RectTransform& rect = *panel.rectTransform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({kPictureRestX, InformationAD::kShownPosition.y});
    panel.raycastTarget = false;
    ui::Image& well = MakeBox(panel.gameObject(), "well", {0, -14}, {186, 200}, Palette::NightDeep, 18);
    well.raycastTarget = false;
    ui::Image& picture = MakeBox(well.gameObject(), "picture", {0, 0}, {176, 190}, Color::white(), 0);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    MakeLabel(panel.gameObject(), "title", "hud.targets", {0, 104}, {200, 40}, LabelLook{32, Palette::Text});
    information.imageRect = &rect;
    information.picture = &picture;
}

// A guide: a caption and an arrow, bobbing. Pinned by its corner at `anchor`.
GameObject& MakeGuide(GameObject& canvas, const char* name, const char* caption, Vector2 anchor, Vector2 position,
                      float arrowDegrees, Vector2 arrowAt) {
    GameObject& guide = MakeGroup(canvas, name, {0, 0}, {420, 220});
    Pin(guide, anchor, position);
    ui::Image& plate = MakeBox(guide, "plate", {0, 40}, {400, 80}, Palette::Night.WithAlpha(0.8f), 40);
    plate.raycastTarget = false;
    OutlineOverScene(MakeLabel(guide, "caption", caption, {0, 40}, {400, 80}, LabelLook{40, Palette::Gold}));
    ui::Image& arrow = MakeIcon(guide, "arrow", UiKit::Icon::Back, arrowAt, 90);
    arrow.SetColor(Palette::Gold);
    arrow.gameObject().transform().SetLocalEulerAngles({0, 0, arrowDegrees});
    guide.AddComponent<Steer>();
    return guide;
}

void BuildGuides(GameObject& canvas, UI::GameMainUI& level) {
    // The back arrow points left; turned, it points at what the guide is about.
    level.poiner = &MakeGuide(canvas, "poiner", "hud.guideScope", Anchor::BottomRight, {-135, 570}, 90, {20, -50});
    level.poiners = &MakeGuide(canvas, "poiners", "hud.guideShoot", Anchor::BottomRight, {-440, 400}, 180, {160, -50});
    level.poiners->SetActive(false);

    GameObject& look = MakeGroup(canvas, "lifeorright", {0, 220}, {760, 110});
    ui::Image& plate = MakeBox(look, "plate", {0, 0}, {760, 100}, Palette::Night.WithAlpha(0.7f), 50);
    plate.raycastTarget = false;
    OutlineOverScene(MakeLabel(look, "caption", "hud.guideLook", {0, 0}, {560, 100}, LabelLook{40, Palette::Text}));
    MakeIcon(look, "left", UiKit::Icon::Back, {-330, 0}, 70).SetColor(Palette::TealLight);
    ui::Image& right = MakeIcon(look, "right", UiKit::Icon::Back, {330, 0}, 70);
    right.SetColor(Palette::TealLight);
    right.gameObject().transform().SetLocalEulerAngles({0, 0, 180});
    level.lifeorright = &look;
}

}  // namespace

void BuildHud(GameObject& canvas, UI::GameMainUI& level, GameObject& camera) {
    BuildCountdown(canvas, level);
    BuildCombo(canvas);
    BuildHints(canvas, level, camera);
    BuildGuides(canvas, level);
}

}  // namespace game::gamescene
