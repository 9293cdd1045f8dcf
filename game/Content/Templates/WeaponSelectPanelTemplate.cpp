// Panel WeaponSelectPanel, the shop's list as a panel over the main menu: its own stage (camera,
// light, pedestal and the stage object `weacamera` that holds the one model on show), and a
// screen like the shop's with the title, the notice line, the paged list and the back and
// free-coins buttons. The stage lies far below the scenes' own worlds so that the two never meet.
//
// The panel is modal and opaque, since the menu under it would otherwise show through and take
// presses. Every canvas is drawn over the 3D view, and over the main menu the menu's own
// full-screen background covers it too, so the stage band also shows the picture of the weapon
// on show; wherever the 3D view is free the turning model shows as well.
#include "Content/Templates/ShopTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/ItemObject/Weaton.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/WeaponSelectUI.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;

constexpr engine::Vector3 kStageOrigin{0, -500, 0};
constexpr std::string_view kCopySuffix = "(Clone)";

// Keeps the stage band's picture on the weapon whose model is on the stage.
class StagePicture : public engine::Component {
public:
    engine::Handle<UI::WeaponSelectUI> panel;
    engine::Handle<ui::Image> image;

    void Update() override {
        std::string id;
        if (panel && panel->go) {
            id = panel->go->name();
            if (id.ends_with(kCopySuffix)) id.resize(id.size() - kCopySuffix.size());
        }
        if (id == shown_ || !image) return;
        shown_ = id;
        auto picture = id.empty() ? nullptr : engine::Resources::LoadPicture(Weaton::kPictureFolder + id);
        image->SetPicture(picture ? std::shared_ptr<const engine::Image>(picture, &picture->image) : nullptr);
        image->gameObject().SetActive(picture != nullptr);
    }

private:
    std::string shown_;
};

void MakeStageBand(GameObject& screen, UI::WeaponSelectUI& panel) {
    GameObject& band = MakeGroup(screen, "stageBand", {0, 420}, {1000, 420});
    ui::Image& glow = MakeBox(band, "pedestal", {0, -120}, {760, 120}, Palette::TealDark, 0);
    glow.shape = ui::ImageShape::Circle;
    glow.raycastTarget = false;
    ui::Image& top = MakeBox(band, "pedestalTop", {0, -112}, {660, 92}, Palette::Night, 0);
    top.shape = ui::ImageShape::Circle;
    top.raycastTarget = false;
    ui::Image& picture = MakeBox(band, "onShow", {0, 20}, {840, 420}, engine::Color::white(), 0);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    picture.gameObject().SetActive(false);
    auto& mirror = band.AddComponent<StagePicture>();
    mirror.panel = &panel;
    mirror.image = &picture;
}

void BuildWeaponSelectPanel(GameObject& root) {
    auto& panel = root.AddComponent<UI::WeaponSelectUI>();
    shop::Stage stage = shop::MakeStage(&root, kStageOrigin, false);
    stage.turntable.SetName("weacamera");
    panel.weacamera = &stage.turntable;

    GameObject& screen = GameObject::Create("screen", &root);
    PanelRoot canvas = MakePanelRoot(screen, kSortPanel, Backdrop::Dim);
    canvas.backdrop->SetColor(Palette::NightDeep);
    ui::Text& title = MakeLabel(screen, "title", "select.title", {0, 0}, {700, 100}, LabelLook{72, Palette::Gold});
    Pin(title.gameObject(), Anchor::Top, {0, -150});
    MakeStageBand(screen, panel);

    shop::ListScreen list = shop::MakeListScreen(screen);
    panel.ts = &list.notice.ts;
    panel.tsText = &list.notice.tsText;
    panel.Content = &list.content;
    panel.weatonitem = engine::Resources::LoadTemplate(kWeaponItemPath);
    panel.back = &list.back;
    panel.money = &list.coins.money;
    panel.moneycount = &list.coins.moneycount;
}

}  // namespace

void RegisterWeaponSelectPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::WeaponSelectPanel),
                                        BuildWeaponSelectPanel);
}

}  // namespace game
