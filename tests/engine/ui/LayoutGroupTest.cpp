/*
 * Checks where the row and grid layouts put their children. The fixture supplies a 500x100 row at
 * the canvas origin, so the expected screen positions can be read as positions inside the row.
 * Tests add a layout and some icons, then either call Arrange for an immediate result or step the
 * engine to let the layout pass do it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"

namespace engine::ui::test {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("hud");
        row = &RectTransform::Create("icons", canvas);
        row->SetRect({0, 0}, {0, 0}, {500, 100});
    }
    // Icons share one name, so their place in the row comes from the order in which they are
    // added, not from the name.
    RectTransform& AddIcon(Vector2 size) {
        RectTransform& icon = RectTransform::Create("Icon(Clone)", row->gameObject());
        icon.SetSizeDelta(size);
        return icon;
    }
    RectTransform* row = nullptr;
};

TEST_F(LayoutGroupTest, RowPlacesChildrenSideBySideWithSpacing) {
    HorizontalLayout& layout = row->gameObject().AddComponent<HorizontalLayout>();
    layout.spacing = 10;
    layout.padding.left = 5;
    layout.childAlignment = TextAnchor::MiddleLeft;
    RectTransform& a = AddIcon({50, 50});
    RectTransform& b = AddIcon({80, 20});
    layout.Arrange();
    EXPECT_EQ(a.ScreenRect(), (Rect{5, 25, 50, 50}));
    // b starts after the padding, a and one gap: 5 + 50 + 10 = 65. Centred in height it sits at
    // (100 - 20) / 2 = 40.
    EXPECT_EQ(b.ScreenRect(), (Rect{65, 40, 80, 20}));
}

TEST_F(LayoutGroupTest, CentredRowStaysCentredAsIconsAreAddedAndHidden) {
    HorizontalLayout& layout = row->gameObject().AddComponent<HorizontalLayout>();
    layout.spacing = 20;
    layout.childAlignment = TextAnchor::MiddleCenter;
    RectTransform& a = AddIcon({60, 60});
    engine.Step();  // the layout pass arranges new children by itself
    // One icon: (500 - 60) / 2 = 220. Two take 60 + 20 + 60 = 140 and start at 180, with the
    // second at 260. A hidden icon gives up both its width and its gap, so the first returns to
    // 220.
    EXPECT_EQ(a.ScreenRect().x, 220);
    RectTransform& b = AddIcon({60, 60});
    engine.Step();
    EXPECT_EQ(a.ScreenRect().x, 180);
    EXPECT_EQ(b.ScreenRect().x, 260);
    b.gameObject().SetActive(false);
    engine.Step();
    EXPECT_EQ(a.ScreenRect().x, 220);
}

TEST_F(LayoutGroupTest, ScaledChildKeepsItsPlaceInTheRow) {
    // A pressed icon swells about its own pivot; it must not push its neighbours.
    HorizontalLayout& layout = row->gameObject().AddComponent<HorizontalLayout>();
    RectTransform& a = AddIcon({50, 50});
    RectTransform& b = AddIcon({50, 50});
    a.transform().SetLocalScale({1.2f, 1.2f, 1});
    layout.Arrange();
    // a is drawn 60 wide but counts with its unscaled 50.
    EXPECT_EQ(b.ScreenRect().x, 50);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeft) {
    row->SetSizeDelta({330, 400});
    GridLayout& grid = row->gameObject().AddComponent<GridLayout>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    RectTransform* cells[4];
    for (auto& c : cells) c = &AddIcon({5, 5});
    grid.Arrange();
    // Three cells and two gaps need 320 of the 330 units, a fourth would need 430. The fourth icon
    // therefore wraps to the next row, at y 300 - 110 = 190. Cell size replaces the icons' own
    // 5x5.
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(cells[0]->ScreenRect(), (Rect{0, 300, 100, 100}));
    EXPECT_EQ(cells[2]->ScreenRect(), (Rect{220, 300, 100, 100}));
    EXPECT_EQ(cells[3]->ScreenRect(), (Rect{0, 190, 100, 100}));
}

}  // namespace
}  // namespace engine::ui::test
