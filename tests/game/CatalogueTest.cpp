/*
 * Checks how JSON text becomes the weapon and level catalogues, and which faults stop a load and
 * which are just logged. Most tests hand text straight to CatalogueReader together with a resource
 * name, which comes back at the front of its errors and log lines. A fault in one property costs
 * that property, while a fault in the shape of the file raises CatalogueError and no catalogue
 * comes out. The DataManager tests go one step further, from a resource root or two texts into the
 * shared manager, which must take both catalogues or neither. That manager and the root outlive a
 * test, so their fixture resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Data/CatalogueReader.h"
#include "Scripts/Data/OrderedMap.h"
#include "Scripts/Managers/DataManager.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

using game::CatalogueError;
using game::CatalogueReader;
using Manager::DataManager;

namespace {

constexpr const char* kWeapons = "Data/WeaponDefine";
constexpr const char* kScenes = "Data/SceneDefine";

// The smallest texts that load: weapons need a record with ID "01", and levels must be numbered
// from "1".
constexpr const char* kOneWeapon = R"({"01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 0}})";
constexpr const char* kOneLevel = R"({"1": {"Name": "关卡1", "Count": 3}})";

// Nested(2) gives "[[]]": valid JSON, so depth is its first fault. The outermost value is an
// array, yet the tests expect the depth message and not the one about a missing object, so depth
// has to be judged before shape.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Takes the ID field and not the map key, in iteration order, so one comparison checks both
// content and order.
std::vector<std::string> WeaponIds(const game::WeaponCatalogue& weapons) {
    std::vector<std::string> ids;
    for (const auto& [key, weapon] : weapons) ids.push_back(weapon.ID);
    return ids;
}

TEST(CatalogueTest, WeaponsKeepTheOrderOfTheFileNotOfTheirKeys) {
    const auto weapons = CatalogueReader::ReadWeapons(R"({
        "02": {"ID": "02", "Name": "AWM", "Money": "1500", "Status": 1},
        "01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 2},
        "03": {"ID": "03", "Name": "巴雷特", "Money": "4000", "Status": 0}
    })", kWeapons);
    // A map sorted by key would give 01, 02, 03 here.
    EXPECT_EQ(WeaponIds(weapons), (std::vector<std::string>{"02", "01", "03"}));
    const WeaponData& awm = weapons["02"];
    EXPECT_EQ(awm.Name, "AWM");
    EXPECT_EQ(awm.Money, "1500");
    EXPECT_EQ(awm.Status, 1);
    EXPECT_EQ(weapons["03"].Name, "巴雷特");
}

TEST(CatalogueTest, PropertyNamesMatchWhateverTheirLetterCase) {
    const auto levels = CatalogueReader::ReadScenes(R"({
        "1": {"Name": "关卡1", "Count": 4},
        "2": {"name": "关卡2", "count": 4},
        "3": {"NAME": "关卡3", "cOuNt": 4}
    })", kScenes);
    for (const char* key : {"1", "2", "3"}) {
        // The names end in their own key, so a record stored under the wrong level would show up
        // as well.
        EXPECT_EQ(levels[key].Name, std::string("关卡") + key);
        EXPECT_EQ(levels[key].Count, 4) << key;
    }
    // The key "a" differs from the ID "01" on purpose: the starting weapon is looked for by ID, so
    // this file still loads.
    const auto weapons = CatalogueReader::ReadWeapons(R"({"a": {"id": "01", "NAME": "M24", "money": "0", "STATUS": 3}})",
                                                      kWeapons);
    EXPECT_EQ(weapons["a"].ID, "01");
    EXPECT_EQ(weapons["a"].Name, "M24");
    EXPECT_EQ(weapons["a"].Status, 3);
}

TEST(CatalogueTest, MissingAndUnknownPropertiesLeaveFieldsEmpty) {
    // "Colour" matches no field and is passed over, and the absent Count reads as 0 without
    // failing the load.
    const auto levels = CatalogueReader::ReadScenes(R"({"1": {"Name": "关卡1", "Colour": "red"}})", kScenes);
    EXPECT_EQ(levels["1"].Count, 0);
    const auto weapons = CatalogueReader::ReadWeapons(R"({"01": {"ID": "01"}})", kWeapons);
    EXPECT_EQ(weapons["01"].Name, "");
    EXPECT_EQ(weapons["01"].Money, "");
    EXPECT_EQ(weapons["01"].Status, 0);
}

TEST(CatalogueTest, PropertyOfTheWrongTypeIsLoggedAndTreatedAsMissing) {
    struct Case {
        const char* record;
        const char* logged;
    };
    // Nothing is converted to fit: the text "5" is not parsed, 3.5 is not rounded, and 3000000000
    // is refused because an int ends at 2147483647. The value -2 is a whole number, so it passes
    // the type check and gets the range message instead.
    const Case cases[] = {
        {R"({"Name": "关卡1", "Count": "5"})", "\"Count\" should be a whole number"},
        {R"({"Name": "关卡1", "Count": 3.5})", "\"Count\" should be a whole number"},
        {R"({"Name": "关卡1", "Count": 3000000000})", "\"Count\" should be a whole number"},
        {R"({"Name": "关卡1", "Count": -2})", "\"Count\" -2 is below 0"},
        {R"({"Name": "关卡1", "Count": [5]})", "\"Count\" should be a whole number"},
        {R"({"Name": "关卡1", "Count": null})", "\"Count\" should be a whole number"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a line logged by an earlier case cannot satisfy
        // this one.
        engine::ScopedLogCapture log;
        // The record is wrapped as level "1", which keeps the numbering rule satisfied and leaves
        // the bad Count as the sole fault.
        const auto levels = CatalogueReader::ReadScenes(std::string(R"({"1": )") + c.record + "}", kScenes);
        EXPECT_EQ(levels["1"].Count, 0) << c.record;
        // The good property beside the bad one must survive.
        EXPECT_EQ(levels["1"].Name, "关卡1") << c.record;
        EXPECT_TRUE(log->Contains(std::string("DATA: Data/SceneDefine: record \"1\": ") + c.logged)) << c.record;
    }

    engine::ScopedLogCapture log;
    // Money is held as text, so the bare number 800 is the wrong type even though it is a sensible
    // price. The ID stays valid, since without weapon "01" the whole load would fail.
    const auto weapons = CatalogueReader::ReadWeapons(R"({"01": {"ID": "01", "Money": 800, "Name": 7}})", kWeapons);
    EXPECT_EQ(weapons["01"].Money, "");
    EXPECT_EQ(weapons["01"].Name, "");
    EXPECT_TRUE(log->Contains("\"Money\" should be a text, not 800"));
    EXPECT_TRUE(log->Contains("\"Name\" should be a text, not 7"));
}

TEST(CatalogueTest, TwoSpellingsOfOnePropertyAreLoggedAndOneIsUsed) {
    engine::ScopedLogCapture log;
    // The lower-case spelling stands first in the text, so a reader that simply took the first
    // match would give "b".
    const auto levels = CatalogueReader::ReadScenes(R"({"1": {"name": "b", "Name": "a", "Count": 1}})", kScenes);
    EXPECT_EQ(levels["1"].Name, "a");
    EXPECT_TRUE(log->Contains("both \"Name\" and \"name\" are given; \"Name\" is used"));
}

TEST(CatalogueTest, PriceThatIsNotAWholeNumberIsKeptButLogged) {
    engine::ScopedLogCapture log;
    // "12a" is a text, so it passes the type check. The reader warns about its content but leaves
    // the value for the caller to deal with.
    const auto weapons = CatalogueReader::ReadWeapons(R"({"01": {"ID": "01", "Money": "12a"}})", kWeapons);
    EXPECT_EQ(weapons["01"].Money, "12a");
    EXPECT_TRUE(log->Contains("Money \"12a\" is not a whole number of coins"));
}

// A weapon's ownership is stored under its ID: a mod weapon called "SavePro" or "SaveMoney"
// would have its purchase write over the progress or the balance.
TEST(CatalogueTest, AWeaponWhoseIDIsAStoredKeyOfTheGameIsRefusedAndLogged) {
    for (const char* id : {"SavePro", "SaveMoney", "SavePhysical", "Equip", "SignInData", "Language"}) {
        SCOPED_TRACE(id);
        engine::ScopedLogCapture log;
        // The refused record sits between two good ones: a count of 2 with "03" present shows that
        // reading carries on past it. Its key "02" is harmless, so the refusal must come from the
        // ID.
        const auto weapons = CatalogueReader::ReadWeapons(
            R"({"01": {"ID": "01"}, "02": {"ID": ")" + std::string(id) + R"(", "Money": "10"}, "03": {"ID": "03"}})",
            kWeapons);
        ASSERT_EQ(weapons.Count(), 2u);
        EXPECT_FALSE(weapons.Contains("02"));
        EXPECT_TRUE(weapons.Contains("03"));
        EXPECT_TRUE(log->Contains("weapon ID \"" + std::string(id) + "\" is a stored key of the game"));
    }
}

TEST(CatalogueTest, DuplicateKeyKeepsItsFirstPlaceTakesTheLaterRecordAndIsLogged) {
    engine::ScopedLogCapture log;
    // The second "1" comes after "2". Had the key been removed and added again, "2" would now be
    // first; instead "1" keeps its place and carries the name from the later record.
    const auto levels = CatalogueReader::ReadScenes(
        R"({"1": {"Name": "old", "Count": 1}, "2": {"Name": "关卡2"}, "1": {"Name": "关卡1", "Count": 3}})", kScenes);
    ASSERT_EQ(levels.Count(), 2u);
    EXPECT_EQ(levels.begin()->first, "1");
    EXPECT_EQ(levels["1"].Name, "关卡1");
    EXPECT_TRUE(log->Contains("key \"1\" appears twice"));
}

TEST(CatalogueTest, BrokenWeaponFileIsAnErrorNamingTheFileAndTheProblem) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The last rows separate rules that are easy to mix up. A record under the key "01" whose ID
    // is "1" does not count as the starting weapon, and deep nesting is refused even inside a
    // property the reader does not know.
    const Case cases[] = {
        {"empty", "", "Data/WeaponDefine: the text is empty"},
        {"blank", " \n\t ", "Data/WeaponDefine: the text is empty"},
        {"not JSON", "weapons: M24", "Data/WeaponDefine: not valid JSON: parse error at line 1"},
        {"cut short", R"({"01": {"ID": "01")", "Data/WeaponDefine: not valid JSON"},
        {"array", R"([{"ID": "01"}])", "Data/WeaponDefine: expected an object of weapon records"},
        {"text", R"("01")", "Data/WeaponDefine: expected an object of weapon records"},
        {"record not an object", R"({"01": {"ID": "01"}, "02": "AWM"})", "Data/WeaponDefine: record \"02\" is not an object"},
        {"no starting weapon", R"({"02": {"ID": "02"}})", "Data/WeaponDefine: no weapon with ID \"01\""},
        {"starting weapon only as key", R"({"01": {"ID": "1"}})", "Data/WeaponDefine: no weapon with ID \"01\""},
        {"no weapons", "{}", "Data/WeaponDefine: no weapon with ID \"01\""},
        {"10,000 deep", Nested(10000), "Data/WeaponDefine: nested deeper than 32 levels"},
        {"deep inside a record", std::string(R"({"01": {"ID": "01", "x": )") + Nested(5000) + "}}",
         "Data/WeaponDefine: nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        try {
            (void)CatalogueReader::ReadWeapons(c.text, kWeapons);
            // Reached when the reader accepts the text. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CatalogueError& e) {
            // A search and not an equality, because the message may run on after the expected
            // part, for instance with the JSON parser's own wording.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(CatalogueTest, BrokenLevelFileIsAnErrorNamingTheFileAndTheProblem) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // With n records the keys must be exactly "1" to "n". Keys 1, 2, 4 are three records, so "3"
    // is missing; 0 and 1 are two, so "2" is missing. Keys are compared as text, so "01" does not
    // stand for "1".
    const Case cases[] = {
        {"empty", "", "Data/SceneDefine: the text is empty"},
        {"not JSON", "{'1': {}}", "Data/SceneDefine: not valid JSON"},
        {"array", "[]", "Data/SceneDefine: expected an object of level records"},
        {"record not an object", R"({"1": 3})", "Data/SceneDefine: record \"1\" is not an object"},
        {"no levels", "{}", "Data/SceneDefine: no levels"},
        {"gap", R"({"1": {}, "2": {}, "4": {}})", "without gaps; \"3\" is missing"},
        {"starts at 0", R"({"0": {}, "1": {}})", "\"2\" is missing"},
        {"leading zero", R"({"01": {}})", "\"1\" is missing"},
        {"not a number", R"({"1": {}, "two": {}})", "\"2\" is missing"},
        {"10,000 deep", Nested(10000), "Data/SceneDefine: nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        try {
            (void)CatalogueReader::ReadScenes(c.text, kScenes);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(CatalogueTest, LevelsInAnyOrderAreAcceptedAndKeepFileOrder) {
    // Both numbers are present, so the numbering rule holds, and the order of the file is left
    // alone and not sorted.
    const auto levels = CatalogueReader::ReadScenes(R"({"2": {"Name": "b"}, "1": {"Name": "a"}})", kScenes);
    EXPECT_EQ(levels.begin()->first, "2");
    EXPECT_EQ(levels["1"].Name, "a");
}

TEST(CatalogueTest, LookupOfAMissingLevelFailsInTheCaller) {
    // Find answers a missing key with null, while the index operator and At throw
    // std::out_of_range, so a caller unsure of a key should use Find.
    const auto levels = CatalogueReader::ReadScenes(kOneLevel, kScenes);
    EXPECT_EQ(levels.Find("2"), nullptr);
    EXPECT_THROW((void)levels["2"], std::out_of_range);
    try {
        (void)levels.At("11");
    } catch (const std::out_of_range& e) {
        // The key is quoted in the message, so a failed lookup tells which level was asked for.
        EXPECT_NE(std::string(e.what()).find("\"11\""), std::string::npos);
    }
}

// The manager and the resource root are shared by the whole process. Resetting before and after
// keeps catalogues from leaking in from earlier tests or out to later ones.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DataManager::ResetForTests(); }
    void TearDown() override {
        DataManager::ResetForTests();
        engine::Resources::Reset();
    }
};

TEST_F(DataManagerTest, LoadsTheShippedCataloguesFromTheResources) {
    engine::Resources::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/game/Resources");
    // One call fills both lists, in spite of its name: the level list is checked below without a
    // load of its own.
    DataManager::Instance().LoadData_weaton();
    EXPECT_EQ(DataManager::Instance().weaponlist.begin()->second.ID, "01");
    EXPECT_EQ(DataManager::Instance().scenelist["1"].Name, "关卡1");
}

TEST_F(DataManagerTest, MissingCatalogueIsAnErrorNamingIt) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("catalogues-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "Data");
    // Only the weapon file is written, so the load gets through the first catalogue and fails on
    // the second.
    std::ofstream(root / "Data" / "WeaponDefine.json") << kOneWeapon;
    engine::Resources::SetRoot(root);
    engine::ScopedLogCapture log;
    try {
        DataManager::Instance().LoadData_weaton();
        ADD_FAILURE() << "no error";
    } catch (const CatalogueError& e) {
        EXPECT_STREQ(e.what(), "Data/SceneDefine: no such resource");
    }
    // The weapon file was good, but it must not be kept on its own.
    EXPECT_TRUE(DataManager::Instance().weaponlist.Empty());
    std::filesystem::remove_all(root);
}

TEST_F(DataManagerTest, BrokenSecondFileLeavesBothCataloguesAsTheyWere) {
    DataManager& data = DataManager::Instance();
    EXPECT_TRUE(data.weaponlist.Empty());
    data.LoadCatalogues(kOneWeapon, kOneLevel);
    ASSERT_EQ(data.weaponlist.Count(), 1u);
    ASSERT_EQ(data.scenelist.Count(), 1u);

    // Valid by itself and one weapon longer than what is loaded: a manager that stored the weapons
    // before reading the levels would end with a count of 2.
    const std::string twoWeapons = R"({"01": {"ID": "01"}, "02": {"ID": "02"}})";
    EXPECT_THROW(data.LoadCatalogues(twoWeapons, "[]"), CatalogueError);
    EXPECT_EQ(data.weaponlist.Count(), 1u);
    EXPECT_EQ(data.scenelist["1"].Name, "关卡1");
}

// Reads the file from the source tree without going through Resources. Binary mode passes the
// bytes on unchanged. A file that cannot be opened gives an empty text, which the reader reports
// as an error.
std::string ReadShipped(const char* relative) {
    std::ifstream in(std::string(SNIPER_SOURCE_DIR) + "/game/Resources/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shop's prices must be payable under the 10000-coin ceiling, and every level must exist
// for the progress to reach it.
TEST(ShippedCatalogueTest, ShippedFilesLoadWithPlayableLevelsAndAffordableWeapons) {
    const auto weapons = CatalogueReader::ReadWeapons(ReadShipped("Data/WeaponDefine.json"), kWeapons);
    const auto levels = CatalogueReader::ReadScenes(ReadShipped("Data/SceneDefine.json"), kScenes);

    ASSERT_GE(weapons.Count(), 6u);
    EXPECT_EQ(weapons.begin()->second.ID, "01");
    EXPECT_EQ(weapons.begin()->second.Money, "0");
    // Starts below zero so that the first price, 0, passes the strict comparison.
    int previousPrice = -1;
    for (const auto& [key, weapon] : weapons) {
        EXPECT_EQ(key, weapon.ID);
        EXPECT_FALSE(weapon.Name.empty()) << key;
        // std::stoi throws when the text does not begin with a number, which also fails the test.
        const int price = std::stoi(weapon.Money);
        // Prices must rise strictly in file order, so two weapons at the same price fail.
        EXPECT_GT(price, previousPrice) << key;
        EXPECT_LE(price, 10000) << key;
        previousPrice = price;
    }

    ASSERT_EQ(levels.Count(), 10u);
    int previousCount = 0;
    for (int n = 1; n <= 10; ++n) {
        const ScenesData& level = levels[std::to_string(n)];
        EXPECT_EQ(level.Name, "关卡" + std::to_string(n));
        // Counts may stay level but not fall, and the floor of 1 applies from the first level,
        // where the previous count is still 0.
        EXPECT_GE(level.Count, std::max(previousCount, 1)) << n;
        previousCount = level.Count;
    }
}

TEST(OrderedMapTest, ReassigningAKeyKeepsItsPlace) {
    game::OrderedMap<std::string, int> map;
    map.InsertOrAssign("b", 1);
    map.InsertOrAssign("a", 2);
    // "b" gets the value 3 but stays in front of "a". A map sorted by key would begin with "a".
    map.InsertOrAssign("b", 3);
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(map["b"], 3);
    map.Clear();
    EXPECT_FALSE(map.Contains("a"));
}

}  // namespace
