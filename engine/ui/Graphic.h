// Base of everything a canvas draws: a colour with alpha and whether presses stop at it.
// A graphic that is a raycast target takes the presses on its rectangle, even when it is fully
// transparent, so a clear full-screen image is a press blocker.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiPlacement.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    // The tint with which a button shows that it is pressed or disabled; multiplies the colour
    // when drawn, so color() keeps reading what the game set.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color drawColor() const { return color_ * stateTint_; }

    RectTransform* rectTransform() const;

    // Appends the quads of this graphic, placed at `where`, in painting order.
    virtual void AppendQuads(const UiPlacement& where, std::vector<UiQuad>& out) = 0;

protected:
    // A quad covering `local` (element units) with the texture part `uv`.
    static void AppendRect(const UiPlacement& where, Rect local, Vector4 uv, const engine::Image* texture, Color color,
                           std::vector<UiQuad>& out);

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

}  // namespace engine::ui
