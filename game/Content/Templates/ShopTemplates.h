// The weapon shop's templates and the widgets its scene and the selection panel share: the shop
// item "UI-Prefabs/ItemUIPrefabs/Weaton", the panels WeaponSelectPanel and AddMoneyPanelControl
// (the shop scene places a copy of the latter itself), the paged weapon list, the free-coins
// button with its tally and the notice line.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

inline constexpr const char* kWeaponItemPath = "UI-Prefabs/ItemUIPrefabs/Weaton";

void RegisterWeaponItemTemplate();
void RegisterWeaponSelectPanelTemplate();
void RegisterAddMoneyPanelTemplate();

inline void RegisterShopTemplates() {
    RegisterWeaponItemTemplate();
    RegisterWeaponSelectPanelTemplate();
    RegisterAddMoneyPanelTemplate();
}

namespace shop {

inline constexpr engine::Vector2 kItemSize{500, 180};

// The list area: the shop items in two columns, a page of as many rows as fit, and page
// buttons that show only when the catalogue outgrows one page. Returns the items' parent.
engine::GameObject& MakeWeaponList(engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size);

struct FreeCoins {
    engine::ui::Button& money;       // the button, object "money"
    engine::ui::Text& moneycount;    // the day's tally beside it, object "moneycount"
};
FreeCoins MakeFreeCoins(engine::GameObject& parent, engine::Vector2 position);

struct Notice {
    engine::GameObject& ts;          // hidden until a notice shows
    engine::ui::Text& tsText;
};
Notice MakeNotice(engine::GameObject& parent, engine::Vector2 position);

// What the shop and the selection panel show below their model stage, at the same places: the
// notice line, the weapon list, and the back and free-coins buttons at the bottom.
struct ListScreen {
    Notice notice;
    engine::GameObject& content;  // the list's items go here
    engine::ui::Button& back;
    FreeCoins coins;
};
ListScreen MakeListScreen(engine::GameObject& screen);

// The model stage: a camera looking a little down at a lit pedestal. Models go on `turntable`,
// which the camera shows in the upper part of the portrait screen, between the title and the
// list, at the size a rifle fits the screen's width. `origin` places the whole rig in the world
// (under `parent` when given).
struct Stage {
    engine::GameObject& root;
    engine::GameObject& turntable;
};
Stage MakeStage(engine::GameObject* parent, engine::Vector3 origin, bool mainCamera);

}  // namespace shop
}  // namespace game
