/*
 * Checks the state a running game keeps in GameManager: what it takes from the store when first
 * built, what it falls back to, and which panel a level's end brings up. The order matters
 * throughout: the store is filled before the first Instance() call, because later writes no longer
 * reach the hints or the weapon. The last test covers the Singleton base itself, through a type
 * that counts its constructions.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

using Manager::GameManager;
using engine::PlayerPrefs;

namespace {

// Each test starts as a fresh process on a fresh device: an empty store, no game state yet.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        GameManager::ResetForTests();
    }
    // Leaves neither a built state nor stored keys behind for the tests that follow.
    void TearDown() override {
        GameManager::ResetForTests();
        PlayerPrefs::DeleteAll();
    }
};

TEST_F(GameStateTest, FirstRunWithAnEmptyStoreGivesTheStartingState) {
    GameManager& state = GameManager::Instance();
    EXPECT_EQ(state.information, 0);
    EXPECT_EQ(state.radar, 0);
    EXPECT_EQ(state.messagepanel, 0);
    EXPECT_EQ(state.SavePro(), 1);
    EXPECT_EQ(state.Scenes(), "");
    EXPECT_EQ(state.Weaton(), "01");
    EXPECT_TRUE(state.Desable());
    EXPECT_FALSE(state.IsTurn());
}

TEST_F(GameStateTest, StoredHintsAndWeaponAreReadOnceAtFirstUse) {
    PlayerPrefs::SetInt("Information", 2);
    PlayerPrefs::SetInt("Radar", 5);
    PlayerPrefs::SetString("Equip", "04");
    GameManager& state = GameManager::Instance();
    EXPECT_EQ(state.information, 2);
    EXPECT_EQ(state.radar, 5);
    EXPECT_EQ(state.Weaton(), "04");

    // The clear-data button empties the store but the running game keeps what it holds.
    PlayerPrefs::DeleteAll();
    // Written after the state was built: radar staying at 5 shows that the store is not read
    // again.
    PlayerPrefs::SetInt("Radar", 9);
    EXPECT_EQ(GameManager::Instance().information, 2);
    EXPECT_EQ(GameManager::Instance().radar, 5);
    EXPECT_EQ(GameManager::Instance().Weaton(), "04");
}

TEST_F(GameStateTest, EmptyEquippedWeaponReadsAsTheStartingWeapon) {
    // The key exists but is empty, so a default for an absent key would not be enough. Setting an
    // empty weapon later has to fall back in the same way.
    PlayerPrefs::SetString("Equip", "");
    GameManager& state = GameManager::Instance();
    EXPECT_EQ(state.Weaton(), "01");
    state.SetWeaton("03");
    EXPECT_EQ(state.Weaton(), "03");
    state.SetWeaton("");
    EXPECT_EQ(state.Weaton(), "01");
}

TEST_F(GameStateTest, StoredProgressBelowOneMeansLevelOne) {
    struct Case {
        const char* name;
        int stored;  // -1000: key absent
        int level;
    };
    for (const Case& c : {Case{"absent", -1000, 1}, Case{"zero", 0, 1}, Case{"four", 4, 4},
                          Case{"negative", -3, 1}}) {
        PlayerPrefs::DeleteAll();
        if (c.stored != -1000) PlayerPrefs::SetInt("SavePro", c.stored);
        // StoredProgress reads the store at each call, which is why the cases need no reset of
        // GameManager between them.
        EXPECT_EQ(GameManager::StoredProgress(), c.level) << c.name;
    }
}

TEST_F(GameStateTest, LevelEndShowsTheFailureOrTheVictoryPanel) {
    // The fixture has no engine, so this test brings its own for the panels to live in.
    engine::Engine engine;
    Manager::UIManager::ResetForTests();
    for (const char* panel : {"FailPanel", "VictoryPanel"})
        engine::Resources::RegisterTemplate(std::string("UI-Prefabs/SystemUIPrefabs/") + panel, [](engine::GameObject&) {});
    auto& panels = Manager::UIManager::Instance();
    using Manager::uifaceName;

    GameManager::Instance().GameFail();
    ASSERT_TRUE(panels.IsatUI(uifaceName::FailPanel));
    EXPECT_TRUE(panels.Panel(uifaceName::FailPanel)->activeSelf());
    EXPECT_FALSE(panels.IsatUI(uifaceName::VictoryPanel));

    GameManager::Instance().GameVictory();
    ASSERT_TRUE(panels.IsatUI(uifaceName::VictoryPanel));
    EXPECT_TRUE(panels.Panel(uifaceName::VictoryPanel)->activeSelf());

    // Panels and templates are process-wide and TearDown does not touch them, so they are cleared
    // here while the engine still exists.
    Manager::UIManager::ResetForTests();
    engine::Resources::Reset();
}

// A type of its own, so that the count belongs to this test alone.
struct Counted : Singleton<Counted> {
    static inline int constructed = 0;
    int value = 0;
    // Counts each object built, shared or not.
    Counted() { ++constructed; }
};

TEST(SingletonTest, BuiltOnceOnFirstUseAndSharedAfterwards) {
    // Reset comes before the count is zeroed, so that the first Instance() call below has to
    // build.
    Counted::ResetForTests();
    Counted::constructed = 0;
    Counted direct;  // built by hand: not the shared one
    direct.value = 7;
    EXPECT_EQ(Counted::constructed, 1);

    // The second construction. Its value is 0 and not 7, so the shared object is not the one built
    // by hand.
    Counted& first = Counted::Instance();
    EXPECT_EQ(Counted::constructed, 2);
    EXPECT_EQ(first.value, 0);
    first.value = 3;
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::Instance().value, 3);
    EXPECT_EQ(Counted::constructed, 2);

    // After a reset the next use builds a third object, and the 3 stored in the old one is gone.
    Counted::ResetForTests();
    EXPECT_EQ(Counted::Instance().value, 0);
    EXPECT_EQ(Counted::constructed, 3);
    Counted::ResetForTests();
}

}  // namespace
