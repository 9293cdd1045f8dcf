// The settings store as a run printed it with `dump-prefs`, read the way the game reads it back:
// the balance, the power and its stamps, the sign-in record and the free-coin tally. A stored
// text the game could not read back is listed in `unreadable` instead of being guessed at.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Managers/SignManager.h"
#include "engine/core/DateTime.h"

namespace hardening {

struct StoreSnapshot {
    nlohmann::json keys = nlohmann::json::object();  // as printed

    int money = 100;                             // "SaveMoney"; the first-run purse when absent
    int power = 5;                               // "SavePhysical"; full when absent
    std::optional<engine::DateTime> quitTime;    // "QuitTime"
    float numTime = 0;                           // "NumTime"
    SignInData signIn;                           // "SignInData"; a fresh record when absent
    std::optional<engine::DateTime> tallyDay;    // "SavecurrTime"
    int tallyCount = 0;                          // "SavemoneyCount"
    int information = 0;
    int radar = 0;
    int savepro = 0;                             // "SavePro"; 0 when absent

    std::vector<std::string> unreadable;         // "key: why" for each text that does not read back

    static StoreSnapshot From(const nlohmann::json& keys);
    std::string Brief() const;  // one line: coins, power, sign-in and tally
};

// Every complete `dump-prefs` block of a run's output, in order. A block the kill cut off is
// left out.
std::vector<StoreSnapshot> ReadDumps(const std::string& output);

}  // namespace hardening
