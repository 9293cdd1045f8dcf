// A resource folder (a copy of the shipped one, passed with --resources) with a catalogue or a
// level file missing, empty, cut in half or nested 10,000 deep. The game must not crash: a bad
// catalogue stops the boot with a message the player can read ("无法加载 ..." on the boot screen)
// and a tagged log line; a bad level file gives a log line naming it, and the level loads empty
// with the same message over its overlay (the pause menu still leads out).
#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"
#include "../e2e/E2eFolder.h"
#include "SessionScript.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;

// Breaks one file in a private copy of the resource folder, runs the game on that copy with a
// short script and judges the run by its exit code and printed output. Apply turns a table row
// into a change on disk before the game starts. IsCatalogue then splits the rows twice, once for
// the script to play and once for the checks, because a bad catalogue ends at the boot screen
// while a bad level file is met after entering the level.
enum class Damage { Missing, Empty, CutInHalf, Nested };

struct ResourceDamage {
    const char* name;
    const char* file;  // under the resource root
    Damage damage;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const ResourceDamage& row, std::ostream* out) { *out << row.name; }

// Searching backwards from position 0 can match at the start alone, so this is a prefix test:
// Data/SceneDefine.json passes, Scenes/关卡1.json does not.
bool IsCatalogue(const ResourceDamage& row) { return std::string(row.file).rfind("Data/", 0) == 0; }

const ResourceDamage kDamages[] = {
    {"weapon_catalogue_missing", "Data/WeaponDefine.json", Damage::Missing},
    {"weapon_catalogue_empty", "Data/WeaponDefine.json", Damage::Empty},
    {"weapon_catalogue_cut_in_half", "Data/WeaponDefine.json", Damage::CutInHalf},
    {"weapon_catalogue_nested_deep", "Data/WeaponDefine.json", Damage::Nested},
    {"scene_catalogue_missing", "Data/SceneDefine.json", Damage::Missing},
    {"scene_catalogue_empty", "Data/SceneDefine.json", Damage::Empty},
    {"scene_catalogue_cut_in_half", "Data/SceneDefine.json", Damage::CutInHalf},
    {"scene_catalogue_nested_deep", "Data/SceneDefine.json", Damage::Nested},
    {"level_file_missing", "Scenes/关卡1.json", Damage::Missing},
    {"level_file_empty", "Scenes/关卡1.json", Damage::Empty},
    {"level_file_cut_in_half", "Scenes/关卡1.json", Damage::CutInHalf},
    {"level_file_nested_deep", "Scenes/关卡1.json", Damage::Nested},
};

void Apply(Damage damage, const fs::path& file) {
    std::string bytes;
    {
        // The inner scope closes the reader before the file is removed or rewritten below.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    switch (damage) {
        // Returns instead of breaking, since the write after the switch would create the file
        // again.
        case Damage::Missing: fs::remove(file); return;
        case Damage::Empty: bytes.clear(); break;
        case Damage::CutInHalf: bytes.resize(bytes.size() / 2); break;
        // The brackets balance, so the text is still valid JSON and its depth is what strains the
        // parser: 6 leading characters, 10,000 of each bracket and the closing brace make 20,007
        // bytes.
        case Damage::Nested: bytes = "{\"1\": " + std::string(10000, '[') + std::string(10000, ']') + "}"; break;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The texts of the tree lines that contain `part`.
std::vector<std::string> TreeTexts(const std::string& output, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    // `part` may stand anywhere in the line, while the piece kept runs from text=" to the line's
    // end, so callers search it instead of comparing it whole.
    for (std::string line; std::getline(lines, line);)
        if (line.find("text=\"") != std::string::npos && line.find(part) != std::string::npos)
            found.push_back(line.substr(line.find("text=\"")));
    return found;
}

class DamagedResourcesTest : public testing::TestWithParam<ResourceDamage> {};

TEST_P(DamagedResourcesTest, TheGameTellsWhatIsWrongAndNeverCrashes) {
    const ResourceDamage& row = GetParam();
    e2e::E2eFolder folder;
    const fs::path resources = folder / "Resources";
    fs::copy(SourceDir() / "game" / "Resources", resources, fs::copy_options::recursive);
    Apply(row.damage, resources / row.file);

    const engine::DateTime now{2026, 5, 4, 9, 0, 0, 0, 120};
    std::string script;
    // A bad catalogue stops before the menu, so its script just waits, prints the tree and quits.
    // A level row has to play its way into the level first; its tree and quit commands are
    // appended as plain text.
    if (IsCatalogue(row)) {
        script = "wait 3\ntree\nquit\n";
    } else {
        SessionScript play(now);
        play.Start().EnterLevel().Wait(4);
        script = play.text() + "tree\nquit\n";
    }
    RunOptions options;
    options.dataDir = folder / "data";
    options.clock = now;
    options.script = folder.Write("play.txt", script);
    options.extraArgs = {"--resources", resources.string()};
    const GameRun run = RunGame(options);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
    const std::string stem = fs::path(row.file).stem().string();
    if (IsCatalogue(row)) {
        EXPECT_TRUE(run.Logged("BOOT: cannot load the catalogues")) << run.output;
        const auto shown = TreeTexts(run.output, "无法加载");
        // Fatal, because front() is read below and must not be called on an empty list.
        ASSERT_EQ(shown.size(), 1u) << "the player is not told why the game stops:\n" << run.output;
        EXPECT_NE(shown.front().find(stem), std::string::npos) << "the message does not name the file: " << shown.front();
        EXPECT_TRUE(TreeTexts(run.output, "开始游戏").empty()) << "the menu opened on a broken catalogue";
        std::printf("DAMAGED RESOURCE %-32s the player reads %s\n", row.name, shown.front().c_str());
    } else {
        std::string line;
        std::istringstream lines(run.output);
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("LEVEL: 关卡1:", 0) == 0 && line.empty()) line = l;
        EXPECT_FALSE(line.empty()) << "no line says what is wrong with the level file:\n" << run.output;
        EXPECT_NE(line.find(stem), std::string::npos) << line;
        const auto shown = TreeTexts(run.output, "无法加载");
        ASSERT_EQ(shown.size(), 1u) << "the empty level does not say why:\n" << run.output;
        EXPECT_NE(shown.front().find(stem), std::string::npos) << shown.front();
        EXPECT_NE(run.output.find("GameMainUI"), std::string::npos) << "the level did not load:\n" << run.output;
        std::printf("DAMAGED RESOURCE %-32s %s; the player reads %s\n", row.name, line.c_str(), shown.front().c_str());
    }
}

// The row names become test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, DamagedResourcesTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<ResourceDamage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hardening
