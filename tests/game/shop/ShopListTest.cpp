// The shop's list and stage: which items it shows, in what order, with which status, price
// colour and picture, and which model stands on the stage.
#include "ShopFixture.h"

#include "Scripts/Managers/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using engine::PlayerPrefs;

namespace shoptest {
namespace {

enum class Status { Buy, Equip, Equipped };

// Reads each object's own active flag, so an item on a hidden page still has a status. The three
// flags must add up to one; with none set the result falls through to Buy, but the expectation has
// already failed.
Status StatusOf(const Weaton& item) {
    const bool buy = item.Buy->gameObject().activeSelf();
    const bool equip = item.Equip->gameObject().activeSelf();
    const bool equipped = item.isEquip->activeSelf();
    EXPECT_EQ(int(buy) + int(equip) + int(equipped), 1) << "weapon " << item.ID << " shows exactly one of the three";
    return equipped ? Status::Equipped : equip ? Status::Equip : Status::Buy;
}

// An exact match with pure, opaque red; any other shade counts as not red.
bool PriceIsRed(const Weaton& item) { return item.money->color() == engine::Color{1, 0, 0, 1}; }
bool LockShown(const Weaton& item) { return item.but->gameObject().FindChild("lock")->activeSelf(); }

// Model i shows weapon i + 1; only the one on show is active.
int ModelOnShow(const UI::WeaponControler& shop) {
    // Returns the index of the active model, or -1 when none is active. Empty slots are skipped,
    // and a second active model fails the test instead of being passed over.
    int shown = -1;
    for (std::size_t i = 0; i < shop.weaponList.size(); ++i) {
        if (!shop.weaponList[i] || !shop.weaponList[i]->activeSelf()) continue;
        EXPECT_EQ(shown, -1) << "two models on show";
        shown = static_cast<int>(i);
    }
    return shown;
}

using ShopListTest = ShopTest;

TEST_F(ShopListTest, AFirstRunListsTheCatalogueInFileOrderWithTheStartingWeaponEquipped) {
    OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    const std::vector<Weaton*> items = Items(shop.Content);
    ASSERT_EQ(items.size(), std::size(kCatalogue));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Weaton& item = *items[i];
        SCOPED_TRACE(item.ID);
        EXPECT_EQ(item.ID, kCatalogue[i].id);
        EXPECT_EQ(TextOf(item.names), Manager::DataManager::Instance().weaponlist.At(item.ID).Name);
        // The starting weapon shows the owned text where the others show a price, so its catalogue
        // price of 0 never appears.
        EXPECT_EQ(TextOf(item.money), i == 0 ? "已拥有" : std::to_string(kCatalogue[i].price));
        EXPECT_EQ(StatusOf(item), i == 0 ? Status::Equipped : Status::Buy);
        // The bar holds 100 coins, so 800 and every dearer weapon is red, while the first, at 0,
        // is not.
        EXPECT_EQ(PriceIsRed(item), kCatalogue[i].price > 100) << "red exactly when 100 coins are short";
        EXPECT_EQ(LockShown(item), PriceIsRed(item)) << "a lock beside every red price";
        ASSERT_TRUE(item.picture->picture()) << "every weapon has its shipped picture";
        EXPECT_GT(item.picture->picture()->width, 0);

        // The rifle's figures as bars, each a share of its scale.
        const RifleFigures& figures = Manager::DataManager::Instance().weaponlist.At(item.ID).figures;
        // Each bar runs from 0 to 1. Steadiness and handling are out of 100, so a figure of 50
        // must fill half the bar; zoom is divided by its own maximum.
        for (const auto& [bar, share] : {std::pair{item.zoomBar, figures.Zoom / RifleFigures::kMaxZoom},
                                         {item.steadinessBar, figures.Steadiness / 100},
                                         {item.handlingBar, figures.Handling / 100}}) {
            ASSERT_TRUE(Shown(bar));
            EXPECT_FLOAT_EQ(bar->value(), share);
        }
    }
    EXPECT_EQ(ModelOnShow(shop), 0);
    EXPECT_EQ(TextOf(shop.moneycount), "0/3");
    // The default of -1 tells a count written as 0 from one that was never stored.
    EXPECT_EQ(PlayerPrefs::GetInt("SavemoneyCount", -1), 0);
}

TEST_F(ShopListTest, StatusComesFromStoredOwnershipAndTheEquippedWeapon) {
    // A stored 2 under a weapon's id marks it as owned. The store is filled before the manager is
    // reset and the shop entered, so that both start from these values.
    PlayerPrefs::SetInt("03", 2);
    PlayerPrefs::SetInt("05", 2);
    PlayerPrefs::SetString("Equip", "03");
    Manager::GameManager::ResetForTests();  // as a run that starts with this store
    OpenBar(2000);
    UI::WeaponControler& shop = EnterShop();

    // With 2000 coins the price of 800 stays plain and 2500 turns red. Weapon 03 would cost 1500,
    // but being owned it shows no price.
    const struct {
        const char* id;
        Status status;
        const char* price;
        bool red;
    } cases[] = {
        {"01", Status::Equip, "Equip", false},   // owned from the start without a stored value
        {"02", Status::Buy, "800", false},
        {"03", Status::Equipped, "已拥有", false},
        {"04", Status::Buy, "2500", true},
        {"05", Status::Equip, "已拥有", false},  // owned: no price, red or not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Weaton& item = Item(shop.Content, c.id);
        EXPECT_EQ(StatusOf(item), c.status);
        EXPECT_EQ(TextOf(item.money), c.price);
        EXPECT_EQ(PriceIsRed(item), c.red);
        EXPECT_EQ(LockShown(item), c.red);
    }
    // Weapon 03 is equipped, and its model has index 2.
    EXPECT_EQ(ModelOnShow(shop), 2);
}

TEST_F(ShopListTest, PressingAnItemShowsItsModelAloneAndARebuildReturnsToTheEquippedOne) {
    OpenBar();
    UI::WeaponControler& shop = EnterShop();
    // Weapon 04 costs 2500 and only 100 coins are stored, so looking at a model needs neither
    // ownership nor the money. Its index is 3.
    Press(Item(shop.Content, "04").but);
    EXPECT_EQ(ModelOnShow(shop), 3);
    EXPECT_TRUE(shop.isSelect);
    // The rebuild drops the selection: the stage goes from model 3 back to model 0, the equipped
    // 01.
    shop.Weaponlist();
    EXPECT_EQ(ModelOnShow(shop), 0);
}

TEST_F(ShopListTest, TheModelOnShowTurnsSlowlyOnTheStage) {
    OpenBar();
    UI::WeaponControler& shop = EnterShop();
    // The models' common parent does the turning here, so the angle is taken from it and not from
    // the model.
    engine::Transform& turntable = *shop.weaponList[0]->transform().parent();
    const engine::Quaternion before = turntable.rotation();
    engine.RunSeconds(1);
    const float turned = engine::Quaternion::Angle(before, turntable.rotation());
    EXPECT_NEAR(turned, 25, 1);
}

TEST_F(ShopListTest, TheListPagesWhenTheCatalogueOutgrowsOnePage) {
    std::string weapons = "{";
    // Doubled braces come out as single ones and {1:00} pads to two digits, so the first entry has
    // the id "01" and the name "W1", with no comma before it. Eleven entries make one page of
    // eight and one of three.
    for (int i = 1; i <= 11; ++i)
        weapons += engine::Format("{0}\"{1:00}\": {{\"ID\": \"{1:00}\", \"Name\": \"W{1}\", \"Money\": \"10\", \"Status\": 0}}",
                                  i == 1 ? "" : ",", i);
    weapons += "}";
    // The weapons must be replaced before the shop is entered, since it builds its list from them.
    // The scene definitions are passed on as shipped.
    Manager::DataManager::Instance().LoadCatalogues(weapons, *engine::Resources::LoadText("Data/SceneDefine"));
    OpenBar();
    UI::WeaponControler& shop = EnterShop();
    engine.Step();

    // Items returns the entries of all pages, so only the active ones are kept to tell which page
    // is showing.
    auto shownIds = [&] {
        std::vector<std::string> ids;
        for (Weaton* item : Items(shop.Content))
            if (item->gameObject().activeSelf()) ids.push_back(item->ID);
        return ids;
    };
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08"}));
    // The page controls sit beside Content under the same parent, and must be active once the list
    // exceeds one page.
    engine::GameObject* pages = shop.Content->parent()->FindChild("pages");
    ASSERT_TRUE(pages && pages->activeSelf());
    Press(pages->FindChild("nextPage")->GetComponent<engine::ui::Button>());
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"09", "10", "11"}));
    shop.Weaponlist();  // a rebuild keeps the page
    // The rebuilt list gets a frame before it is read again.
    engine.Step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"09", "10", "11"}));
}

}  // namespace
}  // namespace shoptest
