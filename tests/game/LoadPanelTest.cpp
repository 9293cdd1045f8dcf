/*
 * Shows the loading panel through the UI manager, advances simulated time and checks which scene
 * is active, whether the panel is still open and how often the level scene was built. The fixture
 * supplies what a load needs: empty model templates, two scenes and a ten-level catalogue placed
 * in the shared data manager. Progress kept in the game manager picks the level. That choice is
 * also tested directly through static functions of LoadMainUI, with no panel involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "Content/Templates/Templates.h"
#include "FreshGame.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/LoadMainUI.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using Manager::uifaceName;

namespace {

constexpr const char* kWeapons = R"({"a": {"ID": "01", "Name": "M1", "Money": "0", "Status": 0}})";

// Builds the level catalogue as JSON with keys counting from "1", so Levels(2) has records "1" and
// "2" named 关卡1 and 关卡2. Only the first name can be replaced, and it is inserted unescaped, so a
// quote or backslash in it would break the JSON.
std::string Levels(int count, const std::string& firstName = "关卡1") {
    std::string text = "{";
    for (int n = 1; n <= count; ++n) {
        const std::string name = n == 1 ? firstName : "关卡" + std::to_string(n);
        text += (n > 1 ? ", \"" : "\"") + std::to_string(n) + "\": {\"Name\": \"" + name + "\", \"Count\": 1}";
    }
    return text + "}";
}

class LoadPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterLoadPanelTemplate();
        // The level's models: any weapon and any level template will do.
        engine::Resources::RegisterTemplate("Weapon-Prefabs/Weapon/01", [](engine::GameObject&) {});
        engine::Resources::RegisterTemplateFactory("Scenes", [](std::string_view level) {
            return std::make_shared<const engine::Template>(engine::Template{std::string(level), [](engine::GameObject&) {}});
        });
        engine.AddScene("StartScene", [] {});
        engine.AddScene("GameScene", [this] {
            // Counts each run of the scene's build function, which is how the tests tell one load
            // from two.
            ++levelBuilds;
            engine::GameObject& level = engine::GameObject::Create("GameMainUI");
            engine::GameObject& weapon = engine::GameObject::Create("weapon", &level);
            engine::GameObject& sence = engine::GameObject::Create("sence", &level);
            level.SetActive(false);  // fields first, then the controller wakes
            auto& controller = level.AddComponent<UI::GameMainUI>();
            controller.weapon = &weapon;
            controller.sence = &sence;
            level.SetActive(true);
        });
        engine.LoadSceneNow(0);
        Manager::DataManager::Instance().LoadCatalogues(kWeapons, Levels(10));
    }
    engine::GameObject* Panel() { return Manager::UIManager::Instance().Panel(uifaceName::LoadPanel); }
    void ShowPanel() { Manager::UIManager::Instance().ShowUI(uifaceName::LoadPanel); }

    // Members are built in this order and destroyed in reverse, so the fresh game state exists
    // before the engine and outlasts it.
    gametest::FreshGame fresh;
    engine::Engine engine;
    int levelBuilds = 0;
};

TEST_F(LoadPanelTest, ThePanelClosesHalfASecondAfterTheLevelIsInPlace) {
    ShowPanel();
    // 2.1 seconds falls after the level is in place but before the panel closes; the further half
    // second, 2.6 in all, takes it past the closing.
    engine.RunSeconds(2.1f);
    ASSERT_EQ(engine.activeScene().name(), "GameScene");
    EXPECT_EQ(Manager::GameManager::Instance().Scenes(), "关卡1");
    EXPECT_TRUE(Panel()->activeSelf());
    engine.RunSeconds(0.5f);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(levelBuilds, 1);
}

TEST_F(LoadPanelTest, ShowingThePanelWhileItLoadsDoesNotStartASecondLoad) {
    ShowPanel();
    engine.RunSeconds(0.5f);
    ShowPanel();
    // Long enough for a second load begun at 0.5 seconds to finish as well, so a count of one
    // means it was never started.
    engine.RunSeconds(4.0f);
    EXPECT_EQ(levelBuilds, 1);
}

// A level name from the catalogue must not lead outside the resources; the level then has no
// model, and the player is left on the loading screen rather than in an empty level.
TEST_F(LoadPanelTest, ALevelNameThatLeavesTheResourcesKeepsThePanelOpen) {
    Manager::DataManager::Instance().LoadCatalogues(kWeapons, Levels(3, "../../outside"));
    engine::ScopedLogCapture log;
    ShowPanel();
    // A good level has closed the panel by 2.6 seconds, so a panel still open at 3.0 is being held
    // open, not merely slow.
    engine.RunSeconds(3.0f);
    EXPECT_EQ(engine.activeScene().name(), "GameScene");
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_TRUE(log->Contains("RESOURCES:"));
    EXPECT_TRUE(log->Contains("LOADING: the level's weapon or scene model is not in place"));
}

TEST_F(LoadPanelTest, AfterTheLastLevelIsWonTheLastLevelIsPlayedAgain) {
    // The catalogue ends at level 10, so 11 is the progress just after the last win.
    Manager::GameManager::Instance().SetSavePro(11);
    ShowPanel();
    engine.RunSeconds(2.7f);
    EXPECT_EQ(Manager::GameManager::Instance().Scenes(), "关卡10");
    EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(LoadPanelTest, TheLevelKeyIsTheProgressWhileThereIsSuchALevel) {
    const struct {
        int savepro;
        // Progress is clamped to the catalogue: 11 and 250 give "10", while 0 and -3 give "1".
        const char* key;
    } cases[] = {{1, "1"}, {7, "7"}, {10, "10"}, {11, "10"}, {250, "10"}, {0, "1"}, {-3, "1"}};
    for (const auto& c : cases) EXPECT_EQ(LoadMainUI::LevelKeyFor(c.savepro), c.key) << c.savepro;
    EXPECT_EQ(LoadMainUI::LevelFor(11)->Name, "关卡10");

    // With the catalogue gone there is no level to clamp to: the key is empty and the level null,
    // so a caller must check before using it.
    Manager::DataManager::ResetForTests();
    EXPECT_EQ(LoadMainUI::LevelKeyFor(1), "");
    EXPECT_EQ(LoadMainUI::LevelFor(1), nullptr);
}

}  // namespace
