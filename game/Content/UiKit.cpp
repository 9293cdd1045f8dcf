/*
 * Builds the widgets as small trees of objects under a parent the caller gives, and keeps no state
 * between calls. Most builders go through Element, which makes a rect at the parent's centre, and
 * Shape, which puts a coloured image on it. Text in frames, buttons and badges passes through
 * MakeLabel, the one place where a language key is told from plain text. Children are made back to
 * front, so the order of the calls inside a builder is the drawing order and can't be shuffled
 * freely.
 */
#include "Content/UiKit.h"

#include <algorithm>

#include "Scripts/Data/UiText.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::UiKit {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

constexpr float kFrameBorder = 6;
constexpr float kTitleBarHeight = 120;
constexpr float kFrameMargin = 28;
constexpr float kButtonSide = 12;  // how far the base shows under a raised face

struct ButtonColors {
    Color face, base;
};

// The switch has no default, so a compiler that checks enum switches can point out a style added
// without its colours.
ButtonColors ColorsOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return {Palette::Orange, Palette::OrangeDark};
        case ButtonStyle::Gold: return {Palette::Gold, Palette::GoldDark};
        case ButtonStyle::Secondary: return {Palette::Teal, Palette::TealDark};
        case ButtonStyle::Danger: return {Palette::Red, Palette::RedDark};
        case ButtonStyle::Dark: return {Palette::NightLight, Palette::TealDark};
    }
    // Reached only by a value outside the enum; it falls back to the Primary pair.
    return {Palette::Orange, Palette::OrangeDark};
}

// Callers that need another anchor move the element afterwards with Pin, or set the anchors on a
// rect they create themselves.
ui::RectTransform& Element(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
    ui::RectTransform& rect = ui::RectTransform::Create(std::move(name), parent);
    rect.SetRect(Anchor::Center, position, size);
    return rect;
}

// Adds a new image on each call, so use it once per object. It leaves raycastTarget at the image's
// default; decoration that must let presses through has to clear it on the returned image.
ui::Image& Shape(GameObject& on, Color color, float radius) {
    ui::Image& image = on.AddComponent<ui::Image>();
    image.SetColor(color);
    image.shape = radius > 0 ? ui::ImageShape::RoundedRect : ui::ImageShape::Rect;
    image.cornerRadius = radius;
    return image;
}

}  // namespace

// [SECTION] Placement

ui::RectTransform& Pin(GameObject& element, Vector2 anchor, Vector2 position) {
    ui::RectTransform& rect = ui::RectTransform::Of(element);
    // The current size is handed back to SetRect, so only the anchor and position change. Pinned
    // to Top at {0, -150}, an element has its top edge 150 units below its parent's top.
    rect.SetRect(anchor, position, rect.sizeDelta());
    return rect;
}

// Replaces whatever position and size the element was made with.
ui::RectTransform& Fill(GameObject& element, float margin) {
    ui::RectTransform& rect = ui::RectTransform::Of(element);
    rect.Stretch(margin, margin, margin, margin);
    return rect;
}

// The group carries no image, so it draws nothing itself.
GameObject& MakeGroup(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
    return Element(parent, std::move(name), position, size).gameObject();
}

// [SECTION] Screens and panels

PanelRoot MakePanelRoot(GameObject& root, int sortOrder, Backdrop backdrop) {
    ui::RectTransform::Of(root).Stretch();
    // A canvas already on the root is reused, so the root doesn't end up with two.
    ui::Canvas& canvas = root.GetComponent<ui::Canvas>() ? *root.GetComponent<ui::Canvas>() : root.AddComponent<ui::Canvas>();
    canvas.sortOrder = sortOrder;
    // Every screen keeps its portrait design on any window: the canvas is the 1080 x 1920 box,
    // centred. Full screens fill the bands with the night colour, modal panels dim them as
    // they dim the box; bars and the level's overlay leave them to the 3D view.
    canvas.screenMatch = ui::ScreenMatch::Letterbox;
    // Matched by exact value: any other sort order counts as not full screen. Dim is tested first,
    // and it is the default argument, so a full screen gets its night-blue bands only when it
    // passes Clear or None.
    const bool fullScreen = sortOrder == kSortBackground || sortOrder == kSortMenu || sortOrder == kSortLoading;
    if (backdrop == Backdrop::Dim)
        canvas.bandColor = Palette::Dim;
    else if (fullScreen)
        canvas.bandColor = Palette::NightDeep;
    ui::Image* image = nullptr;
    if (backdrop != Backdrop::None) {
        // Made before the caller adds its widgets, so that it lies beneath them.
        ui::RectTransform& rect = ui::RectTransform::Create("backdrop", root);
        rect.Stretch();
        image = &Shape(rect.gameObject(), backdrop == Backdrop::Dim ? Palette::Dim : Color::clear(), 0);
        image->raycastTarget = true;  // presses stop here, clear or not
    }
    return {root, canvas, image};
}

Frame MakeFrame(GameObject& parent, std::string name, Vector2 size, std::string title, Vector2 position) {
    // Layers, bottom first: a soft shadow, the teal border, the night-blue body.
    ui::RectTransform& frame = Element(parent, std::move(name), position, size);
    ui::RectTransform& shadow = ui::RectTransform::Create("shadow", frame.gameObject());
    // Stretch takes left, bottom, right, top, and negative margins reach outside the parent. The
    // shadow sticks out 18 units below but only 4 above, so it seems to fall downward.
    shadow.Stretch(-10, -18, -10, -4);
    Shape(shadow.gameObject(), Palette::Shadow, 52).raycastTarget = false;
    ui::RectTransform& border = ui::RectTransform::Create("border", frame.gameObject());
    border.Stretch();
    Shape(border.gameObject(), Palette::Teal, 44);

    ui::RectTransform& body = ui::RectTransform::Create("body", frame.gameObject());
    body.Stretch(kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder);
    Shape(body.gameObject(), Palette::Night, 40);

    ui::RectTransform& bar = ui::RectTransform::Create("titleBar", body.gameObject());
    // Anchored along the body's whole top edge with the pivot there: a width delta of 0 means full
    // width, and the height grows downward.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, 0});
    bar.SetSizeDelta({0, kTitleBarHeight});
    Shape(bar.gameObject(), Palette::TealDark, 40);
    // Square off the bar's lower corners so that it meets the body in a straight line.
    ui::RectTransform& seam = ui::RectTransform::Create("seam", bar.gameObject());
    seam.SetAnchors({0, 0}, {1, 0});
    seam.SetPivot({0.5f, 0});
    seam.SetAnchoredPosition({0, 0});
    // Taller than the bar's corner radius of 40, so the rounded corners are covered completely.
    seam.SetSizeDelta({0, 44});
    Shape(seam.gameObject(), Palette::TealDark, 0);
    ui::RectTransform& line = ui::RectTransform::Create("line", bar.gameObject());
    line.SetAnchors({0, 0}, {1, 0});
    // The middle pivot makes the line straddle the bar's lower edge, 2 units on either side.
    line.SetPivot({0.5f, 0.5f});
    line.SetAnchoredPosition({0, 0});
    line.SetSizeDelta({0, 4});
    Shape(line.gameObject(), Palette::Gold.WithAlpha(0.8f), 0);

    ui::Text& titleText = MakeLabel(bar.gameObject(), "title", std::move(title), {0, 4}, {size.x - 80, kTitleBarHeight},
                                    LabelLook{54, Palette::Text});
    Fill(titleText.gameObject(), 0);

    ui::RectTransform& content = ui::RectTransform::Create("content", body.gameObject());
    // The top margin also clears the title bar. A 900 x 1100 frame has a body of 888 x 1088 and a
    // content area of 832 x 912, whose centre lies 60 units below the frame's centre.
    content.Stretch(kFrameMargin, kFrameMargin, kFrameMargin, kTitleBarHeight + kFrameMargin);

    return {frame.gameObject(), content.gameObject(), titleText};
}

ui::Image& MakeBox(GameObject& parent, std::string name, Vector2 position, Vector2 size, Color color, float radius) {
    return Shape(Element(parent, std::move(name), position, size).gameObject(), color, radius);
}

// [SECTION] Widgets

ui::Button& MakeButton(GameObject& parent, std::string name, std::string label, Vector2 position, Vector2 size,
                       ButtonLook look) {
    const ButtonColors colors = ColorsOf(look.style);
    // For a rounded rectangle the radius is 40% of the height, capped at 36: a height of 80 gives
    // 32, one of 130 would give 52 and is held at 36.
    const float radius = look.round ? std::min(size.x, size.y) * 0.5f : std::min(36.0f, size.y * 0.4f);

    // Layers, bottom first: a drop shadow, the darker base that reads as the button's side, and
    // the face raised on it. The root takes the presses; the tint darkens the face.
    ui::RectTransform& root = Element(parent, std::move(name), position, size);
    // Fully transparent, but it spans the whole button. The layers above it take no presses, so a
    // press anywhere on the button lands on the object that holds the Button.
    ui::Image& hitArea = Shape(root.gameObject(), Color::clear(), 0);
    hitArea.raycastTarget = true;
    ui::Button& button = root.gameObject().AddComponent<ui::Button>();
    auto layer = [&](const char* layerName, Color color, float left, float bottom, float right, float top) -> ui::Image& {
        ui::RectTransform& rect = ui::RectTransform::Create(layerName, root.gameObject());
        rect.Stretch(left, bottom, right, top);
        ui::Image& image = Shape(rect.gameObject(), color, look.round ? 0 : radius);
        // Shape picks only between the two rectangle kinds, so the disc has to be set after it.
        if (look.round) image.shape = ui::ImageShape::Circle;
        image.raycastTarget = false;
        return image;
    };
    layer("shadow", Palette::Shadow, -4, -10, -4, 6);
    layer("base", colors.base, 0, 0, 0, 0);
    // Raised by kButtonSide at the bottom only: a 130-unit button has a 118-unit face centred 6
    // units above the root's centre. Icon and label are children of the face, so they centre on
    // it.
    ui::Image& faceImage = layer("face", colors.face, 0, kButtonSide, 0, 0);
    GameObject& face = faceImage.gameObject();
    // A strip of light along the top edge of the face.
    if (!look.round) {
        ui::RectTransform& shine = ui::RectTransform::Create("shine", face);
        shine.SetAnchors({0, 1}, {1, 1});
        shine.SetPivot({0.5f, 1});
        shine.SetAnchoredPosition({0, -6});
        // Shortened by one radius at each end to stay on the straight part of the edge: 420 wide
        // with radius 36 leaves 348.
        shine.SetSizeDelta({-2 * radius, 8});
        Shape(shine.gameObject(), Color::white().WithAlpha(0.28f), 4).raycastTarget = false;
    }

    button.targetGraphic = &faceImage;
    // White is the neutral tint, so the face shows its own colour at rest.
    button.normalColor = Color::white();
    button.pressedColor = {0.72f, 0.72f, 0.72f, 1};
    button.disabledColor = {0.55f, 0.55f, 0.6f, 0.8f};

    const float faceHeight = size.y - kButtonSide;
    if (look.icon && label.empty()) {
        const float iconSize = std::min(faceHeight, size.x) * 0.7f;
        MakeIcon(face, "icon", *look.icon, {0, 0}, iconSize);
    } else if (look.icon) {
        // Icon and label side by side, centred together on the face.
        constexpr float kGap = 16, kPadding = 24;
        // Limited by height and by width, so that a narrow button keeps room for its text. At 420
        // x 130 the icon is 82.6 and 273.4 remains for the label; the max below stops that
        // remainder from going negative.
        const float iconSize = std::min(faceHeight * 0.7f, size.x * 0.3f);
        const float available = std::max(0.0f, size.x - 2 * kPadding - iconSize - kGap);
        const bool onGold = look.style == ButtonStyle::Gold;
        ui::Text& text = MakeLabel(face, "label", std::move(label), {0, 0}, {available, faceHeight},
                                   LabelLook{look.fontSize, onGold ? Palette::NightDeep : Palette::Text,
                                             ui::TextAnchor::MiddleLeft, !onGold});
        // The label must exist, with its font size set, before it can be measured, so it is made
        // before the icon. Text wider than its box counts as the box's width.
        const float textWidth = std::min(text.preferredSize().x, available);
        // Left edge of the icon, gap and text taken as one block. With an 82.6 icon and text 150
        // wide it is -124.3: the icon's centre goes to -83 and the text box starts at -25.7, 16
        // past the icon. The text is left-aligned, so it begins at that edge however wide its box
        // is.
        const float left = -(iconSize + kGap + textWidth) * 0.5f;
        MakeIcon(face, "icon", *look.icon, {left + iconSize * 0.5f, 0}, iconSize);
        text.rectTransform()->SetAnchoredPosition({left + iconSize + kGap + available * 0.5f, 0});
    } else if (!label.empty()) {
        // Dark letters on the bright gold face; white on every other.
        const bool onGold = look.style == ButtonStyle::Gold;
        MakeLabel(face, "label", std::move(label), {0, 0}, {size.x - 48, faceHeight},
                  LabelLook{look.fontSize, onGold ? Palette::NightDeep : Palette::Text, ui::TextAnchor::MiddleCenter,
                            !onGold});
    }
    return button;
}

ui::Button& MakeIconButton(GameObject& parent, std::string name, Icon icon, Vector2 position, float size,
                           ButtonStyle style) {
    ButtonLook look;
    look.style = style;
    look.icon = icon;
    look.round = true;
    // The empty label leads MakeButton to its icon-only branch, where the icon takes 70% of the
    // smaller face side: 75.6 for a size of 120.
    return MakeButton(parent, std::move(name), "", position, {size, size}, look);
}

ui::Text& MakeLabel(GameObject& parent, std::string name, std::string text, Vector2 position, Vector2 size,
                    LabelLook look) {
    ui::RectTransform& rect = Element(parent, std::move(name), position, size);
    ui::Text& label = rect.gameObject().AddComponent<ui::Text>();
    // A key of the text tables shows the text in the player's language, and follows it.
    if (UiText::IsKey(text))
        UI::LocalizedText::Show(label, std::move(text));
    else
        label.SetText(std::move(text));
    label.SetColor(look.color);
    label.fontSize = look.fontSize;
    label.alignment = look.alignment;
    // Keeps a label from catching the press meant for the button under it.
    label.raycastTarget = false;
    if (look.shadow) {
        label.effect = ui::TextEffect::Shadow;
        label.effectColor = Palette::Shadow;
        // Grows with the font but is at least 2 units: 44 gives 2.64, and sizes under about 33
        // give 2. Negative y points down.
        label.effectDistance = {0, -std::max(2.0f, look.fontSize * 0.06f)};
    }
    return label;
}

// Takes the place of the shadow MakeLabel may have set, since a text has one effect. The width
// comes from the current font size, so set that first: 60 gives 4.8, and small text gets at least
// 3.
void OutlineOverScene(ui::Text& text) {
    text.effect = ui::TextEffect::Outline;
    text.effectColor = Palette::NightDeep.WithAlpha(0.95f);
    const float width = std::max(3.0f, text.fontSize * 0.08f);
    text.effectDistance = {width, -width};
}

ui::Image& MakeIcon(GameObject& parent, std::string name, Icon icon, Vector2 position, float size) {
    ui::Image& image = Element(parent, std::move(name), position, {size, size}).gameObject().AddComponent<ui::Image>();
    image.SetPicture(IconImage(icon));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

ui::Slider& MakeProgressBar(GameObject& parent, std::string name, Vector2 position, Vector2 size, Color fill,
                            float maxValue) {
    ui::RectTransform& root = Element(parent, std::move(name), position, size);
    // Half the height gives round ends. Each inner layer's radius shrinks by its inset, so the
    // curves stay concentric: a bar 40 high uses 20, 17 and 15. At a height of 10 or less the
    // fill's radius reaches zero and Shape makes it square.
    const float radius = size.y * 0.5f;
    Shape(root.gameObject(), Palette::Teal.WithAlpha(0.55f), radius).raycastTarget = false;
    ui::RectTransform& track = ui::RectTransform::Create("track", root.gameObject());
    track.Stretch(3, 3, 3, 3);
    Shape(track.gameObject(), Palette::NightDeep, radius - 3).raycastTarget = false;

    ui::RectTransform& area = ui::RectTransform::Create("fillArea", root.gameObject());
    area.Stretch(5, 5, 5, 5);
    ui::RectTransform& fillRect = ui::RectTransform::Create("fill", area.gameObject());
    fillRect.Stretch();
    Shape(fillRect.gameObject(), fill, radius - 5).raycastTarget = false;

    ui::Slider& slider = root.gameObject().AddComponent<ui::Slider>();
    slider.fillRect = &fillRect;
    slider.SetRange(0, maxValue);
    slider.SetValueWithoutNotify(0);
    // The fill was stretched over its whole area when made; this applies the zero value, so that
    // the bar starts out empty.
    slider.UpdateVisuals();
    return slider;
}

ui::Text& MakeBadge(GameObject& parent, std::string name, int count, Vector2 position, float size) {
    ui::RectTransform& root = Element(parent, std::move(name), position, {size, size});
    ui::Image& disc = root.gameObject().AddComponent<ui::Image>();
    disc.shape = ui::ImageShape::Circle;
    disc.SetColor(Palette::Red);
    disc.raycastTarget = false;
    // A count of zero is still drawn as "0". The returned text is a child of the disc, so hiding
    // the text alone leaves the disc visible.
    ui::Text& text = MakeLabel(root.gameObject(), "count", std::to_string(count), {0, 0}, {size, size},
                               LabelLook{size * 0.6f, Palette::Text, ui::TextAnchor::MiddleCenter, false});
    return text;
}

}  // namespace game::UiKit
