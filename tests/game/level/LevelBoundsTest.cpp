// Level data that would cost minutes or gigabytes, or a level that could not be played as the
// catalogue counts it: each ends at once in an empty level that says why over the overlay.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Content/Level/LevelParser.h"
#include "Content/Level/LevelTemplates.h"
#include "LevelTestSupport.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "tests/game/FreshGame.h"

using namespace engine;
using namespace game::level;
namespace fs = std::filesystem;

namespace {

// Every entry is the same 28 characters plus a comma, so n sets both the count and the size: 41
// entries stay near 1.2 KB, 100,000 come to about 2.9 MB. The text in extra goes in after the
// closing bracket of the list, so it must bring its own leading comma.
std::string Targets(int n, const char* extra = "") {
    std::string text = "{\"targets\": [";
    for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + "{\"bearing\": 120, \"dist\": 60}";
    return text + "]" + extra + "}";
}

class LevelBoundsTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is constructed first and destroyed last.
    gametest::FreshGame fresh;
    Engine engine;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("level-bounds-" + std::to_string(::getpid()));

    // The Scenes folder must exist before Write is called, since an ofstream creates a file but no
    // folders.
    void SetUp() override {
        fs::create_directories(root / "Scenes");
        Resources::Reset();
        Resources::SetRoot(root);
        LevelTemplates::Register();
    }
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // level can be loaded from it straight away. Binary mode keeps the byte count equal to the
    // text's length.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Scenes" / (name + ".json"), std::ios::binary) << text;
    }
    // Puts in a catalogue of one level under the key "1", the number then passed to SetSavePro.
    // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
    void Catalogue(const std::string& name, long long count) {
        Manager::DataManager::Instance().LoadCatalogues(
            R"({"01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 2}})",
            "{\"1\": {\"Name\": \"" + name + "\", \"Count\": " + std::to_string(count) + "}}");
        Manager::GameManager::Instance().SetSavePro(1);
    }
    // The notice over the overlay, or "" when the level was built.
    static std::string Notice(GameObject& level) {
        // The text object is there only when loading failed, so a null here stands for a level
        // that was built.
        GameObject* text = level.FindChild("LoadError/box/errorText");
        return text ? text->GetComponent<ui::Text>()->text() : std::string();
    }
};

TEST_F(LevelBoundsTest, OversizedFilesAndListsAreRefusedWholeAndQuickly) {
    std::string manyProps = "{\"props\": [";
    // The loop runs to kMaxProps inclusive, which gives 401 props, one more than the limit of 400.
    for (int i = 0; i <= LevelParser::kMaxProps; ++i) manyProps += std::string(i ? "," : "") + "{\"pos\": [40, 0]}";
    manyProps += "]}";
    // The first case is stopped by the file's size, the others are small files stopped by what
    // they hold. Forty targets alone are allowed, so the one saucer that makes 41 proves that both
    // kinds share one total.
    const struct {
        const char* level;
        std::string text;
        const char* says;
    } cases[] = {
        {"hundred_thousand", Targets(100000), "bytes long, more than the 262144 a level file may have"},
        {"one_too_many", Targets(LevelParser::kMaxTargets + 1), "holding 41 targets and saucers, more than the 40"},
        {"saucers_count_too",
         Targets(LevelParser::kMaxTargets, R"(, "saucers": [{"start": [60, 40, 0], "roof": [60, -40]}])"),
         "holding 41 targets and saucers"},
        {"props", manyProps, "holding 401 props, more than the 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Write(c.level, c.text);
        ScopedLogCapture log;
        // The time covers both loading the template and instantiating it, so it does not matter in
        // which of the two a costly build would happen. A steady clock is not moved by changes to
        // the system time.
        const auto started = std::chrono::steady_clock::now();
        GameObject* level = GameObject::Instantiate(Resources::LoadTemplate(std::string("Scenes/") + c.level));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ASSERT_NE(level, nullptr);
        // The holder must exist even in a refused level, as Find's result is used unchecked. Zero
        // children shows that the list was not merely cut off at its limit.
        EXPECT_EQ(level->transform().Find("Target-UFO")->childCount(), 0);
        EXPECT_NE(Notice(*level).find(c.says), std::string::npos) << Notice(*level);
        EXPECT_TRUE(log->Contains(c.says));
        // Generous for a sanitizer build on a busy machine; building 100,000 aliens took minutes.
        EXPECT_LT(seconds, 5.0);
    }
}

TEST_F(LevelBoundsTest, APathPastItsLimitDropsOnlyThatEntry) {
    std::string path = "[";
    // Counting to kMaxPathPoints inclusive gives the points [0, -18] to [64, -18]: 65 of them, one
    // over the limit of 64.
    for (int i = 0; i <= LevelParser::kMaxPathPoints; ++i) path += std::string(i ? "," : "") + "[" + std::to_string(i) + ", -18]";
    path += "]";
    // The long path is given once to a car and once to a target, each followed by a sound entry.
    // One of each must survive, with one problem for each entry dropped.
    LevelParseResult r = LevelParser::Parse("{\"cars\": [{\"path\": " + path + "}, {\"path\": [[0, -18], [9, -18]]}],"
                                            " \"targets\": [{\"path\": " + path + "}, {\"pos\": [40, 0]}]}", "test");
    ASSERT_TRUE(r.level);
    EXPECT_EQ(r.level->cars.size(), 1u);
    EXPECT_EQ(r.level->targets.size(), 1u);
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_NE(r.problems[0].find("has more than 64 points"), std::string::npos) << r.problems[0];
}

TEST_F(LevelBoundsTest, ACatalogueCountTheFileCannotMatchIsShownOverTheLevel) {
    Write("three", Targets(3));
    // The file holds 3 targets, so the counts try both sides of the border: 4 is refused, 3 and 2
    // are accepted, and 0 is refused for a reason of its own.
    const struct {
        long long count;
        const char* says;  // "" when the level is built
    } cases[] = {
        {0, "Data/SceneDefine gives \"Count\" 0, but a level needs at least one target"},
        {4, "Data/SceneDefine gives \"Count\" 4, more than the 3 targets of the level file"},
        {2000000000, "\"Count\" 2000000000, more than the 3 targets"},
        {3, ""},
        {2, ""},  // fewer to shoot than stand there: won early, which a mod may want
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The catalogue has to be in place before the level is loaded. The file stays the same
        // through all five cases, so the outcome must follow the count that is current at each
        // load.
        Catalogue("three", c.count);
        ScopedLogCapture log;
        GameObject* level = GameObject::Instantiate(Resources::LoadTemplate("Scenes/three"));
        ASSERT_NE(level, nullptr);
        const std::string notice = Notice(*level);
        if (*c.says) {
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the notice begins with the file's name.
            EXPECT_EQ(notice.rfind("无法加载 Scenes/three.json: ", 0), 0u) << notice;
            EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
            EXPECT_EQ(level->transform().Find("Target-UFO")->childCount(), 0);
        } else {
            EXPECT_EQ(notice, "");
            // Three targets stand even when the catalogue counts 2: the file decides how many are
            // built, the catalogue does not trim them.
            EXPECT_EQ(level->transform().Find("Target-UFO")->childCount(), 3);
        }
    }
}

TEST(LevelCatalogueBoundsTest, ACountNoLevelCanHoldIsNamedWhenTheCatalogueIsRead) {
    ScopedLogCapture log;
    // No level file is read here, so the count can only be held against the general limit of 40,
    // not against the targets of a certain level. The number still fits a 32-bit int, whose
    // largest value is 2147483647.
    const game::SceneCatalogue levels = game::CatalogueReader::ReadScenes(R"({"1": {"Name": "a", "Count": 2000000000}})", "Data/SceneDefine");
    EXPECT_EQ(levels.At("1").Count, 2000000000) << "kept, so that the level can say what is wrong";
    EXPECT_TRUE(log->Contains("\"Count\" 2000000000 is more than the 40 targets a level may hold"));
}

}  // namespace
