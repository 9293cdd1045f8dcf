// The rifle figures of the weapon catalogue: optional, filled from the starting rifle, bounded,
// and rising with the price in the shipped file so that a dearer rifle is worth its coins.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Scripts/Aim/EquippedRifle.h"
#include "Scripts/Data/CatalogueReader.h"
#include "engine/core/Debug.h"

using game::CatalogueReader;

namespace {

// The name the reader puts into its log messages. It is only a label here, as the JSON text is
// passed in separately.
constexpr const char* kWeapons = "Data/WeaponDefine";

void ExpectFigures(const RifleFigures& f, float zoom, float steadiness, float handling, const std::string& what) {
    EXPECT_FLOAT_EQ(f.Zoom, zoom) << what;
    EXPECT_FLOAT_EQ(f.Steadiness, steadiness) << what;
    EXPECT_FLOAT_EQ(f.Handling, handling) << what;
}

TEST(RifleFiguresTest, AnOldCatalogueWithoutFiguresGivesEveryRifleTheBuiltInOnes) {
    // Opened before the read, so that a complaint made while reading would be caught.
    engine::ScopedLogCapture log;
    const auto weapons = CatalogueReader::ReadWeapons(R"({
        "01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 2},
        "02": {"ID": "02", "Name": "SVD", "Money": "800", "Status": 0}
    })", kWeapons);
    // A default-constructed set of figures holds the built-in values, so the test need not repeat
    // the numbers.
    const RifleFigures builtIn;
    for (const char* key : {"01", "02"})
        ExpectFigures(weapons[key].figures, builtIn.Zoom, builtIn.Steadiness, builtIn.Handling, key);
    EXPECT_FALSE(log->Contains("DATA:")) << "leaving the figures out is no fault";
}

TEST(RifleFiguresTest, AFigureLeftOutTakesTheStartingRiflesWhereverItStands) {
    // The starting rifle "01" stands after "02" on purpose: gaps in "02" can be filled only once
    // the whole catalogue has been read. "02" gives a zoom of 5 and takes 20 and 25 from "01".
    const auto weapons = CatalogueReader::ReadWeapons(R"({
        "02": {"ID": "02", "Name": "SVD", "Money": "800", "zoom": 5},
        "01": {"ID": "01", "Name": "M24", "Money": "0", "Zoom": 2, "Steadiness": 20, "Handling": 25},
        "03": {"ID": "03", "Name": "AWM", "Money": "1500", "Steadiness": 70, "HANDLING": 60}
    })", kWeapons);
    ExpectFigures(weapons["01"].figures, 2, 20, 25, "the starting rifle's own");
    ExpectFigures(weapons["02"].figures, 5, 20, 25, "zoom given (any letter case), the rest the starting rifle's");
    ExpectFigures(weapons["03"].figures, 2, 70, 60, "zoom the starting rifle's");
}

TEST(RifleFiguresTest, ABadFigureIsLoggedAndTakesTheStartingRiflesInstead) {
    struct Case {
        const char* what;
        const char* property;  // as it stands in the record
        const char* logged;
    };
    // Zoom may run from 1.5 to 8 and the other two from 0 to 100. A value outside its range is
    // reported with the range, and one of the wrong type with the value as written. 1e300 fits a
    // double but not a float, and is reported as out of range.
    const Case cases[] = {
        {"zoom below its bounds", R"("Zoom": 1)", "\"Zoom\" should be a number from 1.5 to 8, not 1"},
        {"zoom above its bounds", R"("Zoom": 40)", "\"Zoom\" should be a number from 1.5 to 8, not 40"},
        {"zoom as a text", R"("Zoom": "4x")", "\"Zoom\" should be a number, not \"4x\""},
        {"NaN spelled as a text", R"("Steadiness": "NaN")", "\"Steadiness\" should be a number, not \"NaN\""},
        {"steadiness negative", R"("Steadiness": -5)", "\"Steadiness\" should be a number from 0 to 100, not -5"},
        {"too large for a float", R"("Handling": 1e300)", "\"Handling\" should be a number from 0 to 100"},
        {"handling as a list", R"("Handling": [50])", "\"Handling\" should be a number, not [50]"},
        {"handling as null", R"("Handling": null)", "\"Handling\" should be a number, not null"},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture log;
        // The property is pasted in as raw JSON, which lets a case supply any type. The two
        // closing braces end record "02" and then the catalogue.
        const auto weapons = CatalogueReader::ReadWeapons(
            std::string(R"({"01": {"ID": "01", "Zoom": 2.5, "Steadiness": 40, "Handling": 45},
                            "02": {"ID": "02", )") + c.property + "}}",
            kWeapons);
        // One figure is bad and the other two are missing, so all three must come from rifle "01":
        // 2.5, 40 and 45.
        ExpectFigures(weapons["02"].figures, 2.5f, 40, 45, c.what);
        EXPECT_TRUE(log->Contains(std::string("DATA: Data/WeaponDefine: record \"02\": ") + c.logged)) << c.what;
        EXPECT_TRUE(log->Contains("the starting rifle's figure is used")) << c.what;
    }

    // The starting rifle's own bad figure falls back to the built-in one.
    engine::ScopedLogCapture log;
    // Zero is below the lowest zoom of 1.5, and the starting rifle has no other rifle to borrow
    // from.
    const auto weapons = CatalogueReader::ReadWeapons(R"({"01": {"ID": "01", "Zoom": 0}})", kWeapons);
    EXPECT_FLOAT_EQ(weapons["01"].figures.Zoom, RifleFigures{}.Zoom);
}

TEST(RifleFiguresTest, FiguresMapToASwayThatFallsAndAFollowThatQuickensWithinTheirBounds) {
    // More steadiness means less sway, so 0 maps to the largest angle and 100 to the smallest.
    EXPECT_FLOAT_EQ(EquippedRifle::SwayDegrees(0), EquippedRifle::kMostSwayDegrees);
    EXPECT_FLOAT_EQ(EquippedRifle::SwayDegrees(100), EquippedRifle::kLeastSwayDegrees);
    EXPECT_FLOAT_EQ(EquippedRifle::SwayDegrees(500), EquippedRifle::kLeastSwayDegrees) << "clamped";
    // NaN compares false with every bound, so plain range checks alone would not catch it.
    EXPECT_FLOAT_EQ(EquippedRifle::SwayDegrees(std::nanf("")), EquippedRifle::kMostSwayDegrees) << "NaN: the most";
    // The ends alone would not show the direction in between; 30 against 60 checks that sway falls
    // as steadiness rises.
    EXPECT_GT(EquippedRifle::SwayDegrees(30), EquippedRifle::SwayDegrees(60));
    // Handling shortens the follow time in the same way: 0 is the slowest and 100 the fastest.
    EXPECT_FLOAT_EQ(EquippedRifle::FollowSeconds(0), EquippedRifle::kSlowestFollowSeconds);
    EXPECT_FLOAT_EQ(EquippedRifle::FollowSeconds(100), EquippedRifle::kFastestFollowSeconds);
    EXPECT_GT(EquippedRifle::FollowSeconds(30), EquippedRifle::FollowSeconds(60));
}

std::string ReadShipped(const std::string& relative) {
    // The source directory comes from a macro that must be defined when the test is compiled, so
    // the shipped file is read from the source tree whatever the working directory.
    std::ifstream in(std::string(SNIPER_SOURCE_DIR) + "/game/Resources/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives an empty string here, not an error.
    return text.str();
}

// A player weighs a dearer rifle against what it does better: a dearer one never zooms less or
// sways more, gives up at most a little handling for it, and is better in at least one figure.
TEST(RifleFiguresTest, ShippedRiflesNeverZoomLessOrSwayMoreForAHigherPrice) {
    engine::ScopedLogCapture log;
    const auto weapons = CatalogueReader::ReadWeapons(ReadShipped("Data/WeaponDefine.json"), kWeapons);
    EXPECT_FALSE(log->Contains("DATA:")) << "the shipped figures are all within bounds";
    const RifleFigures* previous = nullptr;
    // Each rifle is compared with the one before it in the container's order, so that order has to
    // run from the cheapest to the dearest.
    for (const auto& [key, weapon] : weapons) {
        const RifleFigures& f = weapon.figures;
        // The first rifle has nothing to be compared with and only becomes the reference for the
        // second.
        if (previous) {
            EXPECT_GE(f.Zoom, previous->Zoom) << key;
            EXPECT_GE(f.Steadiness, previous->Steadiness) << key;
            // Handling may drop by up to 10 points from one rifle to the next: after 60, a value
            // of 50 passes and 49 fails.
            EXPECT_GE(f.Handling + 10, previous->Handling) << key << ": a trade-off, not a step back";
            // Strictly greater in at least one figure, so a dearer rifle with identical figures
            // fails.
            EXPECT_TRUE(f.Zoom > previous->Zoom || f.Steadiness > previous->Steadiness || f.Handling > previous->Handling)
                << key;
        }
        // Points into the catalogue itself, not at a copy; it stays valid because the catalogue is
        // constant and outlives the loop.
        previous = &f;
    }
}

}  // namespace
