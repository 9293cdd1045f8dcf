// The two modes of the overlay. Naked eye: a small crosshair in the middle and the sight button.
// Scope: a round lens (clear in the middle, dark all around), a duplex reticle with mil-dots,
// the crosshair `sing` whose screen point is the aim, the fire button, and under them all a
// clear full-screen area `back` that closes the scope on a tap, and the hold-breath button above
// the fire button.
#include <memory>

#include "Content/PicturePainter.h"
#include "Content/Scenes/GameSceneParts.h"
#include "Content/UiKit.h"
#include "Scripts/Aim/HitMarker.h"
#include "Scripts/Aim/HoldBreath.h"
#include "Scripts/UI/GameMainUI.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::gamescene {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kLensDiameter = 1000;
constexpr float kReticleLine = 3;
constexpr float kReticlePost = 12;
constexpr float kMilDotSpacing = 70;
constexpr Vector2 kModeButtonPosition{-200, 330};  // from the bottom-right corner
constexpr float kModeButtonSize = 250;
constexpr Vector2 kBreathButtonPosition{-200, 660};  // above the fire button
constexpr float kBreathButtonSize = 170;
const Color kReticle{0.02f, 0.02f, 0.03f, 1};
const Color kSurround{0.01f, 0.015f, 0.025f, 1};

// The lens mask: opaque outside the circle, clear inside, with a soft dark rim at the edge, the
// way a scope's field of view fades into its tube.
std::shared_ptr<const engine::Image> LensMask() {
    static const std::shared_ptr<const engine::Image> mask = [] {
        PicturePainter painter(256, 256);
        auto outside = [](float x, float y) { return x * x + y * y > 0.985f * 0.985f; };
        painter.Fill(outside, kSurround);
        for (int i = 0; i < 6; ++i) {
            const float inner = 0.86f + i * 0.02f;
            painter.Fill(PicturePainter::Ring(0, 0, inner, inner + 0.025f), kSurround.WithAlpha(0.12f + i * 0.08f));
        }
        return std::make_shared<const engine::Image>(painter.Take());
    }();
    return mask;
}

ui::Image& Solid(GameObject& parent, std::string name, Color color) {
    ui::RectTransform& rect = ui::RectTransform::Create(std::move(name), parent);
    ui::Image& image = rect.gameObject().AddComponent<ui::Image>();
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

// A dark band from the lens's edge to one side of the screen, whatever the screen's shape.
void Surround(GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
              Vector2 offsetMax) {
    ui::RectTransform& rect = *Solid(parent, name, kSurround).rectTransform();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsets(offsetMin, offsetMax);
}

void Bar(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    Solid(parent, name, kReticle).rectTransform()->SetRect(UiKit::Anchor::Center, position, size);
}

void Dot(GameObject& parent, Vector2 position, float size) {
    ui::Image& dot = Solid(parent, "milDot", kReticle);
    dot.shape = ui::ImageShape::Circle;
    dot.rectTransform()->SetRect(UiKit::Anchor::Center, position, {size, size});
}

// The lens and its reticle, pulsed by the Animator "RawImage" on each shot.
void BuildLens(GameObject& scope, UI::GameMainUI& level) {
    GameObject& lens = UiKit::MakeGroup(scope, "RawImage", {0, 0}, {kLensDiameter, kLensDiameter});
    ui::Image& mask = Solid(lens, "mask", Color::white());
    mask.SetPicture(LensMask());
    UiKit::Fill(mask.gameObject());
    ui::Image& rim = Solid(lens, "rim", {0.08f, 0.09f, 0.1f, 1});
    rim.shape = ui::ImageShape::Ring;
    rim.ringThickness = 16;
    UiKit::Fill(rim.gameObject(), -6);

    // Duplex reticle: thin lines in the middle, heavy posts towards the rim.
    const float half = kLensDiameter * 0.5f;
    const float postStart = half * 0.55f;
    Bar(lens, "lineH", {0, 0}, {kLensDiameter, kReticleLine});
    Bar(lens, "lineV", {0, 0}, {kReticleLine, kLensDiameter});
    const float postLength = half - postStart;
    const float postCentre = postStart + postLength * 0.5f;
    Bar(lens, "postLeft", {-postCentre, 0}, {postLength, kReticlePost});
    Bar(lens, "postRight", {postCentre, 0}, {postLength, kReticlePost});
    Bar(lens, "postBottom", {0, -postCentre}, {kReticlePost, postLength});
    for (int i = 1; i * kMilDotSpacing < postStart - 10; ++i) {
        const float d = i * kMilDotSpacing;
        Dot(lens, {d, 0}, 11);
        Dot(lens, {-d, 0}, 11);
        Dot(lens, {0, d}, 11);
        Dot(lens, {0, -d}, 11);
    }

    auto& pulse = lens.AddComponent<engine::Animator>();
    pulse.AddTriggerClip("Lens", engine::AnimClip::Pulse(1.04f, 0.18f), nullptr, engine::Retrigger::Restart);
    level.RawImage = &pulse;
}

// A white open crosshair, the naked-eye sight and the fire button's glyph.
void OpenCrosshair(GameObject& parent, float size, float thickness, Color color) {
    ui::Image& ring = Solid(parent, "ring", color);
    ring.shape = ui::ImageShape::Ring;
    ring.ringThickness = thickness;
    ring.rectTransform()->SetRect(UiKit::Anchor::Center, {0, 0}, {size, size});
    const float tick = size * 0.3f;
    for (int side = 0; side < 4; ++side) {
        const Vector2 dir = side == 0 ? Vector2{1, 0} : side == 1 ? Vector2{-1, 0} : side == 2 ? Vector2{0, 1} : Vector2{0, -1};
        const Vector2 extent = dir.x != 0 ? Vector2{tick, thickness} : Vector2{thickness, tick};
        Solid(parent, "tick", color).rectTransform()->SetRect(UiKit::Anchor::Center, dir * (size * 0.5f), extent);
    }
}

// The two mode buttons share the spot at the bottom right: sight while the scope is closed,
// fire while it is open.
ui::Button& ModeButton(GameObject& parent, const char* name, const char* caption, UiKit::ButtonStyle style,
                       bool crosshairIcon) {
    UiKit::ButtonLook look;
    look.style = style;
    look.round = true;
    if (crosshairIcon) look.icon = UiKit::Icon::Crosshair;
    ui::Button& button = UiKit::MakeButton(parent, name, "", {0, 0}, {kModeButtonSize, kModeButtonSize}, look);
    if (!crosshairIcon)
        if (GameObject* face = button.gameObject().FindChild("face")) OpenCrosshair(*face, kModeButtonSize * 0.5f, 10, Color::white());
    UiKit::Pin(button.gameObject(), UiKit::Anchor::BottomRight, kModeButtonPosition);
    UiKit::OutlineOverScene(UiKit::MakeLabel(button.gameObject(), "caption", caption, {0, -kModeButtonSize * 0.5f - 36},
                                             {300, 60}, UiKit::LabelLook{44, UiKit::Palette::Text}));
    return button;
}

// The hold-breath button: a round button with lungs' worth of gauge under its caption. Its face
// takes the state's colour (HoldBreath::ShowState).
void BuildBreath(GameObject& scope, HoldBreath& breath) {
    UiKit::ButtonLook look;
    look.style = UiKit::ButtonStyle::Dark;
    look.round = true;
    ui::Button& button = UiKit::MakeButton(scope, "breath", "", {0, 0}, {kBreathButtonSize, kBreathButtonSize}, look);
    if (GameObject* face = button.gameObject().FindChild("face")) {
        // A pair of lungs: two tall ovals about a short windpipe.
        for (float side : {-1.0f, 1.0f}) {
            ui::Image& lung = Solid(*face, "lung", Color::white().WithAlpha(0.9f));
            lung.shape = ui::ImageShape::Circle;
            lung.rectTransform()->SetRect(UiKit::Anchor::Center, {side * 24, -8}, {40, 70});
        }
        Solid(*face, "windpipe", Color::white().WithAlpha(0.9f)).rectTransform()->SetRect(UiKit::Anchor::Center, {0, 30},
                                                                                         {9, 36});
    }
    UiKit::Pin(button.gameObject(), UiKit::Anchor::BottomRight, kBreathButtonPosition);
    const float below = -kBreathButtonSize * 0.5f;
    UiKit::OutlineOverScene(UiKit::MakeLabel(button.gameObject(), "caption", "hud.breath", {0, below - 32}, {300, 56},
                                             UiKit::LabelLook{40, UiKit::Palette::Text}));
    ui::Slider& gauge =
        UiKit::MakeProgressBar(button.gameObject(), "breathGauge", {0, below - 72}, {150, 16}, UiKit::Palette::TealLight);
    gauge.SetValueWithoutNotify(1);

    breath.breath = &button;
    breath.breathGauge = &gauge;
    if (GameObject* face = button.gameObject().FindChild("face")) breath.breathFace = face->GetComponent<ui::Graphic>();
    breath.readyColor = UiKit::Palette::Teal;
    breath.holdingColor = UiKit::Palette::Gold;
    breath.recoveringColor = UiKit::Palette::TealDark.WithAlpha(0.6f);
    engine::Handle<HoldBreath> self(&breath);
    button.onClick.AddListener([self] {
        if (self) self->Press();
    });
}

}  // namespace

void BuildScope(GameObject& canvas, UI::GameMainUI& level, HoldBreath& breath) {
    // Scope overlay, hidden until the scope first opens.
    GameObject& scope = UiKit::MakeGroup(canvas, "Gamesight", {0, 0}, {0, 0});
    UiKit::Fill(scope);

    // First, so that every other button of the overlay lies over it.
    ui::RectTransform& backRect = ui::RectTransform::Create("back", scope);
    backRect.Stretch();
    ui::Image& backArea = backRect.gameObject().AddComponent<ui::Image>();
    backArea.SetColor(Color::clear());
    backArea.raycastTarget = true;
    ui::Button& back = backRect.gameObject().AddComponent<ui::Button>();
    back.transition = ui::SelectionTransition::None;
    level.back = &back;

    const float half = kLensDiameter * 0.5f;
    Surround(scope, "surroundTop", {0, 0.5f}, {1, 1}, {0, half}, {0, 0});
    Surround(scope, "surroundBottom", {0, 0}, {1, 0.5f}, {0, 0}, {0, -half});
    Surround(scope, "surroundLeft", {0, 0.5f}, {0.5f, 0.5f}, {0, -half}, {-half, half});
    Surround(scope, "surroundRight", {0.5f, 0.5f}, {1, 0.5f}, {half, -half}, {0, half});
    BuildLens(scope, level);

    ui::Image& centre = Solid(scope, "sing", UiKit::Palette::Red);
    centre.shape = ui::ImageShape::Circle;
    centre.rectTransform()->SetRect(UiKit::Anchor::Center, {0, 0}, {9, 9});
    level.sing = &centre.gameObject();

    // The hit marker: four strokes on the diagonals around the crosshair, flashed by a hit. It
    // lies over both modes, so the scope closing after the shot does not cut it short.
    GameObject& marker = UiKit::MakeGroup(canvas, "hitMarker", {0, 0}, {120, 120});
    auto& hitMarker = marker.AddComponent<HitMarker>();
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2 dir{corner % 2 == 0 ? 1.0f : -1.0f, corner < 2 ? 1.0f : -1.0f};
        ui::Image& stroke = Solid(marker, "stroke", Color::white());
        stroke.raycastTarget = false;
        stroke.rectTransform()->SetRect(UiKit::Anchor::Center, dir * 34, {34, 7});
        stroke.gameObject().transform().SetLocalEulerAngles({0, 0, dir.x * dir.y > 0 ? 45.0f : -45.0f});
        hitMarker.strokes.push_back(&stroke);
    }

    level.launch = &ModeButton(scope, "launch", "hud.fire", UiKit::ButtonStyle::Danger, false);
    BuildBreath(scope, breath);
    level.Gamesight = &scope;
    scope.SetActive(false);

    // Naked eye: a small open crosshair in the middle of the screen.
    GameObject& sight = UiKit::MakeGroup(canvas, "sight", {0, 0}, {90, 90});
    OpenCrosshair(sight, 90, 4, Color::white().WithAlpha(0.85f));
    level.sight = &sight;

    // The sight button's group: shown at once whenever the scope is closed.
    GameObject& naked = UiKit::MakeGroup(canvas, "sing_1", {0, 0}, {0, 0});
    UiKit::Fill(naked);
    ui::Image& dot = Solid(naked, "centreDot", UiKit::Palette::Red.WithAlpha(0.9f));
    dot.shape = ui::ImageShape::Circle;
    dot.rectTransform()->SetRect(UiKit::Anchor::Center, {0, 0}, {8, 8});
    ui::Button& sightButton = ModeButton(naked, "sightBu", "hud.scope", UiKit::ButtonStyle::Secondary, true);
    level.sightBu = &sightButton.gameObject();
    level.sing_1 = &naked;
}

}  // namespace game::gamescene
