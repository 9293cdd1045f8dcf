/*
 * Checks how the UI manager creates, caches, hides and rebuilds panels. The fixture registers a
 * menu template that counts its builds, and the tests compare that count, the panel pointer and
 * the log after calls to show, close and initialise. Two scenes are available so that one test can
 * change scene while a panel is cached. The manager is reached through a shared instance, so each
 * test starts from a fresh game.
 */
#include <gtest/gtest.h>

#include <string>

#include "FreshGame.h"
#include "Scripts/Managers/UIManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using Manager::UIManager;
using Manager::uifaceName;

namespace {

// The path the manager looks up for this panel, so the template has to be registered under exactly
// this text. It is also what the first test counts in the log.
constexpr const char* kMenuPath = "UI-Prefabs/SystemUIPrefabs/StartmainPanel";

class PanelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddScene("A", [] { engine::GameObject::Create("inA"); });
        engine.AddScene("B", [] { engine::GameObject::Create("inB"); });
        engine.LoadSceneNow(0);
        RegisterMenu();
    }
    void RegisterMenu() {
        engine::Resources::RegisterTemplate(kMenuPath, [this](engine::GameObject& root) {
            // Runs once per copy made from the template, so the count separates a rebuilt panel
            // from one that was merely activated again.
            ++builds;
            engine::GameObject::Create("startBut", &root);
        });
    }
    // Asks the manager each time instead of keeping a pointer, so the result is null before the
    // first build.
    engine::GameObject* Menu() { return UIManager::Instance().Panel(uifaceName::StartmainPanel); }

    gametest::FreshGame fresh;
    engine::Engine engine;
    int builds = 0;
};

TEST_F(PanelManagerTest, FirstShowLogsTheTemplatePathOnceAndLaterShowsOnlyActivate) {
    engine::ScopedLogCapture log;
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Menu()->activeSelf());
    EXPECT_EQ(Menu()->name(), "StartmainPanel(Clone)");

    UIManager::Instance().CloseUI(uifaceName::StartmainPanel);
    EXPECT_FALSE(Menu()->activeSelf());
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);  // already shown: no change
    EXPECT_TRUE(Menu()->activeSelf());
    EXPECT_EQ(builds, 1);
    // Three shows but one log entry: the path is logged when the panel is built, not when it is
    // activated.
    EXPECT_EQ(log->Count(kMenuPath), 1);
}

TEST_F(PanelManagerTest, ClosingAPanelNeverShownDoesNothingAndItStaysAbsent) {
    UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
    EXPECT_FALSE(UIManager::Instance().IsatUI(uifaceName::VictoryPanel));
    EXPECT_EQ(UIManager::Instance().Panel(uifaceName::VictoryPanel), nullptr);
}

TEST_F(PanelManagerTest, AHiddenPanelStillCountsAsPresent) {
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    UIManager::Instance().CloseUI(uifaceName::StartmainPanel);
    // Presence means that a built copy exists, not that it is visible; visibility has to be read
    // from the object itself.
    EXPECT_TRUE(UIManager::Instance().IsatUI(uifaceName::StartmainPanel));
}

TEST_F(PanelManagerTest, ACachedPanelSurvivesASceneChangeAndIsNotBuiltAgain) {
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    engine::GameObject* first = Menu();
    UIManager::Instance().CloseUI(uifaceName::StartmainPanel);
    engine.LoadScene(1);
    // Gives the requested scene change a frame to happen before the active scene is checked.
    engine.Step();
    ASSERT_EQ(engine.activeScene().name(), "B");

    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    // The same pointer together with a build count of one shows that the panel was carried over,
    // not recreated under the same name.
    EXPECT_EQ(Menu(), first);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(builds, 1);
}

TEST_F(PanelManagerTest, AMissingTemplateIsLoggedNotCachedAndTriedAgainNextTime) {
    engine::ScopedLogCapture log;
    // The fixture registers a template for the menu only, so this lookup fails.
    UIManager::Instance().ShowUI(uifaceName::FailPanel);
    EXPECT_FALSE(UIManager::Instance().IsatUI(uifaceName::FailPanel));
    EXPECT_TRUE(log->Contains("panel FailPanel not shown"));

    // Registering the template now lets the second attempt succeed; had the manager remembered the
    // failure, the panel would stay absent.
    engine::Resources::RegisterTemplate("UI-Prefabs/SystemUIPrefabs/FailPanel", [](engine::GameObject&) {});
    UIManager::Instance().ShowUI(uifaceName::FailPanel);
    EXPECT_TRUE(UIManager::Instance().IsatUI(uifaceName::FailPanel));
}

TEST_F(PanelManagerTest, InitPanelCreatesItHiddenAndKeepsTheFirstCopy) {
    UIManager::Instance().InitPanel(uifaceName::StartmainPanel);
    engine::GameObject* first = Menu();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    UIManager::Instance().InitPanel(uifaceName::StartmainPanel);
    EXPECT_EQ(Menu(), first);
    EXPECT_EQ(builds, 1);
}

TEST_F(PanelManagerTest, APanelDestroyedBehindTheManagersBackIsBuiltAgain) {
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    engine::GameObject::Destroy(Menu());
    // The destruction needs a frame to take effect before the manager is asked about the panel.
    engine.Step();
    EXPECT_FALSE(UIManager::Instance().IsatUI(uifaceName::StartmainPanel));
    UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
    EXPECT_NE(Menu(), nullptr);
    // The count proves the rebuild. Comparing pointers would not, because a new object may be
    // given the old one's address.
    EXPECT_EQ(builds, 2);
}

}  // namespace
