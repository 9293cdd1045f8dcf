// The controls page of the settings: it shows the stored aiming settings, changes them in steps
// and stores them when it closes, so that the next level (and the next run) starts with them.
#include "tests/game/menu/MenuFixture.h"

#include "Scripts/Data/StoreKeys.h"
#include "Scripts/UI/ControlsPanelUI.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"

namespace menutest {
namespace {

class ControlsPageTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        game::RegisterControlsPanelTemplate();
    }
    static ControlsPanelUI& Page() { return *ControlsPanelUI::Page()->GetComponent<ControlsPanelUI>(); }
    void OpenPage() {
        OpenSettings();
        PressAndSettle(uifaceName::MessagePanel, "main/controls");
        ASSERT_NE(ControlsPanelUI::Page(), nullptr);
        ASSERT_TRUE(ControlsPanelUI::Page()->activeInHierarchy());
    }
};

TEST_F(ControlsPageTest, ItShowsTheStoredSettingsAndStoresTheChangesWhenItCloses) {
    engine::PlayerPrefs::SetFloat(StoreKeys::LookSensitivity.name, 1.5f);
    OpenMenu();
    OpenPage();
    EXPECT_EQ(Page().look->value(), 1.5f);
    EXPECT_EQ(Page().lookValue->text(), "1.50");
    EXPECT_EQ(Page().scopeValue->text(), "1.00") << "nothing stored: the default";
    EXPECT_FALSE(Page().invertYes->activeSelf());

    Page().look->SetValue(2.03f);  // as a drag along the slider would
    Page().scope->SetValue(9);     // beyond the range: the slider keeps to it
    Press(Page().invert->gameObject());
    EXPECT_EQ(Page().lookValue->text(), "2.05") << "in steps of 0.05";
    EXPECT_EQ(Page().scopeValue->text(), "3.00");
    EXPECT_TRUE(Page().invertYes->activeSelf());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(StoreKeys::InvertY.name)) << "stored when the page closes";

    Press(Page().back->gameObject());
    engine.RunSeconds(kPressSettles);
    EXPECT_FALSE(ControlsPanelUI::Page()->activeInHierarchy());
    EXPECT_TRUE(Shown(uifaceName::MessagePanel)) << "back to the settings";
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat(StoreKeys::LookSensitivity.name), 2.05f, 1e-5f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat(StoreKeys::ScopeSensitivity.name), 3.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StoreKeys::InvertY.name), 1);
}

}  // namespace
}  // namespace menutest
