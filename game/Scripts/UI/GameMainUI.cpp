#include "Scripts/UI/GameMainUI.h"

#include <cmath>

#include "Scripts/Data/MusicData.h"
#include "Scripts/ItemObject/Icon.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/LoadMainUI.h"
#include "Scripts/UIControllers.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace UI {

engine::Handle<GameMainUI> GameMainUI::Instance;

namespace {

constexpr float kVictoryDelaySeconds = 2;
constexpr float kAfterFailureTick = 60;  // a level continued after a failure ticks all its last minute
constexpr int kInLevelSettingsPanel = 3;
constexpr float kBlinkAlpha = 0.3f;
constexpr float kBlinkHalfPeriod = 0.5f;

// Destroys the holder's present model (if any) and puts a copy of the template at `path` under
// it. A missing model leaves the holder empty, so the loading panel stays up and says why.
engine::GameObject* Replace(engine::GameObject* holder, const std::string& path) {
    if (!holder) {
        engine::Debug::Log("LEVEL: no holder for " + path);
        return nullptr;
    }
    if (holder->childCount() > 0) engine::GameObject::Destroy(holder->GetChild(0));
    engine::TemplatePtr model = engine::Resources::LoadTemplate(path);
    if (!model) {
        engine::Debug::Log("LEVEL: no model at " + path + "; the holder stays empty");
        return nullptr;
    }
    return engine::GameObject::Instantiate(model, holder);
}

}  // namespace

GameMainUI::GameMainUI() {
    RegisterMethod("VictoryEvent", [this] { VictoryEvent(); });
    RegisterMethod("BackCamera", [this] { BackCamera(); });
    RegisterMethod("IsOpenorClose", [this] { IsOpenorClose(); });
}

std::string GameMainUI::LevelKey() { return LoadMainUI::LevelKeyFor(Manager::GameManager::Instance().SavePro()); }

// [SECTION] Lifecycle

void GameMainUI::Awake() { Instance = this; }

void GameMainUI::OnEnable() {
    if (AudioManager::Instance) AudioManager::Instance->PlayMusic(MusicData::le3);
    ReplacementWeapon();
    ReplacementScence();
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) {
        bar->currPanel = kInLevelSettingsPanel;
        bar->currTitle = "Setting";
    }
}

void GameMainUI::OnDisable() {
    // Routines end with the deactivation; a zoom cut short must not keep later zooms out.
    isZooming = false;
}

void GameMainUI::ReplacementWeapon() {
    engine::GameObject* rifle = Replace(weapon.Get(), kWeaponFolder + Manager::GameManager::Instance().Weaton());
    // Each rifle carries its own recoil; the one in the holder is the one that fires.
    if (rifle)
        if (auto* recoil = rifle->GetComponentInChildren<engine::Animator>()) Weapon_pos = recoil;
}

void GameMainUI::ReplacementScence() {
    Replace(sence.Get(), kSceneFolder + Manager::GameManager::Instance().Scenes());
    // The label names the level actually played, which the loading panel may have had to choose
    // when the progress has no entry of its own.
    const std::string key = LevelKey();
    if (scenceName)
        LocalizedText::Show(*scenceName, "hud.level",
                            {key.empty() ? std::to_string(Manager::GameManager::Instance().SavePro()) : key});
}

void GameMainUI::Start() {
    if (Manager::GameManager::Instance().Scenes() != kGuidedSceneName && poiner) poiner->SetActive(false);

    const ScenesData* level = LoadMainUI::LevelFor(Manager::GameManager::Instance().SavePro());
    if (!level) engine::Debug::Log("LEVEL: the level catalogue is empty; the level has no targets");
    ufocount = level ? level->Count : 0;
    // A count the level's model cannot match (its file failed, or the catalogue is wrong, which
    // the model says on screen) opens no icons and is never won: no 2,000,000,000 icons, and no
    // victory on entry for a count of 0.
    if (const int targets = TargetsInModel(); ufocount < 1 || ufocount > targets) {
        engine::Debug::Log("LEVEL: " + std::to_string(ufocount) + " targets asked for, " + std::to_string(targets) +
                           " in the level; it cannot be won");
        ufocount = 0;
        isVictory = false;
    }

    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) bar->GameAppearance();
    timerIsRunning = true;

    if (sightBu)
        if (auto* button = sightBu->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this, button] { GameButtonUI(button, [this] { CameratoUp(); }); });
    if (back) back->onClick.AddListener([this] { BackCameraAt(); });
    if (launch) launch->onClick.AddListener([this] { GameButtonUI(launch.Get(), [this] { LaunchBullet(); }); });

    bullet = engine::Resources::LoadTemplate(kBulletPath);
    iconObj = engine::Resources::LoadTemplate(kIconPath);
    IconObj();
}

int GameMainUI::TargetsInModel() const {
    engine::GameObject* holder = sence.Get();
    // The newest model: one replaced in the same frame is still there until the frame ends.
    engine::GameObject* model = holder && holder->childCount() > 0 ? holder->GetChild(holder->childCount() - 1) : nullptr;
    engine::Transform* targets = model ? model->transform().Find(kTargetTag) : nullptr;
    return targets ? targets->childCount() : 0;
}

void GameMainUI::IconObj() {
    if (!iconObj) {
        if (ufocount > 0) engine::Debug::Log(std::string("LEVEL: no counter icon at ") + kIconPath);
        return;
    }
    for (int i = 0; i < ufocount; ++i) {
        engine::GameObject* made = engine::GameObject::Instantiate(iconObj, iconobj_pos ? &iconobj_pos->gameObject() : nullptr);
        Icon* counter = made ? made->GetComponent<Icon>() : nullptr;
        if (!counter) continue;
        NoiconList.push(counter);
        counter->Openicon();
    }
}

void GameMainUI::Update() {
    if (NoiconList.empty() && isVictory) {
        isVictory = false;
        MarkWon();
        Invoke("VictoryEvent", kVictoryDelaySeconds);
        engine::Debug::Log("游戏胜利");
        return;
    }
    if (won_ || !timerIsRunning || isPause) return;
    if (timeRemaining > 0) {
        timeRemaining -= engine::Time::deltaTime();
        UpdateTimeDisplay();
        return;
    }
    timeRemaining = 0;
    timerIsRunning = false;
    cnn = kAfterFailureTick;
    Manager::GameManager::Instance().GameFail();
    engine::Debug::Log("游戏失败!");
}

// [SECTION] Countdown

void GameMainUI::UpdateTimeDisplay() {
    const float t = timeRemaining < 0 ? 0 : timeRemaining;
    const int minutes = static_cast<int>(std::floor(t / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (minutes != 0) {
        if (timeText) timeText->SetColor(engine::Color::white());
    } else {
        if (timeText) timeText->SetColor(engine::Color::red());
        if (icon) icon->SetTrigger("Icon");
    }
    if (timeText) timeText->SetText(engine::Format("{0:00}:{1:00}", minutes, seconds));
    if (minutes == 0 && cnn > static_cast<float>(seconds)) {
        cnn = static_cast<float>(seconds);
        Counting();
    }
}

void GameMainUI::Counting() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAuxiliary(MusicData::sound6);
}

void GameMainUI::MarkWon() {
    won_ = true;
    isPause = true;
}

void GameMainUI::VictoryEvent() { Manager::GameManager::Instance().GameVictory(); }

// [SECTION] Level play

void GameMainUI::RecordHit(float bonusSeconds) {
    count += 1;
    engine::Debug::Log("count" + engine::FloatText(count));
    coiledHit += bonusSeconds;
    timeRemaining += bonusSeconds;
    ufocount -= 1;
    // The stack can only be empty when the level's model holds more targets than its catalogue
    // entry counts; the hit still counts, there is just no icon left to close.
    if (!NoiconList.empty()) {
        engine::Handle<Icon> top = NoiconList.top();
        NoiconList.pop();
        if (top) top->Closeicon();
        Yesiconlist.push_back(top);
    }
}

void GameMainUI::GiveExtraTime(float seconds) {
    SetIsPause(false);
    timerIsRunning = true;
    // Set, not added: the countdown had run out. The time granted so far (coiledHit) stays, so
    // the seconds-used figure of a later victory leaves these out.
    timeRemaining = seconds;
}

// [SECTION] Statistics

float GameMainUI::HitRate() const {
    // A level won without a single shot (a level without targets) missed nothing.
    if (numcount <= 0) return 100;
    return std::floor(count / numcount * 100);
}

int GameMainUI::CoiledHittime(int time) {
    coiledHit += static_cast<float>(time);
    return static_cast<int>(coiledHit - timeRemaining);
}

// [SECTION] Warning blink

void GameMainUI::StartBlinking() {
    if (blinkCoroutine) StopCoroutine(blinkCoroutine);
    blinkCoroutine = StartCoroutine(BlinkRoutine());
}

engine::Routine GameMainUI::BlinkRoutine() {
    for (;;) {
        if (!targetGraphic) co_return;
        const engine::Color c = targetGraphic->color();
        targetGraphic->SetColor(c.WithAlpha(kBlinkAlpha));
        co_await engine::WaitForSeconds{kBlinkHalfPeriod};
        if (!targetGraphic) co_return;
        targetGraphic->SetColor(targetGraphic->color().WithAlpha(1));
        co_await engine::WaitForSeconds{kBlinkHalfPeriod};
    }
}

void GameMainUI::StopBlinking() {
    if (blinkCoroutine) {
        StopCoroutine(blinkCoroutine);
        blinkCoroutine = {};
    }
    if (targetGraphic) targetGraphic->SetColor(targetGraphic->color().WithAlpha(1));
}

// [SECTION] Press animation

void GameMainUI::GameButtonUI(engine::ui::Button* go, std::function<void()> acb) {
    if (!go) {
        engine::Debug::Log("LEVEL: a press animation without a button; the press is ignored");
        return;
    }
    Assets::Scripts::PlayPressAnimation(&go->gameObject(), issuee, std::move(acb), this);
}

}  // namespace UI
