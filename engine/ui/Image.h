// A picture or a plain coloured shape. Without a picture the colour fills a shape drawn in code
// (rectangle, rounded rectangle, disc or ring), so panels look finished without art; with a
// picture the colour tints it. A filled image shows only the fillAmount part of itself, from
// its fill origin, for progress bars.
#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageShape { Rect, RoundedRect, Circle, Ring };
enum class FillMethod { None, Horizontal, Vertical };
enum class FillOrigin { Start, End };  // Start: left or bottom; End: right or top

class Image : public Graphic {
public:
    const std::shared_ptr<const engine::Image>& picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const engine::Image> picture) { picture_ = std::move(picture); }
    void SetNativeSize();        // one canvas unit per picture pixel
    bool preserveAspect = false; // fit the picture inside the rect instead of stretching it

    // [Shape] used without a picture; sizes in canvas units
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 24;    // RoundedRect; at most half the shorter side
    float ringThickness = 12;   // Ring

    // [Fill]
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0 ... 1

    void AppendQuads(const UiPlacement& where, std::vector<UiQuad>& out) override;

private:
    Rect VisibleRect(const Rect& r, Vector4& uv) const;
    void AppendRoundedRect(const UiPlacement& where, Rect r, Color color, std::vector<UiQuad>& out) const;

    std::shared_ptr<const engine::Image> picture_;
    float fillAmount_ = 1;
};

}  // namespace engine::ui
