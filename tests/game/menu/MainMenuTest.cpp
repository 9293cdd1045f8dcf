/*
 * Presses the buttons of the main menu as a player would and reads back what changed: active
 * flags, label texts, stored preferences, the panels shown and the last clip of each audio
 * channel. MainMenuTest switches the tool buttons on for its tests, while PlayerMenuTest and
 * MenuPointerTest see the menu as players do. Values that the menu or the profile bar should pick
 * up are stored before OpenMenu, because that is when the scene is built. Panels stay with the UI
 * manager when hidden, so their objects can still be looked up after the menu has closed.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Scripts/SceneInfo/MenuPreparation.h"
#include "Scripts/UI/MenuTools.h"
#include "Scripts/UI/StartMainUI.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

using engine::PlayerPrefs;
using Manager::GameManager;

namespace menutest {
namespace {

constexpr uifaceName kMenu = uifaceName::StartmainPanel;

// The menu of a run started with the tools.
class MainMenuTest : public MenuFixture {
protected:
    // The flag is static, so it is set before the menu can be built and taken back after the
    // fixture is done; left on, it would show the tools to the tests that follow.
    void SetUp() override {
        UI::MenuTools::SetShown(true);
        MenuFixture::SetUp();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        UI::MenuTools::SetShown(false);
    }
};

using PlayerMenuTest = MenuFixture;

TEST_F(PlayerMenuTest, ToolButtonsAreHiddenFromPlayersButStayWired) {
    OpenMenu();
    // In finds hidden objects as well, so a button that had been removed instead of hidden would
    // fail here too.
    for (const char* tool : {"selectlevel", "levelWell", "clearData", "clearConfirm"})
        EXPECT_FALSE(In(kMenu, tool).activeInHierarchy()) << tool;
    for (const char* button : {"startBut", "wratonBut", "rewards/AD_money", "rewards/AD_turn", "rewards/addPower"})
        EXPECT_TRUE(In(kMenu, button).activeInHierarchy()) << button;
    EXPECT_TRUE(Of<UI::StartMainUI>(kMenu).clearData) << "the field is still set, only hidden";
}

TEST_F(MainMenuTest, ClearDataAsksFirstAndCancelKeepsEveryKey) {
    // Money is stored as a text and the level as a number; each has to be read back below with the
    // matching call.
    PlayerPrefs::SetString("SaveMoney", "3100");
    PlayerPrefs::SetInt("SavePro", 11);
    OpenMenu();
    EXPECT_TRUE(Active(kMenu, "clearData"));
    EXPECT_FALSE(Active(kMenu, "clearConfirm"));

    Press(kMenu, "clearData");
    EXPECT_TRUE(Active(kMenu, "clearConfirm"));
    EXPECT_EQ(TextOf(kMenu, "clearConfirm/box/question"), "清除所有进度？");
    EXPECT_TRUE(PlayerPrefs::HasKey("SaveMoney")) << "the question alone clears nothing";

    Press(kMenu, "clearConfirm/box/cancelClear");
    EXPECT_FALSE(Active(kMenu, "clearConfirm"));
    EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), "3100");
    EXPECT_EQ(PlayerPrefs::GetInt("SavePro"), 11);
}

TEST_F(MainMenuTest, LevelSelectorCountsUpToTenThenBackToOneAndChoosesTheLevelWithoutStoringIt) {
    OpenMenu();
    EXPECT_EQ(TextOf(kMenu, "levelWell/count"), "1");
    std::vector<std::string> shown;
    std::vector<int> chosen;
    for (int press = 0; press < 10; ++press) {
        Press(kMenu, "selectlevel");  // a tool: it acts on the press, with no animation to wait for
        shown.push_back(TextOf(kMenu, "levelWell/count"));
        chosen.push_back(GameManager::Instance().SavePro());
    }
    // The count starts at 1, so the first press gives 2, the ninth 10 and the tenth wraps round to
    // 1. The level held by the game manager must move in step with the label.
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10", "1"}));
    EXPECT_EQ(chosen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    // The pick lives only in the game manager, so trying levels leaves the player's stored
    // progress alone.
    EXPECT_FALSE(PlayerPrefs::HasKey("SavePro"));
}

TEST_F(MainMenuTest, ClearDataForgetsEveryStoredKeyButLeavesTheScreenAndLaterWritesStoreAgain) {
    // Stands outside the block so that it outlives the store: the file is still there for the
    // second opening and is removed at the end of the test.
    const TempStoreFile file("menu-clear");
    {
        engine::ScopedLogCapture quiet;
        // The store belongs to this block and closes with it, so the second opening below reads
        // what reached the file and not what was still in memory.
        auto opened = engine::PrefsStore::Open(file.path());
        engine::PrefsStore& store = *opened.store;
        PlayerPrefs::Install(&store);
        PlayerPrefs::SetString("SaveMoney", "250");
        PlayerPrefs::SetInt("SavePhysical", 5);
        PlayerPrefs::SetInt("SavePro", 4);
        // Puts the three values into the file, so that the clearing has something stored to
        // remove.
        PlayerPrefs::Save();
        OpenMenu();

        Press(kMenu, "clearData");
        Press(kMenu, "clearConfirm/box/confirmClear");
        EXPECT_FALSE(Active(kMenu, "clearConfirm"));
        EXPECT_FALSE(PlayerPrefs::HasKey("SaveMoney"));
        EXPECT_FALSE(PlayerPrefs::HasKey("SavePro"));
        EXPECT_TRUE(store.HasPendingChanges()) << "clearing is not flushed by itself";
        // The bar keeps the values it read when the scene opened, so it goes on showing them
        // although their keys are gone.
        EXPECT_EQ(Bar().money->text(), "250");
        EXPECT_EQ(Bar().physical->text(), "5");

        // Counts from the 5 the bar still holds, not from the cleared store, so 4 is written. The
        // flush also carries the pending removals into the file, which is why the other keys are
        // missing after reopening.
        Bar().SavePhysical(-1);  // the next write, which flushes
        // PlayerPrefs holds a plain pointer to the store, so it must let go before the block ends
        // and the store is destroyed.
        PlayerPrefs::Install(nullptr);
    }
    auto reopened = engine::PrefsStore::Open(file.path());
    EXPECT_EQ(reopened.store->GetInt("SavePhysical"), 4);
    EXPECT_FALSE(reopened.store->HasKey("SaveMoney")) << "the next run starts with the first purse";
    EXPECT_FALSE(reopened.store->HasKey("SavePro")) << "and at level 1";
}

struct PointerCase {
    int progress;
    bool pointerAtStart;
};

// GoogleTest finds this by argument lookup and prints "level 7" in its messages instead of the
// bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* out) { *out << "level " << c.progress; }

// MenuFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuPointerTest : public MenuFixture, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(MenuPointerTest, PointerGuidesOnlyAPlayerOnTheFirstLevelAndGoesAtTheFirstStart) {
    GameManager::Instance().SetSavePro(GetParam().progress);
    OpenMenu();
    EXPECT_EQ(Active(kMenu, "poiner"), GetParam().pointerAtStart);
    PressAndSettle(kMenu, "startBut");
    EXPECT_FALSE(Active(kMenu, "poiner"));
    EXPECT_TRUE(Bar().StarInFlight()) << "the start went to the profile bar's level entry";
}

// Level 2 is the first one without the pointer, so it fixes the boundary; 7 stands for a player
// further on.
INSTANTIATE_TEST_SUITE_P(Progress, MenuPointerTest,
                         ::testing::Values(PointerCase{1, true}, PointerCase{2, false}, PointerCase{7, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.progress); });

TEST_F(MainMenuTest, StartPressedWhileTheWeaponsPressAnimatesDoesNothing) {
    OpenMenu();
    // A press takes two frames, so the one on startBut arrives while the animation of this one is
    // still running. The 1.5 s afterwards give the weapons action time to finish and change the
    // scene.
    Press(kMenu, "wratonBut");
    Press(kMenu, "startBut");
    engine.RunSeconds(1.5f);
    EXPECT_EQ(engine.activeScene().name(), game::kWeaponSceneName);
    EXPECT_FALSE(Shown(kMenu));
    EXPECT_EQ(Bar().Power(), 5) << "no power was spent";
    EXPECT_FALSE(Bar().StarInFlight());
    EXPECT_FALSE(Shown(uifaceName::LoadPanel));
    // The first start hides the pointer, so a pointer still active shows that the start was
    // dropped and not merely delayed.
    EXPECT_TRUE(Active(kMenu, "poiner")) << "the start action never ran";
}

TEST_F(MainMenuTest, SideButtonsOpenTheirPanelsInPlaceOfTheMenuAndPowerOverIt) {
    const struct {
        const char* button;
        uifaceName opens;
        bool menuStays;
    } cases[] = {{"rewards/AD_money", uifaceName::RewardPanel, false},
                 {"rewards/AD_turn", uifaceName::TurntablePanel, false},
                 {"rewards/addPower", uifaceName::Message, true}};
    OpenMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The two reward panels replace the menu, so it has to be shown again before the next
        // button can be pressed.
        Manager::UIManager::Instance().ShowUI(kMenu);
        // Cleared for each case, so the 1 checked after the loop can come only from the last one,
        // the power button.
        GameManager::Instance().messagepanel = 0;
        // Empties the channel, so the clip found after the press cannot be left over from the case
        // before.
        TakeClip(Audio().sound);
        PressAndSettle(kMenu, c.button);
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_EQ(Shown(kMenu), c.menuStays);
        EXPECT_EQ(TakeClip(Audio().sound), "button(1)");
        // Closed again so that it does not lie over the menu and catch the next press.
        Manager::UIManager::Instance().CloseUI(c.opens);
    }
    EXPECT_EQ(GameManager::Instance().messagepanel, 1) << "the power button marks the message as asked for";
}

// Hiding the menu for a panel that cannot be built would leave the player on an empty screen.
TEST_F(MainMenuTest, ASidePanelWithoutATemplateKeepsTheMenu) {
    // Drops the templates registered by the fixture. Only the profile bar and the menu are put
    // back, so RewardPanel has nothing to be built from.
    engine::Resources::Reset();
    game::RegisterStartTemplate();
    game::RegisterStartmainPanelTemplate();
    OpenMenu();
    engine::ScopedLogCapture log;
    PressAndSettle(kMenu, "rewards/AD_money");
    EXPECT_TRUE(Shown(kMenu));
    EXPECT_TRUE(log->Contains("panel RewardPanel could not be shown"));
}

TEST_F(MainMenuTest, EachShowingPlaysTheMenuMusicAndPointsTheSettingsAtTheMenuSection) {
    OpenMenu();
    EXPECT_EQ(TakeClip(Audio().music), "music1");
    // Panel, title and flag are given values that the menu does not use, so the checks below pass
    // only if showing it again resets all three. The music was taken from its channel above for
    // the same reason.
    Bar().SetCurrPanel(3);
    Bar().SetCurrTitle("Purchase successful!");
    Assets::Scripts::UIControllers::Instance().issuee1 = false;
    Manager::UIManager::Instance().CloseUI(kMenu);
    Manager::UIManager::Instance().ShowUI(kMenu);
    EXPECT_EQ(Bar().CurrPanel(), 1);
    EXPECT_EQ(Bar().CurrTitle(), "Setting");
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1);
    EXPECT_EQ(TakeClip(Audio().music), "music1");
}

// The boot builds the menu once out of sight to have it ready: none of it may wake, stay or be
// kept as the panel, and the real menu still opens as before.
TEST_F(MainMenuTest, TheMenuRehearsedDuringTheBootWakesNothingAndLeavesNothing) {
    // Serves as a probe: showing the menu sets this to true, so it stays false only if the
    // rehearsed copy was never enabled.
    Assets::Scripts::UIControllers::Instance().issuee1 = false;
    SceneInfo::MenuPreparation::RehearseMenuPanel();
    engine.Step();
    EXPECT_FALSE(Assets::Scripts::UIControllers::Instance().issuee1) << "the menu's OnEnable ran";
    EXPECT_EQ(Panel(kMenu), nullptr);
    for (engine::GameObject* root : engine.activeScene().GetRootGameObjects()) EXPECT_NE(root->name(), "MenuRehearsal");

    OpenMenu();
    EXPECT_TRUE(Shown(kMenu));
    EXPECT_TRUE(In(kMenu, "startBut").activeInHierarchy());
    EXPECT_EQ(TakeClip(Audio().music), "music1");
}

TEST_F(MainMenuTest, EveryFieldHoldsTheObjectNamedAfterIt) {
    OpenMenu();
    auto& menu = Of<UI::StartMainUI>(kMenu);
    // Pairs each field's name with the object it points to, so a field wired to the wrong button
    // shows up as two differing names.
    const struct {
        const char* field;
        engine::GameObject* object;
    } fields[] = {{"selectlevel", &menu.selectlevel->gameObject()}, {"count", &menu.count->gameObject()},
                  {"clearData", &menu.clearData->gameObject()},     {"startBut", &menu.startBut->gameObject()},
                  {"wratonBut", &menu.wratonBut->gameObject()},     {"poiner", menu.poiner.Get()},
                  {"addPower", &menu.addPower->gameObject()},       {"AD_money", &menu.AD_money->gameObject()},
                  {"AD_turn", &menu.AD_turn->gameObject()}};
    for (const auto& f : fields) EXPECT_EQ(f.object->name(), f.field);
    // Finds the menu's own button, so no other object of that name gets in ahead of it in a search
    // of the whole scene.
    EXPECT_EQ(engine::GameObject::Find("startBut"), &menu.startBut->gameObject()) << "found by name alone";
}

}  // namespace
}  // namespace menutest
