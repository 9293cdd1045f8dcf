#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Content/Scenes/SceneBuilders.h"
#include "FreshGame.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SceneInfo/InitInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

const fs::path kShippedResources = fs::path(SNIPER_SOURCE_DIR) / "game" / "Resources";

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(kShippedResources);
        engine.AddScene(game::kBootSceneName, game::BuildBootScene);
        engine.AddScene(game::kStartSceneName, [] { engine::GameObject::Create("menuMarker"); });
    }
    // Opens the boot scene and runs its first frame, in which the boot sequence runs.
    SceneInfo::InitInfo& Boot() {
        engine.LoadSceneNow(0);
        engine.Step();
        auto* init = engine::GameObject::Find("InitInfo")->GetComponent<SceneInfo::InitInfo>();
        EXPECT_NE(init, nullptr);
        return *init;
    }
    bool InStartScene() { return engine.activeScene().name() == game::kStartSceneName; }

    gametest::FreshGame fresh;
    engine::Engine engine;
};

TEST_F(BootTest, AFirstRunWritesEmptyHintStocksAndStartsAtLevelOne) {
    Boot();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(PlayerPrefs::HasKey("Information"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Radar"));
    EXPECT_EQ(PlayerPrefs::GetInt("Information"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Radar"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("SavePro"));
    EXPECT_EQ(Manager::GameManager::Instance().SavePro(), 1);
    EXPECT_EQ(Manager::DataManager::Instance().scenelist.Count(), 10u);
}

TEST_F(BootTest, AnyStoredHintStockMeansNeitherIsWritten) {
    PlayerPrefs::SetInt("Radar", 3);
    Boot();
    EXPECT_FALSE(PlayerPrefs::HasKey("Information"));
    EXPECT_EQ(PlayerPrefs::GetInt("Radar"), 3);
    EXPECT_EQ(Manager::GameManager::Instance().radar, 3);
}

TEST_F(BootTest, TheStoredProgressBecomesTheLevelToEnter) {
    const struct {
        int stored;
        int level;
    } cases[] = {{4, 4}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        Manager::GameManager::ResetForTests();
        PlayerPrefs::SetInt("SavePro", c.stored);
        Boot();
        EXPECT_EQ(Manager::GameManager::Instance().SavePro(), c.level);
    }
}

TEST_F(BootTest, ALoadThatIsReadyAtOnceStillFillsTheBarForTwoSeconds) {
    SceneInfo::InitInfo& init = Boot();
    engine::Handle<engine::ui::Slider> bar = init.progressBar;
    engine.RunSeconds(1.0f);
    ASSERT_TRUE(init.asyncLoad);
    EXPECT_FLOAT_EQ(init.asyncLoad->progress(), 0.9f);  // loaded, held back
    EXPECT_NEAR(bar->value(), 0.5f, 0.02f);

    engine.RunSeconds(0.9f);
    EXPECT_FALSE(InStartScene());
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(InStartScene());
    EXPECT_NE(engine::GameObject::Find("menuMarker"), nullptr);
}

// Real frames that stall (the renderer compiling its programs during the first seconds) count
// whole for the bar, though the game's clock stops at the engine's longest frame: the bar takes
// its two seconds, not longer.
TEST_F(BootTest, SlowFramesMoveTheBarByTheirWholeDuration) {
    engine::Engine::Options realTime;
    realTime.fixedStep = false;
    engine::Engine slow(realTime);
    slow.AddScene(game::kBootSceneName, game::BuildBootScene);
    slow.AddScene(game::kStartSceneName, [] {});
    slow.LoadScene(0);
    slow.StepDelta(0.01);  // as in a window: the boot scene opens and asks for the start scene
    auto* init = engine::GameObject::Find("InitInfo")->GetComponent<SceneInfo::InitInfo>();
    ASSERT_NE(init, nullptr);
    for (int i = 0; i < 4; ++i) slow.StepDelta(0.25);
    ASSERT_LT(engine::Time::deltaTime(), 0.25f);  // the game's clock was held back
    EXPECT_NEAR(init->progressBar->value(), 0.5f, 0.01f);
    EXPECT_EQ(slow.activeScene().name(), game::kBootSceneName);
    for (int i = 0; i < 4; ++i) slow.StepDelta(0.25);
    EXPECT_EQ(slow.activeScene().name(), game::kStartSceneName);
}

TEST_F(BootTest, TheBarRuleMovesAtHalfALengthASecondAndCountsNineTenthsAsDone) {
    const struct {
        float bar, progress, dt, next;
    } cases[] = {
        {0, 0.9f, 0.1f, 0.05f},   // far behind: one step
        {0.98f, 0.9f, 0.1f, 1},   // within a step: lands exactly
        {0.2f, 0.45f, 1, 0.5f},   // half loaded is half the bar
        {0.8f, 0.45f, 0.1f, 0.75f},  // a bar ahead of the load moves back
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SceneInfo::InitInfo::NextBarValue(c.bar, c.progress, c.dt), c.next)
            << c.bar << " towards " << c.progress;
}

// The catalogues ship with the game: when one is missing or broken, the boot cannot go on, and
// the player must see why rather than a bar that never moves.
TEST_F(BootTest, ABrokenCatalogueStopsTheBootWithTheReasonOnScreen) {
    const fs::path root = fs::temp_directory_path() / ("sniper-boot-" + std::to_string(::getpid()));
    const struct {
        const char* what;
        const char* sceneText;  // nullptr: no file at all
        const char* shown;
    } cases[] = {
        {"missing", nullptr, "无法加载 Data/SceneDefine: no such resource"},
        {"not JSON", "{ \"1\": ", "无法加载 Data/SceneDefine: not valid JSON"},
        {"a gap in the levels", R"({"1": {"Name": "关卡1", "Count": 3}, "3": {"Name": "关卡3"}})",
         "无法加载 Data/SceneDefine: levels must be numbered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root / "Data");
        fs::copy_file(kShippedResources / "Data" / "WeaponDefine.json", root / "Data" / "WeaponDefine.json");
        if (c.sceneText) std::ofstream(root / "Data" / "SceneDefine.json") << c.sceneText;
        engine::Resources::SetRoot(root);
        Manager::DataManager::ResetForTests();

        engine::ScopedLogCapture log;
        SceneInfo::InitInfo& init = Boot();
        ASSERT_TRUE(init.errorText);
        EXPECT_TRUE(init.errorText->gameObject().activeInHierarchy());
        EXPECT_FALSE(init.loading->activeSelf());  // no bar that pretends to load
        EXPECT_EQ(init.errorText->text().rfind(c.shown, 0), 0u) << init.errorText->text();
        EXPECT_TRUE(log->Contains("BOOT: cannot load the catalogues: Data/SceneDefine"));
        engine.RunSeconds(3.0f);
        EXPECT_FALSE(InStartScene());
    }
    fs::remove_all(root);
}

}  // namespace
