// The controller of one level: it puts the equipped rifle and the level's model in place, shows
// one counter icon per target, runs the 300-second countdown, announces victory two seconds after
// the last icon closes and failure when the countdown runs out, and keeps the statistics that the
// victory panel reads. The scope and the shot live here too (GameMainUIScope.cpp and
// GameMainUIShot.cpp), as the level's buttons drive them through this controller's press guard.
#pragma once
#include <functional>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class Camera;
struct RaycastHit;
}  // namespace engine
namespace engine::ui {
class Button;
class Graphic;
class Text;
}  // namespace engine::ui

class Icon;

namespace UI {

class GameMainUI : public engine::Component {
public:
    static constexpr float kStartSeconds = 300;
    static constexpr float kScopeFieldOfView = 20;
    static constexpr float kNakedEyeFieldOfView = 60;
    static constexpr const char* kGuidedSceneName = "关卡1";
    static constexpr const char* kTargetTag = "Target-UFO";
    static constexpr const char* kWeaponFolder = "Weapon-Prefabs/Weapon/";
    static constexpr const char* kSceneFolder = "Scenes/";
    static constexpr const char* kBulletPath = "Weapon-Prefabs/Bullet/Bullet";
    static constexpr const char* kIconPath = "UI-Prefabs/ItemUIPrefabs/Icon";

    // [Fields] Public under the names the level's other parts know them by. The level scene sets
    // the widgets, anchors and animators once; the level's state (marked "state") is written
    // only by this controller: the rest of the game reads it, and changes it through the calls
    // under [Level play] and the properties.
    static engine::Handle<GameMainUI> Instance;
    engine::Handle<engine::Camera> mainComera;
    bool isZooming = false;  // state: a zoom routine runs
    engine::Handle<engine::GameObject> poiner;
    engine::Handle<engine::GameObject> lifeorright;
    engine::Handle<engine::GameObject> poiners;
    engine::Handle<engine::GameObject> sight;
    engine::Handle<engine::GameObject> sightBu;
    engine::Handle<engine::GameObject> sing_1;
    engine::Handle<engine::GameObject> Gamesight;
    engine::Handle<engine::ui::Button> launch;
    engine::Handle<engine::Transform> bulletpos;
    engine::Handle<engine::GameObject> sing;
    engine::Handle<engine::ui::Button> back;
    engine::TemplatePtr bullet;
    int ufocount = 0;                 // state: targets still to be hit
    float coiledHit = kStartSeconds;  // state: seconds granted so far, bonuses included
    float timeRemaining = kStartSeconds;  // state: the countdown
    bool timerIsRunning = false;          // state
    engine::Handle<engine::ui::Text> timeText;
    bool isPause = false;    // state: SetIsPause
    bool isopen = true;      // state: the scope is open
    bool isVictory = true;   // state: victory not yet announced
    bool issuee = true;      // state: the press guard of GameButtonUI
    std::vector<std::string> ufoMaterial;
    engine::Handle<engine::Animator> Weapon_pos;
    engine::Handle<engine::GameObject> weapon;
    engine::Handle<engine::GameObject> sence;
    engine::Handle<engine::Animator> RawImage;
    engine::Handle<engine::Animator> icon;
    engine::Handle<engine::Transform> isOpenthescope;
    engine::TemplatePtr iconObj;
    engine::Handle<engine::Transform> iconobj_pos;
    engine::Handle<engine::ui::Text> scenceName;
    std::stack<engine::Handle<Icon>> NoiconList;    // state: icons of the targets still to be hit
    std::vector<engine::Handle<Icon>> Yesiconlist;  // state: icons closed, in the order of the hits
    float numcount = 0;  // state: shots fired
    float count = 0;     // state: hits
    float cnn = 10;      // state: the next tick sounds below this second
    bool iscloseSing = false;  // state: a shot has been fired
    engine::Handle<engine::ui::Graphic> targetGraphic;
    engine::RoutineHandle blinkCoroutine;

    // [Properties]
    float TimeRemaining() const { return timeRemaining; }
    void SetTimeRemaining(float v) { timeRemaining = v; }
    bool TimerIsRunning() const { return timerIsRunning; }
    void SetTimerIsRunning(bool v) { timerIsRunning = v; }
    bool IsPause() const { return isPause; }
    // Panels pause and resume the countdown through this. A won level stays as its win left it:
    // a panel closed over the victory screen must not start its countdown again.
    void SetIsPause(bool v) {
        if (!won_) isPause = v;
    }
    // The level is won: the countdown stops for good and the level can no longer fail. Set when
    // the last counter icon closes, or by the victory panel when a win is declared directly.
    void MarkWon();
    bool IsWon() const { return won_; }
    engine::GameObject* Weapon() const { return weapon.Get(); }
    void SetWeapon(engine::GameObject* v) { weapon = v; }
    engine::GameObject* Sence() const { return sence.Get(); }
    void SetSence(engine::GameObject* v) { sence = v; }
    float Count() const { return count; }
    void SetCount(float v) { count = v; }
    bool IscloseSing() const { return iscloseSing; }
    void SetIscloseSing(bool v) { iscloseSing = v; }

    GameMainUI();

    // [Lifecycle]
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // [Level play] what the targets, the bullet and the panels report
    // A target was hit: one hit more, `bonusSeconds` (its chain rating's) more on the countdown
    // and in the time granted, one target fewer, and one counter icon closes.
    void RecordHit(float bonusSeconds);
    // Whether a shot now is at the last target, which the final-shot bullet takes.
    bool IsFinalShot() const { return ufocount == 1; }
    // The failure panel's extra time: the countdown runs again from `seconds`.
    void GiveExtraTime(float seconds);

    // [Statistics] for the victory panel
    float HitRate() const;
    int CoiledHittime(int time);

    // [Warning blink] of targetGraphic
    void StartBlinking();
    void StopBlinking();

    // [Press animation] of the level's own buttons, behind this controller's guard `issuee`.
    void GameButtonUI(engine::ui::Button* go, std::function<void()> acb);

    // [Scope] GameMainUIScope.cpp
    void CameratoUp();
    void BackCamera();
    void BackCameraAt();
    void IsOpenorClose();
    engine::Routine Openthescope(float targetFOV);

    // [Shot] GameMainUIShot.cpp
    void LaunchBullet();

    // [Countdown] Shows timeRemaining in the label and sounds the tick of the last seconds.
    void UpdateTimeDisplay();

    // The level catalogue key this level plays: the one the loading panel chose for savepro.
    static std::string LevelKey();

private:
    int TargetsInModel() const;  // the targets under the level model's "Target-UFO"

    void ReplacementWeapon();
    void ReplacementScence();
    void IconObj();
    void Counting();
    void VictoryEvent();
    engine::Routine BlinkRoutine();
    void LaunchFinalShot(engine::GameObject& target, const engine::RaycastHit& hit, engine::Vector3 lineOfFire);

    bool won_ = false;
};

}  // namespace UI
