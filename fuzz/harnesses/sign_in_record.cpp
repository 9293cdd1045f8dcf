// The stored sign-in record (settings key "SignInData") read by SignInData::FromJson.
//
// Invariants: no exception leaves the reader; a refused text says why; an accepted record has a
// day of the calendar and a date that parses, holds exactly the numbers the text gave (nothing cut
// to fit), and its own JSON text, one compact object with the members in field order, reads back
// to the same record.
#include <cstdint>
#include <iterator>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "Scripts/Managers/SignManager.h"

namespace {

std::string Describe(const SignInData& r) {
    std::string rewards;
    for (int v : r.claimedRewards) rewards += std::to_string(v) + " ";
    return "day " + std::to_string(r.consecutiveDays) + ", date \"" + r.lastSignInDate + "\", rewards [" + rewards + "]";
}

bool SameRecord(const SignInData& a, const SignInData& b) {
    return a.consecutiveDays == b.consecutiveDays && a.lastSignInDate == b.lastSignInDate &&
           a.claimedRewards == b.claimedRewards;
}

// The numbers as the text gives them, read with nlohmann's own (exact, 64-bit) integers.
void CheckNothingCut(std::string_view text, const SignInData& record) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    FUZZ_CHECK(json.is_object(), "accepted a text that is not a JSON object");
    const auto& days = json.at("consecutiveDays");
    FUZZ_CHECK(days.is_number_integer() && days.get<std::int64_t>() == record.consecutiveDays &&
                   !(days.is_number_unsigned() && days.get<std::uint64_t>() > 7),
               "day " + days.dump() + " read as " + std::to_string(record.consecutiveDays));
    const auto& rewards = json.at("claimedRewards");
    FUZZ_CHECK(rewards.size() == record.claimedRewards.size(), "claimedRewards changed length");
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const auto& entry = rewards[i];
        const bool same = entry.is_number_unsigned()
                              ? record.claimedRewards[i] >= 0 &&
                                    entry.get<std::uint64_t>() == static_cast<std::uint64_t>(record.claimedRewards[i])
                              : entry.get<std::int64_t>() == record.claimedRewards[i];
        FUZZ_CHECK(same, "claimedRewards[" + std::to_string(i) + "] " + entry.dump() + " read as " +
                             std::to_string(record.claimedRewards[i]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    std::string problem;
    const std::optional<SignInData> record = SignInData::FromJson(text, problem);
    if (!record) {
        FUZZ_CHECK(!problem.empty(), "refused without a reason");
        return 0;
    }
    FUZZ_CHECK(record->consecutiveDays >= 0 && record->consecutiveDays <= SignInData::kCalendarDays, Describe(*record));
    FUZZ_CHECK(engine::DateTime::Parse(record->lastSignInDate).has_value(), Describe(*record));
    CheckNothingCut(text, *record);

    const std::string written = record->ToJson();
    const auto members = nlohmann::ordered_json::parse(written, nullptr, /*allow_exceptions=*/false);
    FUZZ_CHECK(members.is_object() && members.dump() == written && members.size() == 3 &&
                   members.begin().key() == "consecutiveDays" && std::next(members.begin()).key() == "lastSignInDate",
               "stored form is not one compact object in field order: " + written);
    std::string again;
    const std::optional<SignInData> back = SignInData::FromJson(written, again);
    FUZZ_CHECK(back, "own text is refused (" + again + "): " + written);
    FUZZ_CHECK(SameRecord(*record, *back), Describe(*record) + " reads back as " + Describe(*back));
    return 0;
}
