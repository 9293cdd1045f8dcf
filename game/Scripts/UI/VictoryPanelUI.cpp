#include "Scripts/UI/CampaignEnd.h"
#include "Scripts/UI/VictoryPanelUI.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "ADControlOrbitwall.h"
#include "Scripts/Data/Coins.h"
#include "Scripts/Data/Counters.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UI {
namespace {

using Manager::uifaceName;
using SceneInfo::StartInfo;

void Play(const std::string& sound) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(sound);
}

// A result text read back as a whole number; the panel writes them all, so anything else is a
// broken template and counts as 0.
int ReadInt(const engine::Handle<engine::ui::Text>& label, const char* what) {
    int value = 0;
    if (label && engine::ParseInt(label->text(), value)) return value;
    engine::Debug::Log(std::string("VICTORY: the ") + what + " text is not a whole number; taken as 0");
    return 0;
}

}  // namespace

// [SECTION] Coins

int VictoryPanelUI::CreditCoins(int amount, std::string_view why) { return Coins::Credit(amount, why).moved; }

// [SECTION] Lifecycle

void VictoryPanelUI::Awake() {
    RecordBoxHomes();
    BindPress(*this, nextLevel, &VictoryPanelUI::NextLevels);
}

void VictoryPanelUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void VictoryPanelUI::OnEnable() {
    auto& game = Manager::GameManager::Instance();
    ADControlOrbitwall::LogLevel("关卡", "Success", std::to_string(game.SavePro()));

    Play(MusicData::sound4);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->StopPlay();

    GameMainUI* level = GameMainUI::Instance.Get();
    levelWon_ = level;
    if (level) {
        level->MarkWon();
        SetText(time, std::to_string(level->CoiledHittime(0)));
        SetText(hit, engine::FloatText(level->HitRate()) + "%");
    } else {
        engine::Debug::Log("VICTORY: no level controller; no results to show");
        SetText(time, "0");
        SetText(hit, "0%");
    }

    game.SetSavePro(Data::AddCount(game.SavePro(), 1, 1));
    engine::PlayerPrefs::SetInt(StoreKeys::SavePro.name, game.SavePro());

    if (StartInfo* bar = StartInfo::Instance.Get()) bar->NoGameAppearance();

    // The wheel's base is this victory's stars, not the sum of every victory so far.
    totalMoney = 0;
    recorded_ = false;
    StartCoroutine(AnimateBoxes());
}

void VictoryPanelUI::OnDisable() { Initui(); }

void VictoryPanelUI::Update() {
    if (main) main->transform().Rotate(engine::Vector3{0, 0, 1}, kTurnDegreesPerSecond * engine::Time::deltaTime());

    // The out-of-power message, opened over this panel, loads the next level itself once its
    // video is watched; the panel must not stay open over that level.
    GameMainUI* level = GameMainUI::Instance.Get();
    if (level && level != levelWon_.Get()) Manager::UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
}

// [SECTION] Next level

void VictoryPanelUI::NextLevels() {
    Play(MusicData::sound2);
    ADControlOrbitwall::theNext();

    RecordTotals();
    auto& game = Manager::GameManager::Instance();
    auto& panels = Manager::UIManager::Instance();
    StartInfo* bar = StartInfo::Instance.Get();
    if (game.SavePro() <= static_cast<int>(Manager::DataManager::Instance().scenelist.Count())) {
        if (bar && bar->Power() >= 1) {
            panels.ShowUI(uifaceName::LoadPanel);
            panels.CloseUI(uifaceName::VictoryPanel);
        } else {
            if (!bar) engine::Debug::Log("VICTORY: no profile bar; no power to enter the next level");
            game.messagepanel = 1;
            panels.ShowUI(uifaceName::Message);
        }
        return;
    }

    // Every level is won: a moment for that, then back to the menu.
    if (CampaignEnd* end = campaignEnd.Get()) {
        if (!end->gameObject().activeSelf()) end->Show([this] { ReturnToMenu(); });
        return;
    }
    ReturnToMenu();
}

void VictoryPanelUI::RecordTotals() {
    if (recorded_) return;
    recorded_ = true;
    int stars = 0;
    for (const auto& s : star)
        if (s && s->activeSelf()) ++stars;
    GameMainUI* level = levelWon_.Get();
    CampaignEnd::Record(stars, level ? level->HitRate() : 0, level ? level->CoiledHittime(0) : 0);
}

void VictoryPanelUI::ReturnToMenu() {
    auto& game = Manager::GameManager::Instance();
    auto& panels = Manager::UIManager::Instance();
    StartInfo* bar = StartInfo::Instance.Get();
    if (bar) bar->NoGameAppearance();
    game.SetDesable(true);
    engine::SceneManager::LoadScene(kStartSceneIndex);
    if (panels.IsatUI(uifaceName::VictoryPanel)) panels.CloseUI(uifaceName::VictoryPanel);
    if (panels.IsatUI(uifaceName::FailPanel)) panels.CloseUI(uifaceName::FailPanel);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
}

// [SECTION] Reset

void VictoryPanelUI::Initui() {
    // Coins still in the air land now: their stars belong to the showing that is ending, and a
    // landing after the reset would start the next showing's count above "0".
    for (engine::Tween& flight : flights_)
        if (flight.IsActive()) flight.Kill(true);

    moneyLevel = 0;
    SetText(money, "0");
    for (int i = 0; i < kStarCount; ++i) {
        SetShown(star[i], false);
        if (engine::GameObject* coin = minmoney[i].Get()) {
            if (engine::ui::RectTransform* home = monetTrans[i].Get())
                engine::ui::RectTransform::Of(*coin).SetAnchoredPosition(home->anchoredPosition());
            coin->SetActive(false);
        }
    }
}

// [SECTION] Boxes and stars

void VictoryPanelUI::RecordBoxHomes() {
    boxHomes_.clear();
    for (const auto& box : boxes) boxHomes_.push_back(box ? box->anchoredPosition() : engine::Vector2{});
}

void VictoryPanelUI::StartAnimation() { StartCoroutine(AnimateBoxes()); }

engine::Routine VictoryPanelUI::AnimateBoxes() {
    // Every showing jumps from the template's positions; starting from where the last jump
    // left them would raise the boxes a little higher with every victory.
    if (boxHomes_.size() != boxes.size()) RecordBoxHomes();
    for (const auto& box : boxes) {
        if (!box) continue;
        engine::Tweens::KillAll(*box);  // a jump cut short by an early close
        box->gameObject().SetActive(false);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (engine::ui::RectTransform* box = boxes[i].Get()) {
            const float step = static_cast<float>(i);
            box->gameObject().SetActive(true);
            box->SetAnchoredPosition(boxHomes_[i]);
            engine::Tweens::AnchorPosYTo(*box, boxHomes_[i].y + spacing * (step + 1), jumpDuration)
                .SetEase(engine::Ease::OutBounce)
                .SetDelay(delayBetween * step);
        }
        co_await engine::WaitForSeconds{delayBetween};
    }
    const engine::RoutineHandle stars = StartCoroutine(StarBoxes());
    while (stars.Running()) co_await engine::NextFrame{};
}

engine::Routine VictoryPanelUI::StarBoxes() {
    IsPass(0);
    co_await engine::WaitForSeconds{kStarInterval};
    IsPass(1);
    co_await engine::WaitForSeconds{kStarInterval};
    IsPass(2);
    co_await engine::NextFrame{};
}

void VictoryPanelUI::IsPass(int ab) {
    assert(ab >= 0 && ab < kStarCount && "IsPass: the star step is 0, 1 or 2");
    if (ab < 0 || ab >= kStarCount) return;
    switch (ab) {
        case 0:
            if (ReadInt(time, "seconds") < 1) return;
            SetShown(star[0], true);
            if (star[0]) engine::Debug::Log(star[0]->name());
            SetShown(minmoney[0], true);
            MoneytoDown(minmoney[0].Get());
            totalMoney += kCoinValue;
            return;
        case 1:
            if (!hit || hit->text() != kFullHitRate) return;
            SetShown(star[1], true);
            SetShown(minmoney[1], true);
            MoneytoDown(minmoney[1].Get());
            totalMoney += kCoinValue;
            return;
        default:
            // The third star is never shown, but its coin still flies, unseen, and pays.
            if (!hit || hit->text() != kFullHitRate) return;
            SetShown(star[2], false);
            SetShown(minmoney[2], false);
            MoneytoDown(minmoney[2].Get());
            return;
    }
}

// [SECTION] Coin flights

int VictoryPanelUI::SlotOf(const engine::GameObject* coin) const {
    for (int i = 0; i < kStarCount; ++i)
        if (minmoney[i].Get() == coin) return i;
    return -1;
}

void VictoryPanelUI::MoneytoDown(engine::GameObject* go) {
    const int slot = go ? SlotOf(go) : -1;
    assert((!go || slot >= 0) && "MoneytoDown: the coin must be one of minmoney");
    if (slot < 0) {
        engine::Debug::Log("VICTORY: a star without its coin; nothing flies");
        return;
    }
    flights_[slot] = engine::Tweens::AnchorPosTo(engine::ui::RectTransform::Of(*go), kCoinLanding, kCoinFlightSeconds)
                         .SetOwner(this)
                         .OnComplete([this, slot] { CoinLanded(slot); });
}

void VictoryPanelUI::CoinLanded(int slot) {
    ++moneyLevel;
    SetText(money, std::to_string(ReadInt(money, "credited coins") + kCoinValue));
    // Exactly this coin's 100 on top of the real balance: the bar's display may still be
    // counting up from an earlier landing, and what it shows then is not the balance.
    CreditCoins(kCoinValue, "victory coin");
    SetShown(minmoney[slot], false);
}

}  // namespace UI
