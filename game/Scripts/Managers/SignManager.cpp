/*
 * Keeps the sign-in calendar: reads the stored record, decides whether today can be claimed, pays
 * the day's reward and paints the panel's slots. Awake makes the first manager the shared Instance
 * and loads signInData, the record that the claim and panel code work from. SignIn asks
 * CanSignInToday, moves the record on, puts it in the store, then calls GiveReward and flushes
 * with SaveData. Two things stand against a second claim on one day: the date in the record and
 * the tally in RecentDays. CurrStaicPanel only reads this state, so the slots change after a claim
 * only when it is called again.
 */
#include "Scripts/Managers/SignManager.h"

#include <cassert>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "Scripts/Data/Coins.h"
#include "Scripts/Data/Counters.h"
#include "Scripts/Data/RecentDays.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/ItemObject/ItemMessage.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

engine::Handle<SignManager> SignManager::Instance;

namespace {

using OrderedJson = nlohmann::ordered_json;

void Log(const std::string& line) { engine::Debug::Log("SIGNIN: " + line); }

using Kind = SignInReward::Kind;

// Index 0 is day 1, so day 6 pays 250 coins. An entry left out at the end would still compile and
// become zero coins with a null picture, so the table must stay as long as the calendar.
constexpr SignInReward kRewards[SignInData::kCalendarDays] = {
    {Kind::Coins, 50, PrizePicture::Coins},
    {Kind::Power, 1, PrizePicture::Power},
    {Kind::Coins, 100, PrizePicture::Coins},
    {Kind::Power, 2, PrizePicture::Power},
    {Kind::Information, 1, PrizePicture::Information},
    {Kind::Coins, 250, PrizePicture::Coins},
    {Kind::Radar, 3, PrizePicture::Radar},
};

// An unset or destroyed slot, or one without the child, is passed over silently, so painting does
// no harm before the panel has handed its slots over.
void SetShown(const engine::Handle<engine::GameObject>& slot, const char* child, bool shown) {
    engine::GameObject* day = slot.Get();
    if (!day) return;
    if (engine::GameObject* part = day->FindChild(child)) part->SetActive(shown);
}

}  // namespace

// [SECTION] Record

std::string SignInData::ToJson() const {
    // The ordered type keeps the members as inserted; the plain json type would sort the keys and
    // put claimedRewards first.
    OrderedJson json;
    json["consecutiveDays"] = consecutiveDays;
    json["lastSignInDate"] = lastSignInDate;
    json["claimedRewards"] = claimedRewards;
    return json.dump();
}

std::optional<SignInData> SignInData::FromJson(std::string_view text, std::string& problem) {
    // A real record is well under a hundred bytes; a huge stored text is damage, and parsing it
    // member by member would stall the start.
    constexpr size_t kMaxRecordBytes = 4096;
    if (text.size() > kMaxRecordBytes) {
        problem = "the record is " + std::to_string(text.size()) + " bytes long";
        return std::nullopt;
    }
    // With exceptions off, broken text gives a discarded value, which the next test catches, and
    // nothing is thrown.
    const OrderedJson json = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto days = json.find("consecutiveDays");
    const auto date = json.find("lastSignInDate");
    const auto rewards = json.find("claimedRewards");
    if (days == json.end() || !days->is_number_integer() || date == json.end() || !date->is_string() ||
        rewards == json.end() || !rewards->is_array()) {
        problem = "a member is missing or of the wrong type";
        return std::nullopt;
    }
    SignInData record;
    // An unsigned number too large for long long turns negative here, so it fails the range check
    // as well.
    const auto day = days->get<long long>();
    if (day < 0 || day > kCalendarDays) {
        problem = "day " + std::to_string(day) + " is not a day of the calendar";
        return std::nullopt;
    }
    record.consecutiveDays = static_cast<int>(day);
    record.lastSignInDate = date->get<std::string>();
    if (!engine::DateTime::Parse(record.lastSignInDate)) {
        problem = "the date \"" + record.lastSignInDate + "\" cannot be read";
        return std::nullopt;
    }
    for (const auto& entry : *rewards) {
        if (!entry.is_number_integer()) {
            problem = "claimedRewards holds something other than numbers";
            return std::nullopt;
        }
        const auto value = entry.get<long long>();
        // The unsigned test is needed because the conversion can wrap: 18446744073709551615 would
        // come out as -1 and pass the first two bounds.
        if (value < INT32_MIN || value > INT32_MAX || (entry.is_number_unsigned() && entry.get<unsigned long long>() > INT32_MAX)) {
            problem = "claimedRewards holds a number beyond 32 bits";
            return std::nullopt;
        }
        record.claimedRewards.push_back(static_cast<int>(value));
    }
    return record;
}

// [SECTION] Lifecycle

const SignInReward& SignManager::RewardOfDay(int day) {
    // The assert is gone in builds with NDEBUG, so callers check the range first, as GiveReward
    // does.
    assert(day >= 1 && day <= SignInData::kCalendarDays && "RewardOfDay: the calendar has days 1 to 7");
    return kRewards[day - 1];
}

SignManager& SignManager::EnsureInstance() {
    if (SignManager* live = Instance.Get()) return *live;
    // Instance is not assigned here; that is left to Awake.
    return engine::GameObject::Create("SignManager").AddComponent<SignManager>();
}

void SignManager::Awake() {
    // A surplus manager leaves before it touches Instance or the record, and its whole object goes
    // with it.
    if (Instance && Instance.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    LoadData();
}

void SignManager::LoadData() {
    // Starting from a blank record means that a missing key or unreadable text leaves day 0, not
    // values from an earlier load.
    signInData = SignInData{};
    if (!engine::PlayerPrefs::HasKey(StoreKeys::SignInData.name)) return;
    const std::string stored = engine::PlayerPrefs::GetString(StoreKeys::SignInData.name);
    std::string problem;
    if (std::optional<SignInData> record = SignInData::FromJson(stored, problem)) {
        signInData = std::move(*record);
        return;
    }
    // The old text stays in the store until the next claim replaces it.
    Log("the stored record cannot be read (" + problem + "); the calendar starts afresh: " + stored);
}

void SignManager::SaveData() {
    engine::PlayerPrefs::SetString(StoreKeys::SignInData.name, signInData.ToJson());
    engine::PlayerPrefs::Save();
}

// [SECTION] Claims

std::optional<engine::DateTime> SignManager::LastClaimDay() const {
    std::optional<engine::DateTime> last = engine::DateTime::Parse(signInData.lastSignInDate);
    if (!last) return std::nullopt;
    return last->Date();
}

// Both ends are midnights, so the division works on whole days. A claim date ahead of today gives
// a negative count: three days ahead is -3.
long long SignManager::DaysSinceLastClaim(const engine::DateTime& lastDay) const {
    const engine::DateTime today = engine::WallClock::Now().Date();
    return (today.Ticks() - lastDay.Ticks()) / engine::DateTime::kTicksPerDay;
}

bool SignManager::CanSignInToday() const {
    // The tally is asked first: a claim counted today closes the day whatever date the record
    // holds.
    if (Data::RecentDays(StoreKeys::SignInDays).CountOn(engine::WallClock::Now()) > 0) return false;
    const std::optional<engine::DateTime> last = LastClaimDay();
    if (!last) return true;  // an unreadable date is no claim
    const long long days = DaysSinceLastClaim(*last);
    // A claim made today gives 0 and stays shut; a date 3 days ahead gives -3 and waits; one 8
    // days ahead exceeds the 7 trusted days and opens the calendar.
    return days >= 1 || -days > kTrustedDaysAhead;
}

void SignManager::SignIn() {
    if (!CanSignInToday() || signInData.consecutiveDays >= SignInData::kCalendarDays) return;

    const std::optional<engine::DateTime> last = LastClaimDay();
    const long long gap = last ? DaysSinceLastClaim(*last) : 0;
    if (gap < 0)
        Log("the last claim (" + signInData.lastSignInDate + ") lies " + std::to_string(-gap) +
            " days ahead of today; taking it for a wrong clock and starting again at day 1");
    // Only a gap of exactly one day goes on: day 3 claimed yesterday makes 4, while a gap of 2, a
    // date too far ahead or an unreadable one (gap 0) makes 1.
    signInData.consecutiveDays = gap == 1 ? signInData.consecutiveDays + 1 : 1;
    signInData.lastSignInDate = engine::WallClock::Now().Date().ToDefaultString();
    // The record goes into the store before the reward: a coin or power reward flushes the store
    // at once, and that commit must carry the claim, or a kill right after it would leave the day
    // paid but claimable again.
    engine::PlayerPrefs::SetString(StoreKeys::SignInData.name, signInData.ToJson());
    Data::RecentDays(StoreKeys::SignInDays).Record(engine::WallClock::Now(), 1);
    GiveReward(signInData.consecutiveDays);
    // The Information and Radar rewards only set their numbers in the store; this flush commits
    // them.
    SaveData();
}

// Pays on each call without asking whether the day is open; that check is made in SignIn.
void SignManager::GiveReward(int consecutiveDays) {
    if (consecutiveDays < 1 || consecutiveDays > SignInData::kCalendarDays) {
        Log("no reward for day " + std::to_string(consecutiveDays));
        return;
    }
    const SignInReward& reward = RewardOfDay(consecutiveDays);
    // Shown before the lookup of ItemMessage::Instance below, because ShowUI creates the panel on
    // its first use.
    Manager::UIManager::Instance().ShowUI(Manager::uifaceName::ItemMessage);

    Manager::GameManager& game = Manager::GameManager::Instance();
    SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    switch (reward.kind) {
        case Kind::Coins:
            Coins::Credit(reward.amount, "sign-in day " + std::to_string(consecutiveDays));
            break;
        case Kind::Power:
            if (bar)
                bar->SavePhysical(reward.amount);
            else
                Log("no profile bar; the power of day " + std::to_string(consecutiveDays) + " cannot be given");
            break;
        case Kind::Information:
            game.information = Data::AddCount(game.information, reward.amount);
            engine::PlayerPrefs::SetInt(StoreKeys::Information.name, game.information);
            break;
        case Kind::Radar:
            game.radar = Data::AddCount(game.radar, reward.amount);
            engine::PlayerPrefs::SetInt(StoreKeys::Radar.name, game.radar);
            break;
    }

    // By now the reward has been handled, so a missing message costs only the announcement.
    if (ItemMessage* message = ItemMessage::Instance.Get())
        message->ItemMe(engine::Resources::LoadPicture(reward.picture), "+" + std::to_string(reward.amount));
    else
        Log("no prize message to announce day " + std::to_string(consecutiveDays));
}

// [SECTION] Panel

void SignManager::CurrStaicPanel() {
    const int claimed = signInData.consecutiveDays;
    // With day 3 claimed and today open, slot 4 loses its "no" cover; once day 4 is claimed, slot
    // 4 stays uncovered for the rest of the day. From the day after the seventh claim this is 8,
    // which matches no slot, so all seven are covered.
    const int current = CanSignInToday() ? claimed + 1 : claimed;
    for (int day = 1; day <= SignInData::kCalendarDays; ++day) {
        // Every slot is set in full, so that a calendar that started again does not keep the
        // marks of the streak it lost.
        SetShown(days[day - 1], "claimed", day <= claimed);
        SetShown(days[day - 1], "no", day != current);
    }
}
