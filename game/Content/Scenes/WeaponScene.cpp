// The shop scene "Weapon": the stage with one rifle per catalogue weapon on a slowly turning
// pedestal (only the one on show is active), and over it the shop's screen: the title, the notice
// line, the paged weapon list, the back and free-coins buttons and, hidden, the add-coins panel.
// The profile bar comes from the start scene and stays on top with its coin display.
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Templates/ShopTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/ItemObject/Weaton.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/Props/RotateObject.h"
#include "Scripts/UI/WeaponControler.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;
using engine::Vector2;

constexpr const char* kModelFolder = "Weapon-Prefabs/Weapon/";
constexpr float kTurnDegreesPerSecond = 25;

// Model i of the shop shows weapon ID i + 1, so each catalogue weapon's rifle goes to the slot
// of its number; a weapon whose ID is no number has no slot and is left off the stage.
void PlaceModels(UI::WeaponControler& shop, GameObject& turntable) {
    for (const auto& [key, weapon] : Manager::DataManager::Instance().weaponlist) {
        int number = 0;
        if (!engine::ParseInt(weapon.ID, number) || number < 1) {
            engine::Debug::Log("SHOP: weapon ID \"" + weapon.ID + "\" is no number from 1 up; it has no model on the stage");
            continue;
        }
        GameObject* model = GameObject::Instantiate(engine::Resources::LoadTemplate(kModelFolder + weapon.ID), &turntable);
        if (!model) continue;
        Weaton::CentreOnStage(*model);
        model->SetActive(false);
        if (shop.weaponList.size() < static_cast<std::size_t>(number)) shop.weaponList.resize(number);
        shop.weaponList[number - 1] = model;
    }
}

void MakeHeader(GameObject& screen) {
    ui::Text& title = MakeLabel(screen, "title", "shop.title", {0, 0}, {700, 100}, LabelLook{72, Palette::Gold});
    Pin(title.gameObject(), Anchor::Top, {0, -150});
    ui::Text& hint = MakeLabel(screen, "hint", "shop.hint", {0, 0}, {700, 50}, LabelLook{34, Palette::TextDim});
    Pin(hint.gameObject(), Anchor::Top, {0, -250});
}

}  // namespace

void BuildWeaponScene() {
    shop::Stage stage = shop::MakeStage(nullptr, {0, 0, 0}, true);
    stage.turntable.AddComponent<RotateObject>().rotateSpeed = kTurnDegreesPerSecond;

    GameObject& screen = GameObject::Create("WeaponShop");
    MakePanelRoot(screen, kSortMenu, Backdrop::None);
    auto& shop = screen.AddComponent<UI::WeaponControler>();
    PlaceModels(shop, stage.turntable);
    MakeHeader(screen);

    shop::ListScreen list = shop::MakeListScreen(screen);
    shop.ts = &list.notice.ts;
    shop.tsText = &list.notice.tsText;
    shop.Content = &list.content;
    shop.weatonitem = engine::Resources::LoadTemplate(kWeaponItemPath);
    shop.back = &list.back;
    shop.money = &list.coins.money;
    shop.moneycount = &list.coins.moneycount;

    // The add-coins panel belongs to this scene: the shop shows and hides it itself.
    GameObject* panel = GameObject::Instantiate(
        engine::Resources::LoadTemplate(Manager::TemplatePathOf(Manager::uifaceName::AddMoneyPanelControl)));
    if (panel) {
        panel->SetName("noMoenyPanel");
        panel->SetActive(false);
        shop.noMoenyPanel = panel;
    }
}

}  // namespace game
