// Item Icon: one counter icon of the level overlay, a target mark while its target is still to
// be hit and a struck-out mark once it has been.
#include <string>

#include "Content/Templates/LevelItemTemplates.h"
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/ItemObject/Icon.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The other sizes follow from this one, except the ring's thickness: the target mark is 72 * 0.7 =
// 50.4 across, the cross 72 * 0.6 = 43.2.
constexpr float kSide = 72;

void BuildIcon(engine::GameObject& root) {
    namespace kit = UiKit;
    engine::ui::RectTransform::Of(root).SetRect(kit::Anchor::Center, {0, 0}, {kSide, kSide});

    // The ring and the mark are children of this disc, so switching its object on or off takes the
    // whole open state with it.
    engine::ui::Image& open = kit::MakeBox(root, "openIcon", {0, 0}, {kSide, kSide}, kit::Palette::NightLight.WithAlpha(0.85f));
    open.shape = engine::ui::ImageShape::Circle;
    open.raycastTarget = false;
    engine::ui::Image& ring = kit::MakeBox(open.gameObject(), "ring", {0, 0}, {kSide, kSide}, kit::Palette::Orange);
    ring.shape = engine::ui::ImageShape::Ring;
    ring.ringThickness = 5;
    ring.raycastTarget = false;
    engine::ui::Image& mark = kit::MakeIcon(open.gameObject(), "mark", kit::Icon::Crosshair, {0, 0}, kSide * 0.7f);
    mark.SetColor(kit::Palette::Orange);

    engine::ui::Image& closed = kit::MakeBox(root, "closeIcon", {0, 0}, {kSide, kSide}, kit::Palette::Night.WithAlpha(0.6f));
    closed.shape = engine::ui::ImageShape::Circle;
    closed.raycastTarget = false;
    engine::ui::Image& cross = kit::MakeIcon(closed.gameObject(), "mark", kit::Icon::Close, {0, 0}, kSide * 0.6f);
    cross.SetColor(kit::Palette::Red);
    // Both states occupy the same square, so one has to be hidden; a new icon starts as not yet
    // hit.
    closed.gameObject().SetActive(false);

    // The leading :: selects the component from the global namespace; kit::Icon is the set of
    // pictures used above.
    auto& counter = root.AddComponent<::Icon>();
    counter.openIcon = &open.gameObject();
    counter.closeIcon = &closed.gameObject();
}

}  // namespace

void RegisterIconTemplate() { engine::Resources::RegisterTemplate(std::string(kItemFolder) + "Icon", BuildIcon); }

}  // namespace game
