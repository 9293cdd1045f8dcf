// Panel LoadPanel, the loading screen of a level: it covers everything while the level scene
// loads and builds, with the night city, a title, the progress bar and a hint for the player.
#include "Content/NightCity.h"
#include "Content/Templates/Templates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/LoadMainUI.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

void BuildLoadPanel(engine::GameObject& root) {
    using namespace UiKit;
    namespace ui = engine::ui;
    // Opaque and over everything: the scene switch happens behind it.
    PanelRoot panel = MakePanelRoot(root, kSortLoading, Backdrop::Clear);
    MakeNightCity(root);
    panel.backdrop->gameObject().SetAsLastSibling();  // takes the presses, drawn clear on top

    engine::GameObject& centre = MakeGroup(root, "centre", {0, 160}, {1000, 600});
    MakeIcon(centre, "crosshair", Icon::Crosshair, {0, 170}, 220);
    MakeLabel(centre, "title", "load.title", {0, -20}, {1000, 130}, LabelLook{92, Palette::Gold});
    MakeLabel(centre, "subtitle", "load.subtitle", {0, -110}, {1000, 60}, LabelLook{44, Palette::TealLight});

    engine::GameObject& loading = MakeGroup(root, "loading", {0, 0}, {900, 260});
    Pin(loading, Anchor::Bottom, {0, 220});
    Fill(MakeBox(loading, "plate", {0, 0}, {0, 0}, Palette::NightDeep.WithAlpha(0.75f), 40).gameObject(), -10);
    ui::Slider& bar = MakeProgressBar(loading, "progressBar", {0, 60}, {800, 48}, Palette::Gold, 1);
    MakeLabel(loading, "hint", "load.hint", {0, -40}, {900, 120},
              LabelLook{38, Palette::TextDim});

    root.AddComponent<LoadMainUI>().progressBar = &bar;
}

}  // namespace

void RegisterLoadPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::LoadPanel), BuildLoadPanel);
}

}  // namespace game
