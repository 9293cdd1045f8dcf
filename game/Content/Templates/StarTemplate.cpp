// Item Star: the gold star that flies off when a level is entered (and from the lucky wheel),
// with a soft glow around it.
#include <string>

#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

void BuildStar(engine::GameObject& root) {
    using namespace UiKit;
    engine::ui::RectTransform::Of(root).SetRect(Anchor::Center, {0, 0}, {220, 220});
    engine::ui::Image& glow = MakeBox(root, "glow", {0, 0}, {300, 300}, Palette::Gold.WithAlpha(0.28f));
    glow.shape = engine::ui::ImageShape::Circle;
    glow.raycastTarget = false;
    MakeIcon(root, "image", Icon::Star, {0, 0}, 220);
}

}  // namespace

void RegisterStarTemplate() { engine::Resources::RegisterTemplate(std::string(kItemFolder) + "Star", BuildStar); }

}  // namespace game
