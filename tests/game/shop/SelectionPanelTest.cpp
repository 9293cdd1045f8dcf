// The weapon selection panel: reachable through the panel manager, it shares the shop's daily
// tally, shows one turning model on its stage and runs its items' presses itself.
#include "ShopFixture.h"

#include "Scripts/UI/WeaponSelectUI.h"
#include "Scripts/UIControllers.h"

using engine::PlayerPrefs;
using Manager::uifaceName;

namespace shoptest {
namespace {

// The day of the fixture's clock, 2026-03-14, stored as midnight. A count stored under it still
// stands when the panel opens, while one stored under an earlier day would read as 0/3.
constexpr const char* kToday = "2026/03/14 00:00:00";

class SelectionPanelTest : public ShopTest {
protected:
    // Shows the panel through the panel manager rather than by a scene load. The step gives it one
    // frame before the tests read its texts, items and stage.
    UI::WeaponSelectUI& OpenPanel() {
        Manager::UIManager::Instance().ShowUI(uifaceName::WeaponSelectPanel);
        engine.Step();
        UI::WeaponSelectUI* panel = UI::WeaponSelectUI::Instance.Get();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The first model under the stage, or null when the stage is empty. Tests step a frame after
    // changing the weapon before they call this, so that the new model is the one found.
    static engine::GameObject* OnStage(const UI::WeaponSelectUI& panel) {
        return panel.weacamera->childCount() > 0 ? panel.weacamera->GetChild(0) : nullptr;
    }
};

// One video is taken in the shop and one in the panel: 100 + 300 + 300 = 700 coins, and the count
// goes from 1/3 to 2/3 across the two screens.
TEST_F(SelectionPanelTest, ItSharesTheShopsTallyBothWays) {
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler* shop = &EnterShop();
    Press(shop->money);
    engine.RunSeconds(0.5f);
    ASSERT_EQ(TextOf(shop->moneycount), "1/3");

    UI::WeaponSelectUI& panel = OpenPanel();
    EXPECT_EQ(TextOf(panel.moneycount), "1/3");
    Press(panel.money);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(TextOf(panel.moneycount), "2/3");
    EXPECT_EQ(bar.Balance(), 700);
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1);

    // Entering again loads the shop's scene anew, so the earlier pointer must be replaced, and the
    // 2/3 has to come from the stored count.
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "2/3");
}

// The full tally is stored before the panel opens, because the panel takes its count from the
// store.
TEST_F(SelectionPanelTest, AtTheLimitItSaysNoTimesForTwoSeconds) {
    PlayerPrefs::SetString("SavecurrTime", kToday);
    PlayerPrefs::SetInt("SavemoneyCount", 3);
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponSelectUI& panel = OpenPanel();
    EXPECT_EQ(TextOf(panel.moneycount), "3/3");
    Press(panel.money);
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(Shown(panel.ts));
    EXPECT_EQ(TextOf(panel.tsText), "No times");
    EXPECT_EQ(bar.Balance(), 100);
    // The notice came up within the 0.3 seconds already run, so two more seconds cover its whole
    // showing time.
    engine.RunSeconds(2);
    EXPECT_FALSE(Shown(panel.ts));
}

TEST_F(SelectionPanelTest, ItsStageShowsOneModelAtATimeTurningAtTwentyFiveDegreesASecond) {
    OpenBar(100);
    UI::WeaponSelectUI& panel = OpenPanel();
    ASSERT_NE(OnStage(panel), nullptr) << "the equipped weapon is on show when the panel opens";
    EXPECT_EQ(OnStage(panel)->name(), "01(Clone)");

    // After the press and one more frame the stage must hold a single child: model 01 has gone and
    // 03 stands in its place.
    Press(Item(panel.Content, "03").but);
    engine.Step();
    ASSERT_EQ(panel.weacamera->childCount(), 1);
    engine::GameObject* model = OnStage(panel);
    EXPECT_EQ(model->name(), "03(Clone)");
    EXPECT_EQ(panel.go.Get(), model);

    // Asking for the weapon already on show must keep the same object. A rebuilt copy would have
    // the same name, so the pointers are compared instead.
    panel.ShowWeaton("03");
    engine.Step();
    EXPECT_EQ(OnStage(panel), model) << "the weapon on show is not replaced by itself";

    // The angle is measured over one second of frames; the tolerance of one degree allows for
    // frame steps that do not add up to exactly a second.
    const engine::Quaternion before = model->transform().rotation();
    engine.RunSeconds(1);
    EXPECT_NEAR(engine::Quaternion::Angle(before, model->transform().rotation()), 25, 1);
}

// Nothing of the shop exists over the main menu: the panel's items must buy and equip through
// the panel, and the purchase it records is the one the settings panel may confirm.
TEST_F(SelectionPanelTest, ItsItemsBuyAndEquipThroughThePanelWithoutAShop) {
    // With 1000 coins, weapon 03 at 1500 is refused and weapon 02 at 800 can be bought, leaving
    // 200.
    SceneInfo::StartInfo& bar = OpenBar(1000);
    UI::WeaponSelectUI& panel = OpenPanel();
    ASSERT_FALSE(UI::WeaponControler::Instance);

    Press(Item(panel.Content, "03").Buy);
    EXPECT_TRUE(Shown(panel.ts));
    EXPECT_EQ(TextOf(panel.tsText), "钱不够！");
    engine.RunSeconds(1.1f);
    EXPECT_FALSE(Shown(panel.ts));
    EXPECT_EQ(bar.Balance(), 1000);

    // A purchase also equips: one press takes the coins, stores the ownership, makes 02 the
    // equipped weapon and puts its model on the stage.
    Press(Item(panel.Content, "02").Buy);
    EXPECT_EQ(bar.Balance(), 200);
    EXPECT_EQ(PlayerPrefs::GetInt("02"), Weaton::kOwned);
    EXPECT_EQ(PlayerPrefs::GetString("Equip"), "02");
    EXPECT_EQ(Item(panel.Content, "02").Stutic, Weaton::kEquipped);
    EXPECT_EQ(panel.CurrBuy(), "02");
    EXPECT_EQ(panel.CurrMoney(), "800");
    engine.Step();
    EXPECT_EQ(OnStage(panel)->name(), "02(Clone)");

    Press(Item(panel.Content, "01").Equip);
    EXPECT_EQ(PlayerPrefs::GetString("Equip"), "01");
    engine.Step();
    EXPECT_EQ(OnStage(panel)->name(), "01(Clone)");
}

TEST_F(SelectionPanelTest, BackReturnsToTheMainMenuPanelWithoutASceneLoad) {
    // The fixture does not register this template; without it the panel manager would have nothing
    // to build the main menu panel from when back is pressed.
    game::RegisterStartmainPanelTemplate();
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponSelectUI& panel = OpenPanel();
    EXPECT_FALSE(bar.phy->activeSelf());
    engine::Scene* scene = &engine.activeScene();
    Press(panel.back);
    engine.RunSeconds(0.5f);
    auto& panels = Manager::UIManager::Instance();
    EXPECT_FALSE(panels.Panel(uifaceName::WeaponSelectPanel)->activeSelf());
    ASSERT_NE(panels.Panel(uifaceName::StartmainPanel), nullptr);
    EXPECT_TRUE(panels.Panel(uifaceName::StartmainPanel)->activeSelf());
    EXPECT_TRUE(bar.phy->activeSelf());
    EXPECT_EQ(&engine.activeScene(), scene);
}

}  // namespace
}  // namespace shoptest
