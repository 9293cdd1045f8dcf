// Reading level files: broken files fall back to an empty level with one clear log line, bad
// entries are dropped one by one, and the filler city keeps out of the targets' way.
#include <set>

#include "Content/Level/CityGenerator.h"
#include "Content/Level/LevelLayout.h"
#include "Content/Level/LevelParser.h"
#include "Content/Level/LevelTemplates.h"
#include "Content/Level/Places.h"
#include "Content/Level/Vantage.h"
#include "LevelTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace game::level;

namespace {

// Write and Build, used by the tests below, come from the base fixture.
class LevelLoaderTest : public level_test::WrittenLevelFixture {
protected:
    LevelLoaderTest() : WrittenLevelFixture("level-loader") {}
};

TEST_F(LevelLoaderTest, BrokenOrMissingFilesBuildAnEmptyLevelWithOneClearLine) {
    // The text stops inside the list, so it fails as JSON before any target is looked at.
    Write("garbage", "{ \"targets\": [ {\"pos\": [1, 2] ");
    // The brackets balance, so this is well-formed JSON and only its depth can be the reason to
    // refuse it. A reader that recursed without a limit could run out of stack on such input.
    Write("deep", std::string(10000, '[') + std::string(10000, ']'));
    // Valid JSON again, but the top level is a list where a level needs an object.
    Write("list", "[1, 2, 3]");
    // Nothing is written for the last case, so its file really is absent. The other three each
    // fail at a different stage of reading.
    struct Case {
        const char* level;
        const char* says;
    } cases[] = {
        {"garbage", "not valid JSON"},
        {"deep", "nested deeper than"},
        {"list", "not a JSON object"},
        {"missing", "no level file Scenes/missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ScopedLogCapture log;
        GameObject* level = Build(c.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), std::string(c.level) + "(Clone)");
        // An ASSERT, because the lines below index the children. Even a failed level keeps its
        // target holder, so code that looks it up still finds it.
        ASSERT_EQ(level->childCount(), 2);  // the empty holder of targets, and the notice
        EXPECT_EQ(level->GetChild(0)->name(), "Target-UFO");
        EXPECT_EQ(level->GetChild(0)->childCount(), 0);
        GameObject* notice = level->FindChild("LoadError/box/errorText");
        ASSERT_NE(notice, nullptr);
        const std::string shown = notice->GetComponent<engine::ui::Text>()->text();
        // The notice must start with the path of the file, so whoever sees it knows which file to
        // mend; the reason follows after the colon.
        EXPECT_EQ(shown.rfind("无法加载 Scenes/" + std::string(c.level) + ".json: ", 0), 0u) << shown;
        // The level's name is part of the counted text, so this finds exactly one line about this
        // level, whatever else was logged.
        EXPECT_EQ(log->Count(std::string("LEVEL: ") + c.level + ": "), 1);
        EXPECT_TRUE(log->Contains(c.says)) << (log->Lines().empty() ? "" : log->Lines().back());
        // A second copy reads nothing again and says nothing again.
        Build(c.level);
        EXPECT_EQ(log->Count(std::string("LEVEL: ") + c.level + ": "), 1);
    }
}

TEST_F(LevelLoaderTest, BadEntriesAreDroppedOneByOneAndTheRestStands) {
    // Entries 0 and 3 of the targets are sound; the others fail for a wrong type, a number far out
    // of range and not being an object. The saucer's own fields are fine and only its passenger is
    // wrong, which tests whether a nested mistake costs the whole entry.
    Write("mixed", R"({
        "targets": [
            {"pos": [40, -20], "skin": "purple"},
            {"pos": "over there"},
            {"pos": [1e30, 0]},
            {"bearing": 120, "dist": 50, "scale": 1.2},
            7
        ],
        "cars": [{"path": []}, {"path": [[0, -18], [60, -18]]}],
        "saucers": [{"start": [60, 40, 0], "roof": [60, -40], "passenger": {"scale": "big"}}]
    })");
    ScopedLogCapture log;
    GameObject* level = Build("mixed");
    ASSERT_NE(level, nullptr);
    // Five entries less the three bad ones. The sound one at index 3 comes after two bad ones, so
    // a drop must not end the reading of the list.
    EXPECT_EQ(level->transform().Find("Target-UFO")->childCount(), 2);
    EXPECT_EQ(level->transform().Find("Cars")->childCount(), 2);  // one car and its path
    // The bad passenger takes its saucer with it; a saucer is not built without the passenger the
    // file asked for.
    EXPECT_EQ(level->transform().Find("UFOs")->childCount(), 0);
    // The index in a message is the entry's place in the file, not among the survivors: targets[4]
    // is named although only two targets are left.
    EXPECT_TRUE(log->Contains("targets[1]: \"pos\" is not a list of numbers; left out"));
    EXPECT_TRUE(log->Contains("targets[2]"));
    EXPECT_TRUE(log->Contains("targets[4] is not an object"));
    EXPECT_TRUE(log->Contains("cars[0]: \"path\" needs at least one point"));
    EXPECT_TRUE(log->Contains("saucers[0]: \"passenger\" is wrong"));
}

TEST(LevelParserTest, PositionsByBearingAndDistanceAndOnTheSurfaceBelow) {
    // Two numbers in "pos" are x and z, and the height is found from what lies below; three
    // numbers fix the height as well. The building covers x 25 to 35 and z -35 to -25, so the
    // second and third targets both stand over its roof.
    LevelParseResult r = LevelParser::Parse(R"({
        "buildings": [{"pos": [30, -30], "size": [10, 10], "height": 12}],
        "props": [{"type": "crate", "pos": [31, -31], "size": [1, 1, 1]}],
        "targets": [
            {"bearing": 90, "dist": 40},
            {"pos": [28, -28]},
            {"pos": [31, -31]},
            {"pos": [5, 3, 7], "facing": 45}
        ]
    })", "test");
    ASSERT_TRUE(r.level);
    EXPECT_TRUE(r.problems.empty());
    LevelLayout layout = LevelLayout::From(*r.level);
    ASSERT_EQ(layout.targets.size(), 4u);
    // Bearing 90 points along +x, so a distance of 40 ends at x 40, z 0. A bearing of 0 would be
    // straight ahead along +z.
    EXPECT_NEAR(layout.targets[0].feet.x, 40, 1e-3f);
    EXPECT_NEAR(layout.targets[0].feet.z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(layout.targets[0].feet.y, 0);   // the street
    EXPECT_FLOAT_EQ(layout.targets[1].feet.y, 12);  // the roof
    // The crate has no height of its own either, so it is first set on the roof at 12; its height
    // of 1 then puts the target at 13.
    EXPECT_FLOAT_EQ(layout.targets[2].feet.y, 13);  // the crate on the roof
    EXPECT_FLOAT_EQ(layout.targets[3].feet.y, 3);   // as given
    EXPECT_FLOAT_EQ(layout.targets[3].facing, 45);
    // Unless told otherwise a target turns towards the player.
    EXPECT_NEAR(layout.targets[0].facing, -90, 1e-3f);
}

TEST(LevelParserTest, TurnedWallCarriesOnlyWhatStandsOnItsOwnFootprint) {
    // A wall turned 45 degrees has a wide bounding box; a target beside it stands on the street.
    LevelParseResult r = LevelParser::Parse(R"({
        "props": [{"type": "wall", "pos": [40, 0], "yaw": 45, "size": [3, 1, 0.3]}],
        "targets": [{"pos": [40.7, 0.7]}, {"pos": [40.3, -0.3]}]
    })", "test");
    LevelLayout layout = LevelLayout::From(*r.level);
    EXPECT_FLOAT_EQ(layout.targets[0].feet.y, 0);
    EXPECT_FLOAT_EQ(layout.targets[1].feet.y, 1);
}

TEST(CityGeneratorTest, SameSeedSameCityAndFillerNeverStandsInALineOfSight) {
    CityData city;
    city.seed = 5;
    city.minHeight = 30;
    city.maxHeight = 60;  // a wall of towers, so that every line of sight needs clearing
    city.density = 1;
    const Vector3 target{90, 0.85f, -60};
    // One line, from the default eye to a target low on the ground, so it comes down through the
    // heights that the towers fill.
    const std::vector<Sightline> lines = {{Vantage{}.eye, target}};
    CityPlan a = CityGenerator::Generate(city, {}, lines);
    // The same arguments again: the plan may depend on nothing but its inputs, or a level would
    // look different each time it is built.
    CityPlan b = CityGenerator::Generate(city, {}, lines);
    ASSERT_EQ(a.buildings.size(), b.buildings.size());
    for (std::size_t i = 0; i < a.buildings.size(); ++i) {
        EXPECT_EQ(a.buildings[i].position, b.buildings[i].position);
        EXPECT_EQ(a.buildings[i].height, b.buildings[i].height);
    }
    city.seed = 6;
    CityPlan c = CityGenerator::Generate(city, {}, lines);
    bool differs = c.buildings.size() != a.buildings.size();
    // If the sizes differ, differs is already true and the loop never starts, so indexing both
    // lists with one i stays in range.
    for (std::size_t i = 0; !differs && i < a.buildings.size(); ++i) differs = a.buildings[i].height != c.buildings[i].height;
    EXPECT_TRUE(differs);

    int lowered = 0;
    for (const PlannedBuilding& pb : a.buildings) {
        // The footprint is widened by 1.8 in each direction and the test below adds a margin of
        // 0.5, so a building that only just misses the line also fails. In the planner's
        // two-dimensional positions y stands for the world's z.
        const SolidBox box = LevelGeometry::BuildingBox(pb.position, pb.size + Vector2{1.8f, 1.8f}, pb.height);
        EXPECT_FALSE(LevelGeometry::SegmentHitsBox(Vantage{}.eye, target, box, 0.5f)) << ToString(Vector3{pb.position.x, pb.height, pb.position.y});
        // Heights are asked for between 30 and 60, so one below 30 can only come from a tower that
        // was cut down.
        if (pb.height < city.minHeight) ++lowered;
    }
    EXPECT_GT(lowered, 0);  // towers in the way were cut down rather than all left out
}

}  // namespace

namespace {

TEST(LevelPlaceTest, APlaceGivesTheLookAndTheFileLaysItsOwnKeysOverIt) {
    // Find gives a pointer that is used here without a check, so the name must remain one of the
    // known places.
    const PlaceStyle& downtown = *Places::Find("downtown");
    // Expected values are taken from the default structs and from the place itself, so retuning a
    // look does not break the table. Only the keys written in the file are plain numbers: 12 for
    // the sun, and 9 as the upper end of "height": [4, 9].
    const struct {
        const char* what;
        const char* text;
        const char* place;
        float sunPitch;
        float maxHeight;
        bool problem;
    } cases[] = {
        {"an old file", R"({"city": {"seed": 3}})", "city", LightingData{}.sunPitch, CityData{}.maxHeight, false},
        {"a place", R"({"place": "downtown", "city": {"seed": 3}})", "downtown", downtown.lighting.sunPitch,
         downtown.city.maxHeight, false},
        {"a place with its own keys", R"({"place": "downtown", "lighting": {"sunPitch": 12}, "city": {"height": [4, 9]}})",
         "downtown", 12, 9, false},
        {"an unknown place", R"({"place": "moon", "city": {"seed": 3}})", "city", LightingData{}.sunPitch, CityData{}.maxHeight,
         true},
        {"a place that is no text", R"({"place": 7, "city": {"seed": 3}})", "city", LightingData{}.sunPitch,
         CityData{}.maxHeight, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelParseResult r = LevelParser::Parse(c.text, "test");
        ASSERT_TRUE(r.level);
        // An unknown or non-text place falls back to "city" and the level still loads; the mistake
        // shows up only among the problems.
        EXPECT_EQ(r.level->place, c.place);
        EXPECT_FLOAT_EQ(r.level->lighting.sunPitch, c.sunPitch);
        ASSERT_TRUE(r.level->city);
        EXPECT_FLOAT_EQ(r.level->city->maxHeight, c.maxHeight);
        EXPECT_EQ(!r.problems.empty(), c.problem);
        if (c.problem) EXPECT_NE(r.problems.front().find("is not one of the places; city used"), std::string::npos);
    }
    // The rest of the place's look is kept where the file overrides one key.
    LevelParseResult r = LevelParser::Parse(R"({"place": "downtown", "lighting": {"sunPitch": 12}})", "test");
    // Laying one lighting key over the place must not reset its neighbours to the defaults, so a
    // key the file leaves out is compared.
    EXPECT_EQ(r.level->lighting.skyTop, downtown.lighting.skyTop);
}

TEST(LevelVantageTest, APlaceGivesItsVantageAndTheFileLaysItsOwnFieldsOverIt) {
    // A default Vantage is what a file without a place gets, so it serves as the expected value
    // for the old town.
    const Vantage city, harbour = Places::Find("harbour")->vantage;
    // Sound fields are laid over the place's one by one, but a single bad field discards the
    // file's whole vantage. So the unknown perch also loses its valid yaw of 60, and the eye under
    // the street loses its valid "mesa", leaving all of the harbour's values.
    const struct {
        const char* what;
        const char* text;
        Vector3 eye;
        float yaw, elevation;
        Perch perch;
        const char* problem;  // "" for none
    } cases[] = {
        {"an old file keeps the old town's", R"({})", city.eye, city.yaw, city.elevation, Perch::Tower, ""},
        {"a place brings its own", R"({"place": "harbour"})", harbour.eye, harbour.yaw, harbour.elevation, harbour.perch, ""},
        {"the file's fields over the place's", R"({"place": "harbour", "vantage": {"eye": [4, 30, -5], "perch": "mesa"}})",
         {4, 30, -5}, harbour.yaw, harbour.elevation, Perch::Mesa, ""},
        {"a start direction of its own", R"({"vantage": {"yaw": 60, "elevation": -12}})", city.eye, 60, -12, Perch::Tower, ""},
        {"an eye under the street", R"({"place": "harbour", "vantage": {"eye": [0, 2, 0], "perch": "mesa"}})", harbour.eye,
         harbour.yaw, harbour.elevation, harbour.perch, "vantage: \"eye\" needs x and z within 60"},
        {"an eye out of the city", R"({"vantage": {"eye": [400, 20, 0]}})", city.eye, city.yaw, city.elevation, Perch::Tower,
         "\"eye\" needs x and z within 60"},
        {"an eye of two numbers", R"({"vantage": {"eye": [0, 20]}})", city.eye, city.yaw, city.elevation, Perch::Tower,
         "\"eye\" needs 3 numbers"},
        {"a start beyond the view's turn", R"({"vantage": {"yaw": 300}})", city.eye, city.yaw, city.elevation, Perch::Tower,
         "\"yaw\" is out of range"},
        {"a start looking at the sky", R"({"vantage": {"elevation": 45}})", city.eye, city.yaw, city.elevation, Perch::Tower,
         "\"elevation\" is out of range"},
        {"an unknown perch", R"({"vantage": {"perch": "balloon", "yaw": 60}})", city.eye, city.yaw, city.elevation, Perch::Tower,
         "\"perch\" is not tower, highrise, crane, garden or mesa"},
        {"a perch that is no text", R"({"vantage": {"perch": 3}})", city.eye, city.yaw, city.elevation, Perch::Tower,
         "\"perch\" is not a text"},
        {"no object", R"({"vantage": [0, 20, 0]})", city.eye, city.yaw, city.elevation, Perch::Tower, "is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelParseResult r = LevelParser::Parse(c.text, "test");
        ASSERT_TRUE(r.level);
        const Vantage& v = r.level->vantage;
        EXPECT_EQ(v.eye, c.eye);
        EXPECT_FLOAT_EQ(v.yaw, c.yaw);
        EXPECT_FLOAT_EQ(v.elevation, c.elevation);
        EXPECT_EQ(v.perch, c.perch);
        if (*c.problem) {
            // Exactly one problem is expected, however many fields are given up because of it; the
            // ASSERT also guards the index below.
            ASSERT_EQ(r.problems.size(), 1u);
            EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << r.problems[0];
            // The message must also say what is used instead, since the level loads and the author
            // of the file would otherwise see a view they did not write.
            EXPECT_NE(r.problems[0].find("; the place's vantage used"), std::string::npos) << r.problems[0];
        } else {
            EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        }
    }
}

TEST(LevelVantageTest, BearingAndDistanceCountFromAMovedEyeAndTargetsFaceIt) {
    // The eye is moved to x 10, z -6, so bearing 90 at distance 50 ends at x 60, z -6. Counting
    // from the default eye would give x 50, z 0, which the checks below would catch.
    LevelParseResult r = LevelParser::Parse(
        R"({"vantage": {"eye": [10, 20, -6]}, "targets": [{"bearing": 90, "dist": 50}]})", "test");
    ASSERT_TRUE(r.level);
    ASSERT_EQ(r.level->targets.size(), 1u);
    EXPECT_NEAR(r.level->targets[0].position.x, 60, 1e-3f);
    EXPECT_NEAR(r.level->targets[0].position.z, -6, 1e-3f);
    const LevelLayout layout = LevelLayout::From(*r.level);
    EXPECT_NEAR(layout.targets[0].facing, -90, 1e-3f);  // turned back towards the eye
}

// Every place's vantage is one a level file could give (its start inside the view's turn), each
// is its own, and each perch leaves the view free: from the eye, nothing of the perch stands in
// the way of a shot anywhere a target may be.
TEST(LevelVantageTest, EachPlaceStandsTheEyeElsewhereAndItsPerchNeverBlocksAShot) {
    // Height and perch are compared as a pair: two places may share one of them, but not both.
    std::set<std::pair<float, int>> seen;
    for (const std::string& name : Places::Names()) {
        SCOPED_TRACE(name);
        const Vantage v = Places::Find(name)->vantage;
        // A place's vantage is set in code, so it is held here to the same kind of limits that a
        // level file's start direction must keep.
        EXPECT_GE(v.yaw, Vantage::kMinYaw);
        EXPECT_LE(v.yaw, Vantage::kMaxYaw);
        EXPECT_GE(v.elevation, Vantage::kStartMinElevation);
        EXPECT_LE(v.elevation, Vantage::kStartMaxElevation);
        EXPECT_TRUE(seen.insert({v.eye.y, static_cast<int>(v.perch)}).second) << "the same height and perch as another place";

        // The data has a place and a vantage but no buildings, props or targets added, so the
        // solids of the layout are taken to be those of the perch.
        LevelData data;
        data.place = name;
        data.vantage = v;
        const LevelLayout layout = LevelLayout::From(data);
        std::vector<SolidBox> perch = layout.designedSolids;
        // Walks the whole range of directions in which a target may stand, in steps of 5 degrees
        // both ways, rather than trying a few chosen targets.
        for (float bearing = Vantage::kTargetMinYaw; bearing <= Vantage::kTargetMaxYaw; bearing += 5)
            for (float elevation = Vantage::kTargetMinElevation; elevation <= Vantage::kTargetMaxElevation; elevation += 5) {
                // The elevation is negated because a positive turn about x tips the view down: an
                // elevation of -10 becomes a pitch of 10. The line ends 30 from the eye, as it has
                // to pass only the perch around the eye, not reach a target.
                const Vector3 to = v.eye + Quaternion::Euler(-elevation, bearing, 0) * Vector3::forward() * 30;
                // The margin is 0 here, unlike the 0.5 used for the filler city: a perch may come
                // close to the line of a shot, but must not cross it.
                for (const SolidBox& box : perch)
                    EXPECT_FALSE(LevelGeometry::SegmentHitsBox(v.eye, to, box, 0))
                        << "bearing " << bearing << ", elevation " << elevation << " meets the perch";
            }
    }
}

}  // namespace
