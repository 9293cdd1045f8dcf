// Item Money: the coin that flies from the lucky wheel to the profile bar's coin icon, with the
// same soft glow as the star of a level entry.
#include <string>

#include "Content/Templates/RewardTemplates.h"
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

void BuildMoney(engine::GameObject& root) {
    using namespace UiKit;
    engine::ui::RectTransform::Of(root).SetRect(Anchor::Center, {0, 0}, {200, 200});
    engine::ui::Image& glow = MakeBox(root, "glow", {0, 0}, {270, 270}, Palette::Gold.WithAlpha(0.28f));
    glow.shape = engine::ui::ImageShape::Circle;
    glow.raycastTarget = false;
    MakeIcon(root, "image", Icon::Coin, {0, 0}, 200);
}

}  // namespace

void RegisterMoneyTemplate() { engine::Resources::RegisterTemplate(std::string(kItemFolder) + "Money", BuildMoney); }

}  // namespace game
