// The root of a UI: a portrait reference surface of 1080 x 1920 units scaled to the screen.
//
// Scaling follows "scale with the screen size, matching width and height halfway": the factor is
// the geometric mean of screenWidth / 1080 and screenHeight / 1920 (matchWidthOrHeight 0.5), so a
// screen of the reference shape shows exactly 1080 x 1920 units, and a longer or wider screen
// gives the canvas a little more room on its long side. matchWidthOrHeight 0 matches the width
// only, 1 the height only; Expand and Shrink take the smaller or larger of the two ratios instead.
//
// Letterbox keeps the reference surface whole and in proportion on any window shape: the factor
// is the smaller ratio and the canvas rectangle is exactly the reference surface, centred; the
// bands left over on the long side are painted in bandColor (nothing when it is clear), over
// whatever the canvas itself would spill there.
//
// Put a Canvas on a top-level object: its rectangle is the whole screen (the centred box with
// Letterbox). Canvases are drawn, and
// take presses, in sortOrder (higher on top; equal orders in hierarchy order, later on top);
// inside a canvas later siblings are on top. A Canvas below another canvas is part of that one
// and its sortOrder is not used.
#pragma once
#include "engine/core/Component.h"
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

enum class ScreenMatch {
    MatchWidthOrHeight,  // blend of the two ratios by matchWidthOrHeight
    Expand,              // the smaller ratio: the whole reference surface stays visible
    Shrink,              // the larger ratio: the reference surface covers the screen
    Letterbox,           // the smaller ratio, and the canvas is the reference surface, centred
};

class Canvas : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};

    Canvas();  // makes sure the engine's event system and layout pass exist

    int sortOrder = 0;
    Vector2 referenceResolution = kReferenceResolution;
    ScreenMatch screenMatch = ScreenMatch::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    Color bandColor{0, 0, 0, 0};  // Letterbox: the screen outside the canvas

    // The bands of a letterboxed canvas in screen pixels: none, or two (left and right, or
    // bottom and top).
    std::vector<Rect> Bands() const;
    // A point of the letterboxed reference surface (origin bottom left) in screen pixels.
    static Vector2 LetterboxToScreen(Vector2 point, Vector2 screen, Vector2 reference = kReferenceResolution);

    float scaleFactor() const;  // canvas units to pixels on the current screen
    Vector2 size() const;       // the screen in canvas units

    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatch match, float matchWidthOrHeight);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
