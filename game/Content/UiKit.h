// The game's one look: a night-blue and teal sniper theme with warm orange and gold for what the
// player presses and earns, and white text. Every template builder makes its widgets here, so
// that all screens match and a change of style is made in one place.
//
// Positions and sizes are canvas units (the portrait canvas is 1080 x 1920). Unless said
// otherwise an element is centred on `position` from its parent's centre; Pin() moves it to
// another anchor (a corner, an edge). Every helper names the object it makes after its `name`,
// so that automation scripts find it: name a widget after the controller field that holds it.
//
//   auto panel = UiKit::MakePanelRoot(root, UiKit::kSortPanel);
//   auto frame = UiKit::MakeFrame(root, "main", {900, 1100}, "设置 Setting");
//   auto& back = UiKit::MakeButton(frame.body, "back", "返回", {0, -420});
//   auto& coins = UiKit::MakeLabel(frame.body, "money", "100", {0, 200}, {400, 80}, 56);
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Content/UiKitPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace game::UiKit {

// [SECTION] Palette
constexpr engine::Color Rgb(unsigned hex, float alpha = 1) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

namespace Palette {
inline constexpr engine::Color Night = Rgb(0x0B1A2E);        // panel bodies
inline constexpr engine::Color NightDeep = Rgb(0x060E1C);    // screen backgrounds
inline constexpr engine::Color NightLight = Rgb(0x16304D);   // wells, bar tracks, inner boxes
inline constexpr engine::Color Teal = Rgb(0x1FA3A3);         // borders, title bars, secondary buttons
inline constexpr engine::Color TealDark = Rgb(0x0E5F66);
inline constexpr engine::Color TealLight = Rgb(0x6FE3DA);
inline constexpr engine::Color Orange = Rgb(0xFF8A1F);       // the main action
inline constexpr engine::Color OrangeDark = Rgb(0xB8560A);
inline constexpr engine::Color Gold = Rgb(0xFFC83D);         // coins, stars, highlights
inline constexpr engine::Color GoldDark = Rgb(0xB07A12);
inline constexpr engine::Color Red = Rgb(0xE5484D);          // warnings, badges, errors
inline constexpr engine::Color RedDark = Rgb(0x8E1F25);
inline constexpr engine::Color Green = Rgb(0x3CCB7F);        // success
inline constexpr engine::Color Text = Rgb(0xFFFFFF);
inline constexpr engine::Color TextDim = Rgb(0xA9BCD0);
inline constexpr engine::Color Shadow = Rgb(0x000000, 0.45f);
inline constexpr engine::Color Dim = Rgb(0x02060D, 0.72f);   // backdrop behind a modal panel
}  // namespace Palette

// [SECTION] Layering: canvas sort orders, higher on top
inline constexpr int kSortBackground = -10;  // scene backgrounds (menu art, boot screen)
inline constexpr int kSortHud = 10;          // the level's own overlay
inline constexpr int kSortMenu = 20;         // the main menu and other full screens
inline constexpr int kSortPanel = 40;        // modal panels over a screen
inline constexpr int kSortProfileBar = 60;   // the coin and power bar, over every screen
inline constexpr int kSortPopup = 80;        // messages over panels (prize, out of power)
inline constexpr int kSortLoading = 100;     // the loading panel covers everything

// [SECTION] Placement
namespace Anchor {
inline constexpr engine::Vector2 Center{0.5f, 0.5f};
inline constexpr engine::Vector2 Top{0.5f, 1};
inline constexpr engine::Vector2 Bottom{0.5f, 0};
inline constexpr engine::Vector2 Left{0, 0.5f};
inline constexpr engine::Vector2 Right{1, 0.5f};
inline constexpr engine::Vector2 TopLeft{0, 1};
inline constexpr engine::Vector2 TopRight{1, 1};
inline constexpr engine::Vector2 BottomLeft{0, 0};
inline constexpr engine::Vector2 BottomRight{1, 0};
}  // namespace Anchor

// Pins an element at one point of its parent (anchor and pivot there), `position` away from it.
engine::ui::RectTransform& Pin(engine::GameObject& element, engine::Vector2 anchor, engine::Vector2 position);
// Makes an element fill its parent, less the margins.
engine::ui::RectTransform& Fill(engine::GameObject& element, float margin = 0);
// An empty element to group others (shown and hidden together, e.g. the bar's coin group).
engine::GameObject& MakeGroup(engine::GameObject& parent, std::string name, engine::Vector2 position,
                              engine::Vector2 size);

// [SECTION] Screens and panels
enum class Backdrop {
    Dim,    // darkens what lies below and takes every press: modal panels
    Clear,  // invisible, still takes every press
    None,   // presses pass to what lies below: bars and overlays
};

struct PanelRoot {
    engine::GameObject& root;
    engine::ui::Canvas& canvas;
    engine::ui::Image* backdrop;  // null with Backdrop::None
};

// Makes `root` (a template's or scene's top-level object) a canvas drawn at `sortOrder`, with a
// backdrop child "backdrop": the 1080 x 1920 box fitted into the window, the bands beside it
// dimmed (Dim) or, for the full screens (kSortBackground, kSortMenu, kSortLoading), night blue.
PanelRoot MakePanelRoot(engine::GameObject& root, int sortOrder, Backdrop backdrop = Backdrop::Dim);

// The objects of a frame named "main":
//   main                   Frame::body, the whole frame: give it to OpenPanel / ClosePanel
//     shadow, border       its look
//     body                 the night-blue fill
//       titleBar/title     Frame::title
//       content            Frame::content, where the panel's widgets go: "main/body/content/x"
// Widgets made on Frame::body itself (a close button in the corner) are "main/x".
struct Frame {
    engine::GameObject& body;
    engine::GameObject& content;
    engine::ui::Text& title;
};

// A rounded panel frame with a teal border and a title bar. Its content area is the frame less
// the title bar and a margin; `position` places the frame's centre.
Frame MakeFrame(engine::GameObject& parent, std::string name, engine::Vector2 size, std::string title,
                engine::Vector2 position = {});

// A plain rounded box (wells, cards, list entries). radius 0 makes square corners.
engine::ui::Image& MakeBox(engine::GameObject& parent, std::string name, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color = Palette::NightLight, float radius = 20);

// [SECTION] Widgets
enum class ButtonStyle {
    Primary,    // orange: the one thing to do on a screen
    Gold,       // rewards and purchases
    Secondary,  // teal: back, close, other choices
    Danger,     // red: destructive or costly
    Dark,       // night blue with a teal edge: tool buttons, round icon buttons
};

struct ButtonLook {
    ButtonStyle style = ButtonStyle::Primary;
    float fontSize = 48;
    std::optional<Icon> icon;  // drawn left of the label, or alone without a label
    bool round = false;        // a disc rather than a rounded rectangle (icon buttons)
};

// A raised button: a coloured face over a darker base that reads as its side, a label with a
// soft shadow, and a darker tint while pressed. The object `name` carries the Button and takes
// the presses; its children are "face", "label" and, with an icon, "icon".
engine::ui::Button& MakeButton(engine::GameObject& parent, std::string name, std::string label,
                               engine::Vector2 position, engine::Vector2 size = {420, 130},
                               ButtonLook look = {});
// A round icon button (settings, close, info).
engine::ui::Button& MakeIconButton(engine::GameObject& parent, std::string name, Icon icon,
                                   engine::Vector2 position, float size = 120,
                                   ButtonStyle style = ButtonStyle::Dark);

struct LabelLook {
    float fontSize = 44;
    engine::Color color = Palette::Text;
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;
    bool shadow = true;  // a soft drop shadow, for text over pictures
};

// A text label in Chinese or Latin script; `size` is the box it is laid out (and wrapped) in.
engine::ui::Text& MakeLabel(engine::GameObject& parent, std::string name, std::string text,
                            engine::Vector2 position, engine::Vector2 size, LabelLook look = {});
inline engine::ui::Text& MakeLabel(engine::GameObject& parent, std::string name, std::string text,
                                   engine::Vector2 position, engine::Vector2 size, float fontSize,
                                   engine::Color color = Palette::Text) {
    return MakeLabel(parent, std::move(name), std::move(text), position, size, LabelLook{fontSize, color});
}

// Text drawn straight over the 3D scene: a dark outline all round, so that it reads against a
// pale sky or pavement as well as a night street.
void OutlineOverScene(engine::ui::Text& text);

// A picture drawn in code (see UiKitPictures.h), square, kept in proportion.
engine::ui::Image& MakeIcon(engine::GameObject& parent, std::string name, Icon icon, engine::Vector2 position,
                            float size = 96);

// A progress bar: a dark rounded track and a fill "fill" that grows from the left with the
// value. The slider's range is 0 ... maxValue; it takes no presses.
engine::ui::Slider& MakeProgressBar(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                    engine::Vector2 size, engine::Color fill = Palette::Gold,
                                    float maxValue = 1);

// A red disc with a white count, for the corner of a button or icon; returns the count text.
engine::ui::Text& MakeBadge(engine::GameObject& parent, std::string name, int count, engine::Vector2 position,
                            float size = 56);

}  // namespace game::UiKit
