/*
 * Runs a prize wheel from the press to the flying icons. StartSpin asks for a video, ADvertising
 * receives its outcome and draws a sector, SpinWheel checks that sector, and SpinRoutine turns the
 * wheel and hands over to OnSpinComplete, which credits the prize and fills goo with icons. Those
 * icons wait until StartMoveTo sends them off. isSpinning and flight_ together make up Busy, which
 * holds the player on the panel until both are done.
 */
#include "Scripts/UI/TurntableUI.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/Coins.h"
#include "Scripts/Data/Counters.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/ItemObject/ItemMessage.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using UI::BindPress;
using UI::Click;
using UI::ShowVideoThen;

engine::Handle<TurntableUI> TurntableUI::Instance;

namespace {

using Assets::Scripts::UIControllers;
using Manager::uifaceName;

void Log(const std::string& line) { engine::Debug::Log("TURNTABLE: " + line); }

// The code doubles as the amount shown, so it has to match what OnSpinComplete grants: code 3
// reads "+3" and gives three radar hints, code 150 reads "+150" and gives 150 coins.
void Announce(int code) {
    if (!TurntableUI::PictureOf(code)) {
        Log("sector code " + std::to_string(code) + " is no prize; nothing to announce");
        return;
    }
    if (ItemMessage* message = ItemMessage::Instance.Get())
        message->ItemMe(engine::Resources::LoadPicture(TurntableUI::PictureOf(code)), "+" + std::to_string(code));
    else
        Log("no prize message to announce the prize");
}

// The count is taken by reference, so the running game and the store get the same new value.
void AddHints(int& count, const StoreKeys::IntKey& key, int amount) {
    count = Data::AddCount(count, amount);
    engine::PlayerPrefs::SetInt(key.name, count);
    engine::PlayerPrefs::Save();  // a won hint must not wait for the game's shutdown
}

}  // namespace

const char* TurntableUI::PictureOf(int code) {
    // Coin prizes use their amount as the code, which is why they must stay above 9; 0, negatives
    // and 4 to 9 are no prize.
    if (code > 9) return PrizePicture::Coins;
    switch (code) {
        case 1: return PrizePicture::Information;
        case 2: return PrizePicture::Power;
        case 3: return PrizePicture::Radar;
        default: return nullptr;
    }
}

// [SECTION] Lifecycle

void TurntableUI::Awake() {
    Instance = this;
    InitData();
    BindPress(*this, back, &TurntableUI::BackStart);
    BindPress(*this, spin, &TurntableUI::StartSpin);
}

void TurntableUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void TurntableUI::OnEnable() {
    UIControllers::Instance().issuee1 = true;
    UIControllers::Instance().OpenPanel(main.Get());
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayMusic(MusicData::le2);
    Manager::GameManager::Instance().SetIsTurn(true);
}

void TurntableUI::Update() {
    // A second video during a spin would be watched for nothing, and leaving during a spin or a
    // flight would stop it halfway and lose the prize.
    if (spin) spin->SetInteractable(!isSpinning);
    // Back also waits for the prize flight, while spin is free again as soon as the wheel stops.
    if (back) back->SetInteractable(!Busy());
}

void TurntableUI::InitData() {
    star = engine::Resources::LoadTemplate(kStarTemplate);
    money = engine::Resources::LoadTemplate(kMoneyTemplate);
}

// [SECTION] Spinning

void TurntableUI::StartSpin() {
    if (isSpinning) {
        Log("a spin is running; no video is asked for another");
        return;
    }
    Click();
    UIControllers::Instance().issuee1 = true;
    ShowVideoThen(*this, &TurntableUI::ADvertising);
}

void TurntableUI::ADvertising(bool issuee, const std::string& /*str*/) {
    if (!issuee) {
        UIControllers::Instance().issuee1 = true;
        return;
    }
    SpinWheel(engine::Random::Range(0, numberOfItems));
}

void TurntableUI::SpinWheel(int prizeIndex) {
    // The sector must exist both on the wheel and in Id, or the wheel could stop where there is no
    // prize code to read.
    if (prizeIndex < 0 || isSpinning || prizeIndex >= numberOfItems || prizeIndex >= static_cast<int>(Id.size())) {
        Log("warning: no spin to sector " + std::to_string(prizeIndex) +
            (isSpinning ? " while a spin is running" : ", which the wheel does not have"));
        return;
    }
    // Refused before anything is changed, so a hidden wheel is not left marked as spinning.
    if (!gameObject().activeInHierarchy()) {
        Log("warning: the wheel is not open; no spin to sector " + std::to_string(prizeIndex));
        return;
    }
    selectedPrizeIndex = prizeIndex;
    StartCoroutine(SpinRoutine(prizeIndex));
}

engine::Routine TurntableUI::SpinRoutine(int prizeIndex) {
    const int n = numberOfItems;
    isSpinning = true;
    // Sectors are counted backwards from a full turn. With six sectors of 60 degrees, index 2
    // gives 60 * 4 + 1800 = 2040, which rests at 240 degrees; index 0 gives 2160, which rests at
    // 0.
    targetAngle = (360.0f / static_cast<float>(n)) * static_cast<float>(n - prizeIndex) + kExtraTurns;
    spinStartTime = engine::Time::time();
    float elapsed = 0;
    // The speed falls linearly from spinSpeed; the wheel turns clockwise.
    while (elapsed < kSpinPartBeforeStop * spinDuration) {
        // With the default 5 s and 1000 degrees per second, the loop ends after about 3.5 s, when
        // the speed is down to roughly 300.
        currentAngle -= (1 - elapsed / spinDuration) * spinSpeed * engine::Time::deltaTime();
        SetWheelAngle(currentAngle);
        elapsed = engine::Time::time() - spinStartTime;
        co_await engine::NextFrame{};
    }
    // The resting angle comes from the drawn sector alone, so frame timing in the loop cannot
    // change the prize.
    SetWheelAngle(targetAngle);
    isSpinning = false;
    // The next spin starts turning from the angle the wheel now shows.
    currentAngle = targetAngle;
    OnSpinComplete(selectedPrizeIndex);
}

void TurntableUI::SetWheelAngle(float degrees) {
    if (engine::Transform* wheel = wheelTransform.Get()) wheel->SetLocalEulerAngles({0, 0, degrees});
}

void TurntableUI::OnSpinComplete(int prizeIndex) {
    if (prizeIndex < 0 || prizeIndex >= static_cast<int>(Id.size())) {
        Log("no prize for sector " + std::to_string(prizeIndex));
        return;
    }
    const int code = Id[prizeIndex];
    // Only the handles are dropped here; a flight still under way works on its own copy and
    // destroys its icons itself.
    goo.clear();
    Log("the wheel stopped on sector " + std::to_string(prizeIndex));
    // The message panel is brought up first because Announce and the calls at the end reach it
    // through ItemMessage::Instance.
    Manager::UIManager::Instance().ShowUI(uifaceName::ItemMessage);

    // Every prize is credited here, in the commit that ends the spin: a game closed while the
    // message shows has the prize whose video was watched. The icons only show it arriving.
    Manager::GameManager& game = Manager::GameManager::Instance();
    // Stays at zero for radar and information prizes, which make no icons and so have nothing to
    // land.
    engine::Vector2 target{0, 0};
    Announce(code);
    if (code > 9) {
        ismoney = true;
        Coins::Credit(code, "lucky wheel");
        // Whole icons only: 150 coins make three, 100 make two and 50 make one. An amount below 50
        // would be credited with no icon.
        MakeIcons(money, code / kCoinsPerIcon);
        target = kCoinTarget;
    } else {
        ismoney = false;
        if (code == 3) {
            AddHints(game.radar, StoreKeys::Radar, 3);
        } else if (code == 2) {
            if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get())
                bar->SavePhysical(code);
            else
                Log("no profile bar; the power cannot be given");
            MakeIcons(star, code);
            target = kPowerTarget;
        } else if (code == 1) {
            AddHints(game.information, StoreKeys::Information, 1);
        }
    }
    if (ItemMessage* message = ItemMessage::Instance.Get()) {
        // The message is given the landing point and sector now, as the flight starts only once it
        // is closed.
        message->SetVector(target);
        message->SetPrizeIndex(prizeIndex);
    }
}

void TurntableUI::MakeIcons(const engine::TemplatePtr& icon, int count) {
    engine::Transform* holder = singTra.Get();
    if (!icon || !holder) {
        Log("no icon template or holder; the prize is credited without icons");
        return;
    }
    // Failed copies are left out, so goo may hold fewer icons than asked for.
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* copy = engine::GameObject::Instantiate(icon, &holder->gameObject())) goo.push_back(copy);
}

// [SECTION] Prize flight

engine::Routine TurntableUI::MoveTo(engine::Vector2 vector, int /*prizeIndex*/) {
    // The prize was credited when the spin ended; the icons only fly it to the bar. The flight
    // works on the icons as they were when the message closed: a later spin may replace goo.
    const std::vector<engine::Handle<engine::GameObject>> icons = goo;
    for (const engine::Handle<engine::GameObject>& icon : icons) {
        // An icon that is already gone is skipped, but its pause is still waited out.
        if (engine::GameObject* go = icon.Get()) {
            engine::Tweens::AnchorPosTo(engine::ui::RectTransform::Of(*go), vector, kIconFlightSeconds)
                .OnComplete([icon] { engine::GameObject::Destroy(icon.Get()); });
        }
        // The pause is shorter than a flight, so flights overlap: three icons leave at about 0,
        // 0.3 and 0.6 s, each flying for 1 s.
        co_await engine::WaitForSeconds{kIconSpacingSeconds};
    }
}

void TurntableUI::StartMoveTo(engine::Vector2 vector, int prizeIndex) {
    // Flights must start here, since Busy sees only the routine kept in flight_.
    flight_ = StartCoroutine(MoveTo(vector, prizeIndex));
}

void TurntableUI::BackStart() {
    // Checked again here because the button's state is refreshed only once per Update.
    if (Busy()) {
        Log("the wheel is busy; it stays open until the prize is in");
        return;
    }
    Click();
    UIControllers::Instance().ClosePanel(main.Get());
    // Undoes the SetIsTurn(true) made in OnEnable.
    Manager::GameManager::Instance().SetIsTurn(false);
    auto& panels = Manager::UIManager::Instance();
    panels.ShowUI(uifaceName::StartmainPanel);
    panels.CloseUI(uifaceName::TurntablePanel);
}
