// The controls page's quality button: each press moves the stored choice on (auto, low, high,
// auto), the renderer follows at once, and the button shows the word of the stored choice, also
// when the page opens on a choice stored before.
#include "tests/game/menu/MenuFixture.h"

#include "Scripts/Data/StoreKeys.h"
#include "Scripts/UI/ControlsPanelUI.h"
#include "Scripts/UI/QualityChoice.h"
#include "engine/render/RenderQuality.h"

namespace menutest {
namespace {

class QualityChoiceTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        game::RegisterControlsPanelTemplate();
    }
    static UI::QualityChoice& Choice() { return *ControlsPanelUI::Page()->GetComponent<UI::QualityChoice>(); }
    static bool WordShown(const engine::Handle<engine::GameObject>& word) { return word && word->activeInHierarchy(); }
};

TEST_F(QualityChoiceTest, EachPressStoresTheNextChoiceTheRendererFollowsAndTheButtonShowsIt) {
    engine::PlayerPrefs::SetString(StoreKeys::Quality.name, "high");
    OpenMenu();
    OpenSettings();
    PressAndSettle(uifaceName::MessagePanel, "main/controls");
    ASSERT_TRUE(ControlsPanelUI::Page());
    ASSERT_NE(ControlsPanelUI::Page()->GetComponent<UI::QualityChoice>(), nullptr);
    EXPECT_TRUE(WordShown(Choice().qualityHigh)) << "opens on what was stored";
    EXPECT_FALSE(WordShown(Choice().qualityAuto));

    struct Step {
        const char* stored;
        engine::Handle<engine::GameObject> UI::QualityChoice::*word;
        engine::QualityMode mode;
    };
    const Step steps[] = {{"auto", &UI::QualityChoice::qualityAuto, engine::QualityMode::Auto},
                          {"low", &UI::QualityChoice::qualityLow, engine::QualityMode::Low},
                          {"high", &UI::QualityChoice::qualityHigh, engine::QualityMode::High}};
    for (const Step& step : steps) {
        Press(Choice().quality->gameObject());
        engine.RunSeconds(kPressSettles);
        EXPECT_EQ(engine::PlayerPrefs::GetString(StoreKeys::Quality.name), step.stored);
        EXPECT_EQ(engine::RenderQuality::Current().mode(), step.mode) << step.stored;
        EXPECT_TRUE(WordShown(Choice().*step.word)) << step.stored;
    }
}

}  // namespace
}  // namespace menutest
