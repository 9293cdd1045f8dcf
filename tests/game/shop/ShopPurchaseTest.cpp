// Buying and equipping in the shop: what is charged, from which balance, what is stored, and
// what the player sees when the coins are short.
#include "ShopFixture.h"

#include "Scripts/Managers/GameManager.h"
#include "Scripts/Props/AddMoneyPanelControl.h"
#include "Scripts/UIControllers.h"
#include "engine/core/TextFormat.h"

using engine::PlayerPrefs;

namespace shoptest {
namespace {

int StoredCoins() {
    int coins = -1;
    engine::ParseInt(PlayerPrefs::GetString("SaveMoney"), coins);
    return coins;
}

using ShopPurchaseTest = ShopTest;

struct BuyCase {
    int coins;
    int left;
};

void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.coins << " coins"; }

class ShopBuyTest : public ShopTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, ABuyChargesThePriceStoresOwnershipAndEquipsTheWeapon) {
    const BuyCase c = GetParam();
    SceneInfo::StartInfo& bar = OpenBar(c.coins);
    UI::WeaponControler& shop = EnterShop();
    Press(Item(shop.Content, "02").Buy);

    EXPECT_EQ(bar.Balance(), c.left);
    EXPECT_EQ(StoredCoins(), c.left);
    EXPECT_EQ(PlayerPrefs::GetInt("02"), Weaton::kOwned);
    EXPECT_EQ(PlayerPrefs::GetString("Equip"), "02");
    EXPECT_EQ(Manager::GameManager::Instance().Weaton(), "02");
    EXPECT_EQ(Item(shop.Content, "02").Stutic, Weaton::kEquipped);
    EXPECT_EQ(Item(shop.Content, "01").Stutic, Weaton::kOwnedStatus);
    EXPECT_TRUE(shop.weaponList[1]->activeSelf());
    EXPECT_FALSE(shop.weaponList[0]->activeSelf());
    EXPECT_EQ(bar.CurrPanel(), 2);
    EXPECT_EQ(bar.CurrTitle(), "Purchase successful!");
    EXPECT_EQ(shop.CurrBuy(), "02");
    EXPECT_EQ(shop.CurrMoney(), "800");
    engine.RunSeconds(2.1f);
    EXPECT_EQ(TextOf(bar.money), std::to_string(c.left)) << "the display counts down to the new balance";
}

// A price equal to the balance is affordable and leaves nothing. A stored balance above the coin
// ceiling (valid saves hold up to 10^9) pays its price like any other: the ceiling limits what
// is earned, and a weapon is never given without its price taken.
INSTANTIATE_TEST_SUITE_P(Balances, ShopBuyTest,
                         testing::Values(BuyCase{1000, 200}, BuyCase{800, 0}, BuyCase{15000, 14200},
                                         BuyCase{1'000'000'000, 999'999'200}));

// The bar's display lags two seconds behind every change. A purchase during a count-up must be
// judged and charged on the balance the player really has, not on the half-counted figure.
TEST_F(ShopPurchaseTest, ABuyDuringACountUpUsesTheRealBalance) {
    SceneInfo::StartInfo& bar = OpenBar(600);
    UI::WeaponControler& shop = EnterShop();
    shop.ADgetMoney(true, "");  // 600 -> 900, counting
    engine.RunSeconds(0.3f);
    int shown = 0;
    ASSERT_TRUE(engine::ParseInt(TextOf(bar.money), shown));
    ASSERT_LT(shown, 800) << "the display is still below the price";

    Press(Item(shop.Content, "02").Buy);
    EXPECT_EQ(PlayerPrefs::GetInt("02"), Weaton::kOwned);
    EXPECT_EQ(bar.Balance(), 100);
    EXPECT_EQ(StoredCoins(), 100);
    engine.RunSeconds(2.1f);
    EXPECT_EQ(TextOf(bar.money), "100");
}

TEST_F(ShopPurchaseTest, ShortCoinsShowTheNoticeForASecondThenTheAddCoinsPanelAndChargeNothing) {
    SceneInfo::StartInfo& bar = OpenBar(799);
    UI::WeaponControler& shop = EnterShop();
    Press(Item(shop.Content, "02").Buy);
    EXPECT_TRUE(Shown(shop.ts));
    EXPECT_EQ(TextOf(shop.tsText), "钱不够！");
    EXPECT_FALSE(Shown(shop.noMoenyPanel));
    engine.RunSeconds(0.8f);
    EXPECT_TRUE(Shown(shop.ts));
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(Shown(shop.ts));
    EXPECT_TRUE(Shown(shop.noMoenyPanel));

    EXPECT_EQ(bar.Balance(), 799);
    EXPECT_EQ(StoredCoins(), 799);
    EXPECT_FALSE(PlayerPrefs::HasKey("02"));
    EXPECT_EQ(PlayerPrefs::GetString("Equip", "01"), "01");
    EXPECT_EQ(bar.CurrPanel(), 1) << "no purchase message is prepared";
}

// The list is rebuilt whole (an equip, a reward) and the item that started the purchase goes
// with it; the notice must still close and the panel still open.
TEST_F(ShopPurchaseTest, TheShortCoinsNoticeEndsEvenWhenTheListIsRebuiltMeanwhile) {
    OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    Press(Item(shop.Content, "05").Buy);
    shop.Weaponlist();
    engine.RunSeconds(1.1f);
    EXPECT_FALSE(Shown(shop.ts));
    EXPECT_TRUE(Shown(shop.noMoenyPanel));
}

TEST_F(ShopPurchaseTest, EquippingAnOwnedWeaponStoresItAndMovesTheMarkerAndTheModel) {
    PlayerPrefs::SetInt("04", 2);
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    Press(Item(shop.Content, "04").Equip);
    EXPECT_EQ(PlayerPrefs::GetString("Equip"), "04");
    EXPECT_EQ(Manager::GameManager::Instance().Weaton(), "04");
    EXPECT_EQ(Item(shop.Content, "04").Stutic, Weaton::kEquipped);
    EXPECT_EQ(Item(shop.Content, "01").Stutic, Weaton::kOwnedStatus);
    EXPECT_TRUE(shop.weaponList[3]->activeSelf());
    EXPECT_EQ(bar.Balance(), 100) << "equipping is free";

    Press(Item(shop.Content, "01").Equip);
    EXPECT_EQ(PlayerPrefs::GetString("Equip"), "01");
    EXPECT_EQ(Item(shop.Content, "04").Stutic, 2) << "the stored ownership stays";
}

TEST_F(ShopPurchaseTest, AWeaponWithAPriceThatIsNoNumberCannotBeBought) {
    Manager::DataManager::Instance().LoadCatalogues(
        R"({"01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 2},
            "02": {"ID": "02", "Name": "SVD", "Money": "cheap", "Status": 0}})",
        *engine::Resources::LoadText("Data/SceneDefine"));
    engine::ScopedLogCapture log;
    SceneInfo::StartInfo& bar = OpenBar(5000);
    UI::WeaponControler& shop = EnterShop();
    Press(Item(shop.Content, "02").Buy);
    EXPECT_FALSE(PlayerPrefs::HasKey("02"));
    EXPECT_EQ(bar.Balance(), 5000);
    EXPECT_TRUE(log->Contains("\"cheap\""));
}

TEST_F(ShopPurchaseTest, TheAddCoinsPanelPaysTheRewardCountsItAndCloses) {
    OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    shop.ShowAddMoneyPancel();
    engine.Step();
    auto& panel = *shop.noMoenyPanel->GetComponent<AddMoneyPanelControl>();
    Press(panel.ADphy);
    engine.Step();
    EXPECT_FALSE(Shown(shop.noMoenyPanel));
    EXPECT_EQ(SceneInfo::StartInfo::Instance->Balance(), 400);
    EXPECT_EQ(TextOf(shop.moneycount), "1/3");

    shop.ShowAddMoneyPancel();
    Assets::Scripts::UIControllers::Instance().issuee1 = false;
    engine.Step();
    Press(panel.back);
    EXPECT_FALSE(Shown(shop.noMoenyPanel));
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1);
    EXPECT_EQ(SceneInfo::StartInfo::Instance->Balance(), 400);
}

}  // namespace
}  // namespace shoptest
