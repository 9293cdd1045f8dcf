/*
 * Derives a canvas's scale, size and letterbox bands from the screen, and keeps the canvas in the
 * registry while it is enabled. ScaleFor is the shared core: scaleFactor feeds it the current
 * screen, and size, Bands and LetterboxToScreen build on the factor. No result is stored here, so
 * a resized screen shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/Screen.h"
#include "engine/ui/detail/CanvasRegistry.h"

namespace engine::ui {

Canvas::Canvas() {
    Engine& engine = Engine::Current();
    engine.Service<EventSystem>();
    engine.Service<LayoutRebuilder>();
    engine.Service<detail::CanvasRegistry>();
}

void Canvas::OnEnable() { Engine::Current().Service<detail::CanvasRegistry>().Add(*this); }

void Canvas::OnDisable() {
    // Only looks the registry up, so disabling never creates one just to leave it.
    if (auto* registry = Engine::Current().FindService<detail::CanvasRegistry>()) registry->Remove(*this);
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatch match, float matchWidthOrHeight) {
    // Guards the divisions below; a reference without area gives a factor of 1.
    if (reference.x <= 0 || reference.y <= 0) return 1;
    const float rw = screen.x / reference.x;
    const float rh = screen.y / reference.y;
    switch (match) {
        case ScreenMatch::Expand:
        case ScreenMatch::Letterbox: return std::min(rw, rh);
        case ScreenMatch::Shrink: return std::max(rw, rh);
        case ScreenMatch::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps the result fair to both sides (halfway = geometric mean).
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // On a 1080 x 2400 screen with the default reference the ratios are 1 and 1.25, and halfway
    // gives sqrt(1.25), about 1.118.
    return std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), t));
}

float Canvas::scaleFactor() const {
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, referenceResolution,
                    screenMatch, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    if (screenMatch == ScreenMatch::Letterbox) return referenceResolution;
    const float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

std::vector<Rect> Canvas::Bands() const {
    if (screenMatch != ScreenMatch::Letterbox) return {};
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // On a 1920 x 1920 screen with the default reference the factor is 1, the box is 1080 x 1920
    // and each side band is 420 pixels wide.
    const Vector2 box = referenceResolution * scaleFactor();
    const Vector2 margin = (screen - box) * 0.5f;
    // Half a pixel or less is rounding, not a band.
    if (margin.x > 0.5f) return {Rect{0, 0, margin.x, screen.y}, Rect{screen.x - margin.x, 0, margin.x, screen.y}};
    if (margin.y > 0.5f) return {Rect{0, 0, screen.x, margin.y}, Rect{0, screen.y - margin.y, screen.x, margin.y}};
    return {};
}

Vector2 Canvas::LetterboxToScreen(Vector2 point, Vector2 screen, Vector2 reference) {
    const float s = ScaleFor(screen, reference, ScreenMatch::Letterbox, 0);
    return (screen - reference * s) * 0.5f + point * s;
}

}  // namespace engine::ui
