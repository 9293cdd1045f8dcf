// Every window shape the game is played in keeps every control of the menu and its panels on
// screen, uncovered and apart: each panel is reached by pressing its button, each of its
// controls is checked where it lies, and its back button brings the menu again.
#include <functional>
#include <string>
#include <vector>

#include "Content/Templates/RewardTemplates.h"
#include "MenuFixture.h"
#include "Scripts/UI/MenuTools.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Screen.h"
#include "engine/ui/Selectable.h"

namespace menutest {
namespace {

// The name becomes part of the test's name, and the sizes are in pixels.
struct Shape {
    const char* name;
    int width, height;
};

// Shows a failing case by its size, as in "540 x 960".
void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << " x " << s.height; }

class WindowShapesTest : public MenuFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // This switch is static and outlives the fixture, so TearDown turns it off again. Left on,
        // it would add the tools to the menus of later tests.
        UI::MenuTools::SetShown(true);  // the tools are checked too
        MenuFixture::SetUp();
        // The panels that the test opens by their buttons need their templates registered before
        // the first press.
        game::RegisterRewardPanelTemplate();
        game::RegisterTurntablePanelTemplate();
        game::RegisterItemMessageTemplate();
        // The size is set before the test opens the menu, so the menu is first laid out in the
        // shape under test.
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        UI::MenuTools::SetShown(false);
    }

    // The buttons a player can press on what is shown under `root`.
    static std::vector<engine::ui::Button*> ShownButtons(engine::GameObject& root) {
        std::vector<engine::ui::Button*> buttons;
        // A std::function, because a lambda held in an auto variable cannot call itself by name.
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
            // An inactive object ends the walk for its whole subtree, since nothing below it is
            // shown either.
            if (!go.activeInHierarchy()) return;
            // A button that cannot be pressed is left out of the checks, but its children are
            // still visited.
            if (auto* b = go.GetComponent<engine::ui::Button>(); b && b->interactable()) buttons.push_back(b);
            for (int i = 0; i < go.childCount(); ++i) walk(*go.GetChild(i));
        };
        walk(root);
        return buttons;
    }

    // Each control lies inside the window, takes a press at its centre itself, and overlaps no
    // other control of the same screen.
    void ExpectControlsReachable(engine::GameObject& root, const std::string& screen) {
        const std::vector<engine::ui::Button*> buttons = ShownButtons(root);
        // An empty list would let every check below pass without testing anything.
        EXPECT_FALSE(buttons.empty()) << screen;
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        for (engine::ui::Button* b : buttons) {
            const engine::ui::Rect r = engine::ui::RectTransform::Of(b->gameObject()).ScreenRect();
            const std::string what = screen + ": " + b->gameObject().Path();
            // Half a pixel of slack allows for rounding in the layout. In a window 540 wide, a
            // right edge at 540.4 passes and one at 540.6 fails.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                << what << " is off screen";
            // Asks the event system what a press at the centre would hit. Getting this same button
            // back shows that nothing lies over it there, which its rectangle alone cannot tell.
            EXPECT_EQ(engine::ui::EventSystem::current().SelectableAt(r.center()), b) << what << " is covered";
        }
        // Starting j after i checks each pair once and never a button against itself: 4 buttons
        // make 6 pairs.
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::ui::Rect a = engine::ui::RectTransform::Of(buttons[i]->gameObject()).ScreenRect();
                const engine::ui::Rect b = engine::ui::RectTransform::Of(buttons[j]->gameObject()).ScreenRect();
                // Being clear along one axis is enough. If a ends at x = 100, a neighbour starting
                // at 99.6 counts as apart, as 100 <= 100.1. One starting at 99.4 does not, unless
                // the two are clear of each other vertically.
                const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                   a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                EXPECT_TRUE(apart) << screen << ": " << buttons[i]->gameObject().Path() << " overlaps "
                                   << buttons[j]->gameObject().Path();
            }
    }
};

TEST_P(WindowShapesTest, EveryPanelOfTheMenuIsReachedAndEachControlIsOnScreenUncoveredAndApart) {
    OpenMenu();
    engine.RunSeconds(0.5f);
    ExpectControlsReachable(*Panel(uifaceName::StartmainPanel), "menu");

    // Each row is a round trip that ends at the menu, so the next can begin there. The opener is
    // listed because the settings button lies on another panel than the reward buttons.
    const struct {
        uifaceName opener;
        const char* openPath;
        uifaceName shown;
        const char* backPath;
    } panels[] = {
        {uifaceName::Start, "set", uifaceName::MessagePanel, "main/back"},
        {uifaceName::StartmainPanel, "rewards/addPower", uifaceName::Message, "main/body/content/back"},
        {uifaceName::StartmainPanel, "rewards/AD_money", uifaceName::RewardPanel, "main/back"},
        {uifaceName::StartmainPanel, "rewards/AD_turn", uifaceName::TurntablePanel, "main/back"},
    };
    for (const auto& p : panels) {
        const std::string name(Manager::NameOf(p.shown));
        PressAndSettle(p.opener, p.openPath);
        // Stops the test here, because the next line dereferences the panel.
        ASSERT_TRUE(Shown(p.shown)) << name << " was not reached";
        ExpectControlsReachable(*Panel(p.shown), name);
        PressAndSettle(p.shown, p.backPath);
        EXPECT_FALSE(Shown(p.shown)) << name << " did not close";
        // Checked again after a pause, so that the menu must still be there once the closing is
        // over.
        engine.RunSeconds(0.5f);
        EXPECT_TRUE(Shown(uifaceName::StartmainPanel)) << "back at the menu after " << name;
    }

    PressAndSettle(uifaceName::StartmainPanel, "clearData");
    // Only the confirmation's own subtree is walked, so the rest of the menu's buttons are not
    // measured against it.
    ExpectControlsReachable(In(uifaceName::StartmainPanel, "clearConfirm"), "clear data");
    PressAndSettle(uifaceName::StartmainPanel, "clearConfirm/box/cancelClear");
    EXPECT_FALSE(Active(uifaceName::StartmainPanel, "clearConfirm"));
}

// The names use only letters, digits and underscores, because GoogleTest accepts nothing else in
// the name of a parameterised case.
INSTANTIATE_TEST_SUITE_P(Windows, WindowShapesTest,
                         ::testing::Values(Shape{"phone_540x960", 540, 960}, Shape{"short_540x700", 540, 700},
                                           Shape{"landscape_1920x1080", 1920, 1080},
                                           Shape{"tall_phone_1080x2400", 1080, 2400},
                                           Shape{"tablet_768x1024", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menutest
