// The widgets that the shop scene and the selection panel share: the paged weapon list, the
// free-coins button with its tally, and the notice line.
#include <algorithm>

#include "Content/Templates/ShopTemplates.h"
#include "Content/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::shop {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kSpacing{20, 16};
constexpr float kPadding = 16;
constexpr int kColumns = 2;

// Shows one page of the list's items at a time. The list is rebuilt whole by its screen, so the
// page is applied every frame to whatever items are there; items on their way out (destroyed at
// the end of the frame) are left hidden.
class ListPages : public engine::Component {
public:
    engine::Handle<GameObject> items;
    engine::Handle<GameObject> controls;  // the page buttons and the page number
    engine::Handle<ui::Text> pageText;
    int perPage = 8;
    int page = 0;

    void Turn(int by) { page += by; }

    void Update() override {
        GameObject* list = items.Get();
        if (!list) return;
        std::vector<GameObject*> live;
        for (int i = 0; i < list->childCount(); ++i)
            if (!list->GetChild(i)->IsDestroying()) live.push_back(list->GetChild(i));
        const int count = static_cast<int>(live.size());
        const int pages = std::max(1, (count + perPage - 1) / perPage);
        page = std::clamp(page, 0, pages - 1);
        for (int i = 0; i < count; ++i) {
            const bool shown = i / perPage == page;
            if (live[i]->activeSelf() != shown) live[i]->SetActive(shown);
        }
        if (GameObject* c = controls.Get(); c && c->activeSelf() != (pages > 1)) c->SetActive(pages > 1);
        if (pageText) pageText->SetText(std::to_string(page + 1) + "/" + std::to_string(pages));
    }
};

}  // namespace

GameObject& MakeWeaponList(GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& area = MakeGroup(parent, "weaponArea", position, size);
    ui::Image& well = MakeBox(area, "well", {0, 0}, {0, 0}, Palette::NightDeep.WithAlpha(0.82f), 32);
    well.raycastTarget = false;
    Fill(well.gameObject());

    GameObject& content = MakeGroup(area, "Content", {0, 0}, {0, 0});
    Fill(content, kPadding);
    auto& grid = content.AddComponent<ui::GridLayout>();
    grid.cellSize = kItemSize;
    grid.spacing = kSpacing;
    grid.columns = kColumns;
    grid.childAlignment = ui::TextAnchor::UpperCenter;

    const float inner = size.y - 2 * kPadding;
    const int rows = std::max(1, static_cast<int>((inner + kSpacing.y) / (kItemSize.y + kSpacing.y)));
    auto& pages = area.AddComponent<ListPages>();
    pages.items = &content;
    pages.perPage = rows * kColumns;

    // The page row hangs just below the list and shows only with a second page.
    GameObject& controls = MakeGroup(area, "pages", {0, -size.y * 0.5f - 50}, {460, 90});
    ButtonLook look;
    look.style = ButtonStyle::Dark;
    look.fontSize = 44;
    ui::Button& previous = MakeButton(controls, "previousPage", "<", {-170, 0}, {120, 84}, look);
    ui::Button& next = MakeButton(controls, "nextPage", ">", {170, 0}, {120, 84}, look);
    pages.pageText = &MakeLabel(controls, "page", "1/1", {0, 0}, {180, 84}, LabelLook{40, Palette::TextDim});
    pages.controls = &controls;
    controls.SetActive(false);
    engine::Handle<ListPages> pager(&pages);
    previous.onClick.AddListener([pager] {
        if (pager) pager->Turn(-1);
    });
    next.onClick.AddListener([pager] {
        if (pager) pager->Turn(1);
    });
    return content;
}

FreeCoins MakeFreeCoins(GameObject& parent, Vector2 position) {
    ButtonLook look;
    look.style = ButtonStyle::Gold;
    look.fontSize = 44;
    look.icon = Icon::Video;
    ui::Button& money = MakeButton(parent, "money", "shop.freeCoins", position, {380, 124}, look);
    // The tally sits on the button's right shoulder, like a badge.
    ui::Image& pill = MakeBox(parent, "moneycountPill", position + Vector2{238, 0}, {124, 72}, Palette::Night, 36);
    pill.raycastTarget = false;
    ui::Text& tally = MakeLabel(pill.gameObject(), "moneycount", "0/3", {0, 0}, {124, 72}, LabelLook{40, Palette::Gold});
    return {money, tally};
}

Notice MakeNotice(GameObject& parent, Vector2 position) {
    GameObject& ts = MakeGroup(parent, "ts", position, {760, 96});
    ui::Image& toast = MakeBox(ts, "toast", {0, 0}, {0, 0}, Palette::RedDark.WithAlpha(0.95f), 48);
    toast.raycastTarget = false;
    Fill(toast.gameObject());
    ui::Text& text = MakeLabel(ts, "tsText", "", {0, 0}, {720, 96}, LabelLook{44, Palette::Text});
    ts.SetActive(false);
    return {ts, text};
}

ListScreen MakeListScreen(GameObject& screen) {
    Notice notice = MakeNotice(screen, {0, 170});
    GameObject& content = MakeWeaponList(screen, {0, -280}, {1052, 800});
    ButtonLook look;
    look.style = ButtonStyle::Secondary;
    look.icon = Icon::Back;
    ui::Button& back = MakeButton(screen, "back", "common.back", {-330, -832}, {300, 124}, look);
    return {notice, content, back, MakeFreeCoins(screen, {170, -832})};
}

}  // namespace game::shop
