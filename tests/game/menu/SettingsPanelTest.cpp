/*
 * Checks the one panel that serves as menu settings, purchase notice and pause menu, and what each
 * of its buttons does to the level, the sound, the stored values and the scene. The bar's current
 * panel number, set before an opening, decides which section shows, and its title goes into the
 * title bar. The tests open the panel from the menu or from a level, press a button by its path,
 * then read the shared managers. In a level the panel also holds the countdown, so the tests
 * compare the clock before and after closing.
 */
#include <string>

#include "MenuFixture.h"
#include "Scripts/UI/MessagePanelUI.h"
#include "Scripts/UI/SetPanelUI.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

using Assets::Scripts::UIControllers;
using engine::PlayerPrefs;
using Manager::GameManager;

namespace menutest {
namespace {

// Menu settings, purchase notice and pause menu are all sections of this panel, hence the single
// constant.
constexpr uifaceName kSettings = uifaceName::MessagePanel;

// The four sections are compared as one value, so a section wrongly left on fails a test just as
// one wrongly left off does.
struct Visible {
    bool music, weapon, game, exit;
    bool operator==(const Visible&) const = default;
};

// Lets a failed comparison print the sections by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Visible& v) {
    return out << "music " << v.music << ", weapon " << v.weapon << ", game " << v.game << ", exit " << v.exit;
}

class SettingsPanelTest : public MenuFixture {
protected:
    // The order must follow the fields of Visible. All four are bools, so two swapped paths would
    // still compile and only mislead the tests.
    Visible Sections() {
        return {Active(kSettings, "main/body/content/musicPanel"), Active(kSettings, "main/body/content/weaponPanel"),
                Active(kSettings, "main/body/content/gamePanel"), Active(kSettings, "main/body/content/exit")};
    }
    std::string Title() { return TextOf(kSettings, "main/body/titleBar/til"); }
    // Paths are given below "main": "back" becomes "main/back", and "body/content/exit/exitGame"
    // becomes "main/body/content/exit/exitGame".
    void PressInPanel(std::string_view path) { PressAndSettle(kSettings, std::string("main/") + std::string(path)); }
    // Dereferences the level's instance, so a test must enter a level before calling this.
    UI::GameMainUI& Level() { return *UI::GameMainUI::Instance.Get(); }
};

TEST_F(SettingsPanelTest, FromTheMenuItShowsTheSwitchesAndExitUnderTheTitleSetting) {
    OpenMenu();
    OpenSettings();
    ASSERT_TRUE(Shown(kSettings));
    EXPECT_EQ(Sections(), (Visible{true, false, false, true}));
    EXPECT_EQ(Title(), "Setting");
    EXPECT_FALSE(GameManager::Instance().Desable()) << "the camera must not turn under the panel";
}

// The section is decided at every opening, from where the panel is opened; a value that names
// no section leaves the last one.
TEST_F(SettingsPanelTest, EachOpeningShowsTheSectionOfCurrPanel) {
    // The order of the rows matters. 1 stands between two 2s so that each section has to switch
    // the other off, and 7, which names no section, comes after 2 and so keeps the weapon section
    // while its title still changes.
    const struct {
        int currPanel;
        const char* title;
        Visible expected;
    } openings[] = {{2, "Purchase successful!", {false, true, false, false}},
                    {1, "Setting", {true, false, false, true}},
                    {2, "Purchase successful!", {false, true, false, false}},
                    {7, "Other", {false, true, false, false}}};
    OpenMenu();
    for (const auto& o : openings) {
        SCOPED_TRACE(testing::Message() << "CurrPanel " << o.currPanel);
        Bar().SetCurrPanel(o.currPanel);
        Bar().SetCurrTitle(o.title);
        Manager::UIManager::Instance().ShowUI(kSettings);
        EXPECT_EQ(Sections(), o.expected);
        EXPECT_EQ(Title(), o.title);
        // Closed on every pass, so that the next ShowUI is a real opening and decides the section
        // anew.
        Manager::UIManager::Instance().CloseUI(kSettings);
    }
}

TEST_F(SettingsPanelTest, InALevelItPausesTheLevelAndBothCloseAndContinueResumeIt) {
    OpenMenu();
    EnterLevel();
    // Entering a level sets 3 without help from the test, and this is what makes the game section
    // show in place of the exit.
    EXPECT_EQ(Bar().CurrPanel(), 3);
    // Both buttons must resume the level. The second pass opens the panel again over the same
    // running level, so it also shows that pausing works more than once.
    for (const char* button : {"back", "body/content/gamePanel/goon"}) {
        SCOPED_TRACE(button);
        OpenSettings();
        EXPECT_EQ(Sections(), (Visible{true, false, true, false}));
        EXPECT_TRUE(Level().isPause);
        // Read while paused and used twice: after one second under the panel the clock must still
        // equal it, and after one second of resumed play it must be below it.
        const float left = Level().timeRemaining;
        engine.RunSeconds(1);
        EXPECT_FLOAT_EQ(Level().timeRemaining, left) << "the countdown stands while paused";

        PressInPanel(button);
        EXPECT_FALSE(Shown(kSettings));
        EXPECT_FALSE(Level().isPause);
        EXPECT_TRUE(GameManager::Instance().Desable());
        engine.RunSeconds(1);
        EXPECT_LT(Level().timeRemaining, left);
    }
}

TEST_F(SettingsPanelTest, ClosingFromTheMenuHidesThePanelAndReopensPresses) {
    OpenMenu();
    OpenSettings();
    PressInPanel("back");
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_TRUE(GameManager::Instance().Desable());
    EXPECT_TRUE(UIControllers::Instance().issuee1);
    // The panel counts as closed at once, but its body is switched off only when its shrinking
    // ends, so that check needs this extra time.
    engine.RunSeconds(0.3f);
    EXPECT_FALSE(In(kSettings, "main").activeSelf()) << "the body shrank away";
    OpenSettings();
    EXPECT_TRUE(In(kSettings, "main").activeSelf()) << "and grows in again at the next opening";
}

// The power stored before the restart, the power expected after it, and the panel the restart must
// lead to.
struct RestartCase {
    int power;
    int powerAfter;
    uifaceName opens;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter of a
// failing case.
void PrintTo(const RestartCase& c, std::ostream* out) { *out << "power " << c.power; }

class SettingsRestartTest : public SettingsPanelTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(SettingsRestartTest, RestartEntersTheLevelAgainForOneUnitOrOpensTheOutOfPowerMessage) {
    PlayerPrefs::SetInt("SavePhysical", GetParam().power);
    OpenMenu();
    EnterLevel();
    OpenSettings();
    PressInPanel("body/content/gamePanel/reopen");
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_TRUE(GameManager::Instance().Desable());
    engine.RunSeconds(1.1f);  // the star of a level entry
    EXPECT_TRUE(Shown(GetParam().opens));
    EXPECT_EQ(Bar().Power(), GetParam().powerAfter);
}

// With 5 units one is spent, leaving 4, and the level loads. With 0 nothing is spent, so the power
// stays 0 and the message opens instead.
INSTANTIATE_TEST_SUITE_P(Power, SettingsRestartTest,
                         ::testing::Values(RestartCase{5, 4, uifaceName::LoadPanel}, RestartCase{0, 0, uifaceName::Message}),
                         [](const auto& info) { return "Power" + std::to_string(info.param.power); });

TEST_F(SettingsPanelTest, BackToTheMenuLoadsTheStartSceneAndHidesTheResultPanels) {
    OpenMenu();
    EnterLevel();
    EXPECT_FALSE(Bar().mon->activeSelf()) << "a level hides the bar's resources";
    auto& panels = Manager::UIManager::Instance();
    // Both result panels are shown by hand, so the later checks that they are hidden have
    // something to prove.
    panels.ShowUI(uifaceName::VictoryPanel);
    panels.ShowUI(uifaceName::FailPanel);
    OpenSettings();
    PressInPanel("body/content/gamePanel/backbut");
    // One step carries out the scene change. The menu itself comes back only in the frames run at
    // the end of the test.
    engine.Step();
    EXPECT_EQ(engine.activeScene().name(), game::kStartSceneName);
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_FALSE(Shown(uifaceName::VictoryPanel));
    EXPECT_FALSE(Shown(uifaceName::FailPanel));
    EXPECT_TRUE(Bar().mon->activeSelf());
    EXPECT_TRUE(Bar().phy->activeSelf());
    EXPECT_TRUE(GameManager::Instance().Desable());
    EXPECT_TRUE(UIControllers::Instance().issuee1);
    engine.RunFrames(2);
    EXPECT_TRUE(Shown(uifaceName::StartmainPanel)) << "the start scene brings the menu back";
}

// The vibration switch mutes the three effect channels and leaves the music alone, and the music
// switch does the reverse.
TEST_F(SettingsPanelTest, SwitchesMuteTheirOwnChannelsAfterTheirClickAndASecondPressUndoesIt) {
    const struct {
        const char* name;
        bool music, effects;  // muted after the first press
    } switches[] = {{"music", true, false}, {"vibration", false, true}};
    OpenMenu();
    OpenSettings();
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        // For "music" this gives "main/body/content/musicPanel/musicRow/music", and the two faces,
        // musicYes and musicNo, lie under its "face" child.
        const std::string row = std::string("main/body/content/musicPanel/") + s.name + "Row/" + s.name;
        auto effectsMuted = [this] {
            return Audio().sound->mute() && Audio().auxiliarysound->mute() && Audio().ailen->mute();
        };
        // The clip left over from opening the panel is taken and dropped, so the one read after
        // the press belongs to the switch.
        TakeClip(Audio().sound);
        Press(kSettings, row);  // a switch acts on the press
        // The click must be heard even from the switch that mutes this very source, so it has to
        // be played on the press that mutes it.
        EXPECT_EQ(TakeClip(Audio().sound), "button(1)");
        EXPECT_EQ(Audio().music->mute(), s.music);
        EXPECT_EQ(effectsMuted(), s.effects);
        EXPECT_FALSE(Active(kSettings, row + "/face/" + s.name + "Yes"));
        EXPECT_TRUE(Active(kSettings, row + "/face/" + s.name + "No"));

        Press(kSettings, row);
        EXPECT_FALSE(Audio().music->mute());
        // Joined with "or", unlike the helper above: a single channel left muted after the second
        // press is enough to fail.
        EXPECT_FALSE(Audio().sound->mute() || Audio().auxiliarysound->mute() || Audio().ailen->mute());
        EXPECT_TRUE(Active(kSettings, row + "/face/" + s.name + "Yes"));
        EXPECT_FALSE(Active(kSettings, row + "/face/" + s.name + "No"));
    }
}

TEST_F(SettingsPanelTest, ExitQuitsTheGameAfterMakingEveryPendingWritePermanent) {
    const TempStoreFile file("menu-exit");
    engine::ScopedLogCapture quiet;
    auto opened = engine::PrefsStore::Open(file.path());
    // The file-backed store goes in before the menu opens, so everything the test writes lands in
    // it.
    PlayerPrefs::Install(opened.store.get());
    OpenMenu();
    OpenSettings();
    PlayerPrefs::SetInt("Radar", 3);
    // Without a write known to be waiting, the check after the exit would pass even if quitting
    // saved nothing.
    ASSERT_TRUE(opened.store->HasPendingChanges());
    PressInPanel("body/content/exit/exitGame");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(opened.store->HasPendingChanges());
    // Taken out before the store is destroyed, since PlayerPrefs was handed a bare pointer and the
    // store belongs to this test.
    PlayerPrefs::Install(nullptr);
    opened.store.reset();
}

// The shop has charged the price and recorded the weapon before this section shows: confirming
// must not take the price a second time, nor write anything.
TEST_F(SettingsPanelTest, ConfirmingAPurchaseOnlyClosesThePanel) {
    PlayerPrefs::SetString("SaveMoney", "700");
    OpenMenu();
    // Number and title are set before the opening, because the section is chosen at that moment.
    Bar().SetCurrPanel(2);
    Bar().SetCurrTitle("Purchase successful!");
    OpenSettings();
    ASSERT_TRUE(Active(kSettings, "main/body/content/weaponPanel"));
    // The whole store is compared as text, so a write to any key shows up, not only one to the
    // money.
    const std::string before = PlayerPrefs::Current().ExportJson();
    PressInPanel("body/content/weaponPanel/Determine");
    // Leaves time for anything delayed by the press, so a late charge would also be seen in the
    // balance, the label or the store.
    engine.RunSeconds(2.5f);
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_EQ(Bar().Balance(), 700);
    EXPECT_EQ(Bar().money->text(), "700");
    EXPECT_EQ(PlayerPrefs::Current().ExportJson(), before);
    EXPECT_TRUE(GameManager::Instance().Desable());
    EXPECT_TRUE(UIControllers::Instance().issuee1);
}

TEST_F(SettingsPanelTest, EveryFieldHoldsTheObjectNamedAfterIt) {
    OpenMenu();
    OpenSettings();
    // Two components sit on the same panel: one holds the buttons and their faces, the other the
    // sections and the title.
    auto& buttons = Of<SetPanelUI>(kSettings);
    auto& sections = Of<UI::MessagePanelUI>(kSettings);
    const struct {
        const char* field;
        engine::GameObject* object;
    } fields[] = {{"Determine", &buttons.Determine->gameObject()}, {"backbut", &buttons.backbut->gameObject()},
                  {"reopen", &buttons.reopen->gameObject()},       {"back", &buttons.back->gameObject()},
                  {"exitGame", &buttons.exitGame->gameObject()},   {"music", &buttons.music->gameObject()},
                  {"vibration", &buttons.vibration->gameObject()}, {"musicNo", buttons.musicNo.Get()},
                  {"musicYes", buttons.musicYes.Get()},            {"vibrationNo", buttons.vibrationNo.Get()},
                  {"vibrationYes", buttons.vibrationYes.Get()},    {"main", buttons.main.Get()},
                  {"musicPanel", sections.musicPanel.Get()},       {"weaponPanel", sections.weaponPanel.Get()},
                  {"gamePanel", sections.gamePanel.Get()},         {"exit", sections.exit.Get()},
                  {"til", &sections.til->gameObject()}};
    for (const auto& f : fields) {
        ASSERT_NE(f.object, nullptr) << f.field;
        EXPECT_EQ(f.object->name(), f.field);
    }
}

}  // namespace
}  // namespace menutest
