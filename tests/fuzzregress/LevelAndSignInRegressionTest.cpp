// Inputs the fuzzers found that a level file or a stored sign-in record must survive.
#include <gtest/gtest.h>

#include <cmath>

#include "Content/Level/LevelParser.h"
#include "Scripts/Managers/SignManager.h"

namespace {

TEST(LevelParserRegression, CarPathPointsOutsideTheLevelLimitsAreDropped) {
    // The first number, 1e39, is above the largest float, about 3.4e38, so narrowing it would give
    // infinity; the other two fit a float but lie far beyond the limit of 1e6.
    for (const char* text : {R"({"cars":[{"path":[[1e39,0],[54,-86]]}]})",
                             R"({"cars":[{"path":[[1e30,0],[54,-86]]}]})",
                             R"({"cars":[{"path":[[55555555555555,0],[54,-86]]}]})"}) {
        auto result = game::level::LevelParser::Parse(text, "fuzz");
        ASSERT_TRUE(result.level) << text;
        for (const auto& car : result.level->cars)
            for (const auto& p : car.path) {
                EXPECT_TRUE(std::isfinite(p.x) && std::fabs(p.x) <= 1e6f) << text;
                EXPECT_TRUE(std::isfinite(p.y) && std::fabs(p.y) <= 1e6f) << text;
            }
        // The level still loads without the bad point, so the loss has to be reported here.
        EXPECT_FALSE(result.problems.empty()) << text;
    }
}

TEST(SignInRegression, RewardsBeyond32BitsAndHugeRecordsAreRefused) {
    std::string problem;
    // 2147567297 is 83650 above the largest signed 32-bit value, 2147483647.
    EXPECT_FALSE(SignInData::FromJson(
        R"({"consecutiveDays":2,"lastSignInDate":"0002-02-01","claimedRewards":[2147567297]})", problem));
    EXPECT_FALSE(problem.empty());
    std::string huge = R"({"consecutiveDays":1,"lastSignInDate":"2026/12/23 00:00:00","claimedRewards":[)";
    for (int i = 0; i < 100000; ++i) huge += "1,";
    // The closing 1 avoids a trailing comma, so the text stays well-formed JSON with 100001
    // rewards.
    huge += "1]}";
    problem.clear();
    EXPECT_FALSE(SignInData::FromJson(huge, problem));
    EXPECT_FALSE(problem.empty());
}

}  // namespace
