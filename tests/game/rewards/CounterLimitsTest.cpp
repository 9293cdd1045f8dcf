// Stored counters at the ends of their range. A valid save can hold any 32-bit value under
// "SavePhysical", "Information" and "Radar"; a reward granted on top of the largest must not
// overflow (the sanitizer build aborts, the release build wraps to a negative count that locks
// the player out), and a negative one must not stay negative.
#include <climits>
#include <string>

#include "RewardsFixture.h"
#include "Scripts/Data/Counters.h"

using engine::PlayerPrefs;

namespace rewardstest {
namespace {

enum class Grant { SignInDay, WheelSector };

struct Reward {
    const char* what;
    const char* key;
    Grant grant;
    int dayOrSector;
    int amount;
};
constexpr Reward kRewards[] = {
    {"sign-in day 2", "SavePhysical", Grant::SignInDay, 2, 1},
    {"sign-in day 5", "Information", Grant::SignInDay, 5, 1},
    {"sign-in day 7", "Radar", Grant::SignInDay, 7, 3},
    {"wheel power", "SavePhysical", Grant::WheelSector, 5, 2},
    {"wheel information", "Information", Grant::WheelSector, 1, 1},
    {"wheel radar", "Radar", Grant::WheelSector, 3, 3},
};
constexpr int kLimits[] = {INT_MAX, Data::kMostCount, INT_MIN, -5};

struct LimitCase {
    Reward reward;
    int stored;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.reward.what << " after " << c.reward.key << " " << c.stored; }

std::vector<LimitCase> Cases() {
    std::vector<LimitCase> cases;
    for (const Reward& reward : kRewards)
        for (int stored : kLimits) cases.push_back({reward, stored});
    return cases;
}

class CounterLimitsTest : public RewardsFixture, public testing::WithParamInterface<LimitCase> {};

TEST_P(CounterLimitsTest, ARewardOnAStoredLimitSaturatesAndAnOutOfRangeValueIsReadWithALogLine) {
    const LimitCase c = GetParam();
    PlayerPrefs::SetInt(c.reward.key, c.stored);
    engine::ScopedLogCapture log;
    OpenMenu();
    if (c.reward.grant == Grant::SignInDay) {
        Signs().GiveReward(c.reward.dayOrSector);
    } else {
        Open(uifaceName::TurntablePanel);
        Wheel().OnSpinComplete(c.reward.dayOrSector);
    }

    const int read = c.stored < 0 ? 0 : std::min(c.stored, Data::kMostCount);
    const int expected = std::min(read + c.reward.amount, Data::kMostCount);
    if (std::string(c.reward.key) == "SavePhysical") {
        EXPECT_EQ(Bar().Power(), expected);
        EXPECT_EQ(Bar().physical->text(), std::to_string(expected));
    } else {
        EXPECT_EQ(std::string(c.reward.key) == "Radar" ? Game().radar : Game().information, expected);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(c.reward.key), expected);
    EXPECT_EQ(log->Contains("STORE: stored " + std::string(c.reward.key)), read != c.stored);
}

INSTANTIATE_TEST_SUITE_P(Limits, CounterLimitsTest, testing::ValuesIn(Cases()));

}  // namespace
}  // namespace rewardstest
