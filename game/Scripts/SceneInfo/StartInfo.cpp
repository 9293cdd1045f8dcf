#include "Scripts/SceneInfo/StartInfo.h"

#include <algorithm>
#include <cmath>

#include "ADControlOrbitwall.h"
#include "Scripts/Data/Counters.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using UI::Click;
using UI::SetText;
using UI::SetShown;

namespace SceneInfo {

engine::Handle<StartInfo> StartInfo::Instance;

namespace {

using Manager::uifaceName;

constexpr const char* kStarTemplate = "UI-Prefabs/ItemUIPrefabs/Star";
constexpr int kFirstRunMoney = 100;
constexpr float kCountSeconds = 2.0f;
constexpr float kNoticeSeconds = 2.0f;
constexpr float kStarSeconds = 1.0f;
constexpr engine::Vector2 kStarLanding{0, -4850};
constexpr int kStarHolderBusyChildren = 3;
// Far above any balance the game can store (the ceiling plus a level's payout), and far enough
// below the int limit that adding any reward to it cannot overflow.
constexpr int kMostStoredMoney = 1'000'000'000;

std::string LevelText() { return std::to_string(Manager::GameManager::Instance().SavePro()); }

}  // namespace

// [SECTION] Lifecycle

void StartInfo::Awake() {
    Instance = this;
    RegisterMethod("TimetoX", [this] { TimetoX(); });
}

void StartInfo::Start() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    UI::BindPress(*this, set, &StartInfo::SetUp);

    // Coins. The first run shows the starting purse without storing it.
    balance_ = kFirstRunMoney;
    if (engine::PlayerPrefs::HasKey(StoreKeys::SaveMoney.name)) {
        const std::string stored = engine::PlayerPrefs::GetString(StoreKeys::SaveMoney.name);
        if (!engine::ParseInt(stored, balance_)) {
            engine::Debug::Log("PROFILE: stored SaveMoney \"" + stored + "\" is not a whole number; showing " +
                               std::to_string(kFirstRunMoney));
            balance_ = kFirstRunMoney;
        } else if (balance_ < 0 || balance_ > kMostStoredMoney) {
            const int shown = std::clamp(balance_, 0, kMostStoredMoney);
            engine::Debug::Log("PROFILE: stored SaveMoney " + stored + " cannot be a balance; showing " +
                               std::to_string(shown));
            balance_ = shown;
        }
    }
    SetText(money, std::to_string(balance_));

    // Power.
    power_ = Data::ReadCount(StoreKeys::SavePhysical.name, kFullPower);
    if (power_ < kFullPower) ExittoNowtime();
    ShowPower();

    starimage = engine::Resources::LoadTemplate(kStarTemplate);
    Manager::UIManager::Instance().ShowUI(uifaceName::StartmainPanel);
}

void StartInfo::Update() {
    if (power_ >= kFullPower) {
        if (engine::ui::Text* t = physicalStauct.Get()) UI::LocalizedText::Show(*t, "bar.full");
        if (phySlider) phySlider->SetValue(totalCountdownSeconds);
        return;
    }
    if (timeRemaining > 0) {
        // Real time: the hour of regeneration is the player's, whether a level stands still or not.
        timeRemaining -= engine::Time::unscaledDeltaTime();
        ShowCountdown();
        if (phySlider) phySlider->SetValue(totalCountdownSeconds - timeRemaining);
        return;
    }
    power_ = Data::AddCount(power_, 1);
    ShowPower();
    engine::PlayerPrefs::SetInt(StoreKeys::SavePhysical.name, power_);
    timeRemaining = totalCountdownSeconds;
    // The unit goes with its stamp, so that whichever flush takes it also moves the catch-up's
    // starting point past the time that earned it.
    StoreQuitTime();
    if (phySlider) phySlider->SetValue(0);
}

void StartInfo::OnApplicationQuit() {
    StoreQuitTime();
    engine::PlayerPrefs::Save();
}

// [SECTION] Coins

void StartInfo::StartCountdown(int from, int to) {
    // The ceiling limits what can be earned, not what is spent: a balance stored above it
    // (valid saves hold up to 10^9) still pays its full price.
    if (to > kMoneyCeiling && to > from) {
        ShowCoinLimitNotice();
        return;
    }
    engine::Handle<engine::ui::Text> display = money;
    engine::Tweens::IntTo(
        from, to, kCountSeconds, [display](int shown) { SetText(display, std::to_string(shown)); }, this)
        .SetEase(engine::Ease::OutQuad);
    SaveMoney(to);
}

void StartInfo::SaveMoney(int moneycount) {
    // What is stored is the balance: a direct payout counts as much as an accepted count.
    balance_ = moneycount;
    engine::PlayerPrefs::SetString(StoreKeys::SaveMoney.name, std::to_string(moneycount));
    engine::PlayerPrefs::Save();
}

void StartInfo::ShowCoinLimitNotice() {
    SetShown(tage, true);
    Invoke("TimetoX", kNoticeSeconds);
}

void StartInfo::TimetoX() { SetShown(tage, false); }

// [SECTION] Power

void StartInfo::SavePhysical(int phy) {
    power_ = Data::AddCount(power_, phy);
    ShowPower();
    engine::PlayerPrefs::SetInt(StoreKeys::SavePhysical.name, power_);
    if (power_ <= kFullPower) StoreQuitTime();
    engine::PlayerPrefs::Save();
}

void StartInfo::StoreQuitTime() {
    engine::PlayerPrefs::SetString(StoreKeys::QuitTime.name, engine::WallClock::Now().ToIsoString());
    engine::PlayerPrefs::SetFloat(StoreKeys::NumTime.name, timeRemaining + totalCountdownSeconds * static_cast<float>(kFullPower - power_));
}

// Credits the regeneration that happened while the game was closed. c is the countdown that was
// left at the last save and b the part of the closed time beyond whole steps: a step that
// completed within b gives one more unit, and the countdown goes on with the rest of the period.
void StartInfo::ExittoNowtime() {
    if (!engine::PlayerPrefs::HasKey(StoreKeys::QuitTime.name)) return;
    const std::string stored = engine::PlayerPrefs::GetString(StoreKeys::QuitTime.name);
    const auto parsed = engine::DateTime::ParseIso(stored);
    if (!parsed) {
        engine::Debug::Log("PROFILE: stored QuitTime \"" + stored + "\" cannot be read; no offline regeneration");
        return;
    }
    quitTime = *parsed;
    const float numTime = engine::PlayerPrefs::GetFloat(StoreKeys::NumTime.name, StoreKeys::NumTime.fallback);
    if (!std::isfinite(numTime)) {
        engine::Debug::Log("PROFILE: stored NumTime is not a number; no offline regeneration");
        return;
    }
    double elapsed = engine::WallClock::Now() - quitTime;
    if (elapsed < 0) {
        // The clock was set back: the time cannot have run backwards, so none has passed.
        engine::Debug::Log("PROFILE: stored QuitTime " + stored + " lies in the future; counted as no time away");
        elapsed = 0;
    }

    if (elapsed >= numTime) {
        power_ = kFullPower;
    } else {
        const float period = totalCountdownSeconds;
        power_ = Data::AddCount(power_, static_cast<int>(std::min<double>(elapsed / period, Data::kMostCount)));
        const float b = std::fmod(static_cast<float>(elapsed), period);
        // A countdown of exactly one period leaves no remainder; it still has the whole period
        // to run, not none.
        float c = std::fmod(numTime, period);
        if (c <= 0 && numTime > 0) c = period;
        if (b <= c) {
            timeRemaining = c - b;
        } else if (power_ == kFullPower - 1) {
            timeRemaining = 0;  // the next regeneration step adds the fifth unit at once
        } else {
            ++power_;
            timeRemaining = period - (b - c);
        }
        power_ = std::min(power_, kFullPower);  // time away never fills past full
    }
    engine::PlayerPrefs::SetInt(StoreKeys::SavePhysical.name, power_);
    // The credited time is stamped with the power it gave: a game killed before it quits (no
    // quit handler runs) must not credit the same time away again at its next start. A unit
    // due on the next frame is left to that frame's step, which stamps it.
    if (timeRemaining > 0) StoreQuitTime();
    engine::PlayerPrefs::Save();
}

void StartInfo::ShowPower() { SetText(physical, std::to_string(power_)); }

void StartInfo::ShowCountdown() {
    const float left = std::max(timeRemaining, 0.0f);
    const int minutes = static_cast<int>(std::floor(left / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
    SetText(physicalStauct, engine::Format("{0:00}:{1:00}", minutes, seconds));
}

// [SECTION] Level entry

void StartInfo::SatrtAddearance() {
    // One star at a time: the unit is spent when the star lands, so a second request during the
    // flight would spend a second unit for the same level.
    if (starInFlight_) return;
    if (starTranf && starTranf->childCount() == kStarHolderBusyChildren && power_ > 0) return;

    if (power_ <= 0) {
        Manager::GameManager::Instance().messagepanel = 1;
        Assets::Scripts::UIControllers::Instance().issuee1 = true;
        Manager::UIManager::Instance().ShowUI(uifaceName::Message);
        ADControlOrbitwall::LogLevel("关卡", "EnterNoPower", LevelText());
        return;
    }
    ADControlOrbitwall::LogLevel("关卡", "Enter", LevelText());
    starInFlight_ = true;

    engine::GameObject* star = starimage ? engine::GameObject::Instantiate(starimage, starTranf.Get()) : nullptr;
    if (!star) {
        engine::Debug::Log("PROFILE: no star template at " + std::string(kStarTemplate) + "; entering the level at once");
        StarLanded(nullptr);
        return;
    }
    // The flight belongs to the bar, not to the star, so that the landing (and the reopening of
    // level entry) happens even if the star is lost on the way.
    engine::Handle<engine::ui::RectTransform> rect(&engine::ui::RectTransform::Of(*star));
    engine::Handle<engine::GameObject> starHandle(star);
    engine::Tween::To<engine::Vector2>(
        this, [rect] { return rect ? rect->anchoredPosition() : engine::Vector2{}; },
        [rect](engine::Vector2 p) {
            if (rect) rect->SetAnchoredPosition(p);
        },
        kStarLanding, kStarSeconds)
        .OnComplete([this, starHandle] { StarLanded(starHandle); });
}

void StartInfo::StarLanded(engine::Handle<engine::GameObject> star) {
    starInFlight_ = false;
    SavePhysical(-1);
    if (star) engine::GameObject::Destroy(star.Get());
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    auto& panels = Manager::UIManager::Instance();
    panels.ShowUI(uifaceName::LoadPanel);
    panels.CloseUI(uifaceName::StartmainPanel);
    if (panels.IsatUI(uifaceName::FailPanel)) panels.CloseUI(uifaceName::FailPanel);
}

// [SECTION] Visibility

void StartInfo::NoGameAppearance() {
    SetShown(phy, true);
    SetShown(mon, true);
    if (set) set->gameObject().SetActive(true);
}

void StartInfo::GameAppearance() {
    SetShown(phy, false);
    SetShown(mon, false);
}

void StartInfo::WeatonAddearance() {
    SetShown(phy, false);
    if (set) set->gameObject().SetActive(false);
}

void StartInfo::SetUp() {
    Click();
    Manager::UIManager::Instance().ShowUI(uifaceName::MessagePanel);
}

}  // namespace SceneInfo
