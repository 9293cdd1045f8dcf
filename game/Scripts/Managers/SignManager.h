// The seven-day sign-in: once per calendar day the player may claim the next day's reward;
// consecutive days advance along the calendar, a missed day starts it again at day 1, and after
// the seventh reward the calendar is finished for good. The manager lives for the whole run,
// owns the stored record and marks the day slots of the sign-in panel.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"

// The stored sign-in record. Its JSON text is one compact object with the members in field
// order, {"consecutiveDays":0,"lastSignInDate":"0001-01-01","claimedRewards":[]}, so records
// written by earlier builds keep reading.
struct SignInData {
    static constexpr int kCalendarDays = 7;
    static constexpr const char* kNeverClaimed = "0001-01-01";

    int consecutiveDays = 0;                      // the calendar day last claimed, 0 ... 7
    std::string lastSignInDate = kNeverClaimed;   // midnight of the day of the last claim
    std::vector<int> claimedRewards;              // kept for the stored form; nothing adds to it

    std::string ToJson() const;
    // The record in `json`, or nothing when the text is not a readable record (not JSON, a
    // member missing or of the wrong type, a day out of range, a date that does not parse);
    // `problem` then says why.
    static std::optional<SignInData> FromJson(std::string_view json, std::string& problem);
};

// What one day of the calendar gives, and the picture that announces it.
struct SignInReward {
    enum class Kind { Coins, Power, Information, Radar };
    Kind kind;
    int amount;
    const char* picture;  // resource path
};

class SignManager : public engine::Component {
public:
    // [Fields]
    static engine::Handle<SignManager> Instance;
    // The panel's day slots, day 1 first, each with the children "claimed" and "no"; the sign-in
    // panel hands them over when it is made.
    std::array<engine::Handle<engine::GameObject>, SignInData::kCalendarDays> days;
    SignInData signInData;
    static constexpr std::string_view SAVE_KEY = StoreKeys::SignInData.name;
    // The days claimed lately are kept under StoreKeys::SignInDays (Data::RecentDays): a day
    // claimed once stays claimed, even after a wrong clock made the record's own date move.

    // A claim date a little ahead of today is honoured (the calendar waits for it: a clock set
    // back must not give a second claim). One further ahead than this was written by a clock
    // that was wrong, and waiting for it could keep the calendar shut for years.
    static constexpr int kTrustedDaysAhead = SignInData::kCalendarDays;

    static const SignInReward& RewardOfDay(int day);  // day 1 ... 7

    // The live manager; one is made on an object of its own when no scene brought one.
    static SignManager& EnsureInstance();

    // [Lifecycle]
    void Awake() override;  // a second manager removes itself; the first loads the record

    // [Record]
    void LoadData();
    void SaveData();

    // [Claims]
    bool CanSignInToday() const;
    void SignIn();
    void GiveReward(int consecutiveDays);

    // [Panel] Shows the claimed mark on every day up to the last one claimed and uncovers the day
    // that can be claimed now, or the one claimed today.
    void CurrStaicPanel();

private:
    // Midnight of the last claim's day, or nothing when the stored text does not parse.
    std::optional<engine::DateTime> LastClaimDay() const;
    // Whole calendar days from the last claim to today, counted on the local calendar so that a
    // change of clock time (summer time) does not make a day shorter or longer.
    long long DaysSinceLastClaim(const engine::DateTime& lastDay) const;
};
