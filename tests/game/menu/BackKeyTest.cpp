// ESC and the phone's back key: in a level with nothing open they pause the level with the
// settings panel; otherwise they close the topmost panel through its own back button; during a
// press animation they do nothing.
#include "tests/game/menu/MenuFixture.h"

#include "Scripts/UI/ControlsPanelUI.h"

namespace menutest {
namespace {

class BackKeyTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        game::RegisterControlsPanelTemplate();
    }
    void Escape() {
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        engine.Step();
        engine.RunSeconds(kPressSettles);
    }
    static bool PageShown() { return ControlsPanelUI::Page() && ControlsPanelUI::Page()->activeInHierarchy(); }
    UI::GameMainUI& Level() { return *UI::GameMainUI::Instance.Get(); }
};

TEST_F(BackKeyTest, InALevelItOpensThePausePanelAndASecondPressResumes) {
    OpenMenu();
    EnterLevel();
    Escape();
    EXPECT_TRUE(Shown(uifaceName::MessagePanel));
    EXPECT_TRUE(Level().isPause);
    Escape();
    EXPECT_FALSE(Shown(uifaceName::MessagePanel));
    EXPECT_FALSE(Level().isPause);
}

TEST_F(BackKeyTest, ElsewhereItClosesTheTopmostPanelOnlyAndLeavesTheMenuAlone) {
    OpenMenu();
    Escape();
    EXPECT_TRUE(Shown(uifaceName::StartmainPanel)) << "the menu is a screen, not a panel";

    OpenSettings();
    PressAndSettle(uifaceName::MessagePanel, "main/controls");
    ASSERT_TRUE(PageShown());
    Escape();
    EXPECT_FALSE(PageShown()) << "the controls page lies over the settings";
    EXPECT_TRUE(Shown(uifaceName::MessagePanel));
    Escape();
    EXPECT_FALSE(Shown(uifaceName::MessagePanel));
    EXPECT_TRUE(Shown(uifaceName::StartmainPanel));
}

TEST_F(BackKeyTest, NothingHappensWhileAPressAnimationRuns) {
    OpenMenu();
    EnterLevel();
    Press(uifaceName::Start, "set");  // its animation runs for 0.4 s
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    engine.Step();
    engine.RunSeconds(kPressSettles);
    EXPECT_TRUE(Shown(uifaceName::MessagePanel)) << "the press opened it; the key did not close it again";
}

}  // namespace
}  // namespace menutest
