// The title screen shown while the boot prepares the game: the night city, the game's name and
// the progress bar of the start scene's load. A broken installation is reported here in red.
#include "Content/NightCity.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UiKit.h"
#include "Scripts/SceneInfo/InitInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void BuildBootScene() {
    namespace ui = engine::ui;
    using namespace UiKit;

    engine::GameObject& screen = engine::GameObject::Create("BootScreen");
    MakePanelRoot(screen, kSortBackground, Backdrop::None);
    MakeNightCity(screen);

    engine::GameObject& title = MakeGroup(screen, "title", {0, 380}, {1000, 520});
    MakeIcon(title, "crosshair", Icon::Crosshair, {0, 150}, 200).SetColor(engine::Color::white().WithAlpha(0.9f));
    MakeLabel(title, "name", "boot.title", {0, -20}, {1000, 170}, LabelLook{140, Palette::Gold});
    MakeLabel(title, "subtitle", "boot.subtitle", {0, -140}, {1000, 80}, LabelLook{64, Palette::TealLight});

    engine::GameObject& loading = MakeGroup(screen, "loading", {0, 0}, {860, 160});
    Pin(loading, Anchor::Bottom, {0, 190});
    Fill(MakeBox(loading, "plate", {0, 0}, {0, 0}, Palette::NightDeep.WithAlpha(0.75f), 40).gameObject(), -20);
    MakeLabel(loading, "hint", "boot.loading", {0, 40}, {860, 60}, LabelLook{38, Palette::TextDim});
    ui::Slider& bar = MakeProgressBar(loading, "progressBar", {0, -30}, {760, 40}, Palette::Gold, 1);

    ui::Text& error = MakeLabel(screen, "errorText", "", {0, -80}, {940, 360},
                                LabelLook{44, Palette::Red, ui::TextAnchor::MiddleCenter, true});
    error.gameObject().SetActive(false);

    engine::GameObject& boot = engine::GameObject::Create("InitInfo");
    auto& init = boot.AddComponent<SceneInfo::InitInfo>();
    init.progressBar = &bar;
    init.errorText = &error;
    init.loading = &loading;
}

}  // namespace game
