/*
 * Fills the selection panel's list, keeps one turning weapon model on its stage and handles the
 * free-coin video. ShowWeaton swaps the model and keeps it in go, which Update turns once isSelect
 * is set. GetMoney leads through the rewarded video to ADgetMoney, which pays and refreshes tally
 * and list. Back swaps panels through UIManager and loads no scene.
 */
#include "Scripts/UI/WeaponSelectUI.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/ItemObject/Weaton.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/Data/FreeCoinTally.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UI {

using Data::FreeCoinTally;

engine::Handle<WeaponSelectUI> WeaponSelectUI::Instance;

namespace {

using Assets::Scripts::UIControllers;

}  // namespace

// [SECTION] Lifecycle

void WeaponSelectUI::Awake() {
    Instance = this;
    // GetMoney's delayed call reaches TimeColse through this registered name, so both strings must
    // stay the same.
    RegisterMethod("TimeColse", [this] { TimeColse(); });
}

void WeaponSelectUI::OnEnable() {
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) bar->WeatonAddearance();
    Weaponlist();
}

void WeaponSelectUI::Start() {
    SetText(moneycount, FreeCoinTally::Text(FreeCoinTally::OpenDay()));
    engine::GameObject::DontDestroyOnLoad(gameObject());

    BindPress(*this, money, &WeaponSelectUI::GetMoney);
    BindPress(*this, back, &WeaponSelectUI::Back);
}

void WeaponSelectUI::Update() {
    if (!isSelect) return;
    // World space keeps the axis upright however the model is tilted. At 25 degrees a second a
    // full turn takes 14.4 s, whatever the frame rate.
    if (engine::GameObject* model = go.Get())
        model->transform().Rotate(engine::Vector3::up(), kTurnDegreesPerSecond * engine::Time::deltaTime(),
                                  engine::Space::World);
}

void WeaponSelectUI::OnDestroy() {
    // Only the published panel withdraws itself; a later one that took over Instance keeps it.
    if (Instance.Get() == this) Instance.Reset();
}

// [SECTION] List and stage

void WeaponSelectUI::Weaponlist() { Weaton::RebuildList(Content.Get(), weatonitem); }

void WeaponSelectUI::ShowWeaton(const std::string& weatonPath) {
    engine::GameObject* stage = weacamera.Get();
    if (!stage) {
        engine::Debug::Log("SHOP: the selection panel has no stage; weapon " + weatonPath + " is not shown");
        return;
    }
    if (stage->childCount() > 0) {
        engine::GameObject* onShow = stage->GetChild(0);
        // A copy carries its template's name plus "(Clone)", so asking for weapon "3" while
        // "3(Clone)" is on show ends here and the model keeps its turn.
        if (onShow->name() == weatonPath + "(Clone)") return;
        // Hidden at once so that the old and the new model never show together this frame.
        onShow->SetActive(false);
        engine::GameObject::Destroy(onShow);
    }
    engine::GameObject* model = engine::GameObject::Instantiate(engine::Resources::LoadTemplate(kModelFolder + weatonPath), stage);
    if (!model) {
        engine::Debug::Log("SHOP: no model for weapon " + weatonPath + "; the stage stays empty");
        // The previous model is already on its way out; with go empty, Update has nothing to turn.
        go.Reset();
        return;
    }
    // The copy lands last; the one on show must be the first child.
    model->SetSiblingIndex(0);
    Weaton::CentreOnStage(*model);
    go = model;
    isSelect = true;
}

// [SECTION] Free coins

void WeaponSelectUI::GetMoney() {
    if (FreeCoinTally::LimitReached()) {
        ShowNotice(kLimitNotice);
        Invoke("TimeColse", kLimitNoticeSeconds);
        return;
    }
    // The last argument sets issuee1 just as ADgetMoney does, because ButtonUI refuses presses
    // while it is false.
    ShowVideoThen(*this, &WeaponSelectUI::ADgetMoney, "", [] { UIControllers::Instance().issuee1 = true; });
}

void WeaponSelectUI::ADgetMoney(bool watched, std::string /*st*/) {
    if (watched) {
        if (std::optional<int> count = FreeCoinTally::PayReward()) SetText(moneycount, FreeCoinTally::Text(*count));
        Weaponlist();
    }
    // Set outside the test above, so a video that was not watched to the end also leaves the
    // menus' buttons working.
    UIControllers::Instance().issuee1 = true;
}

bool WeaponSelectUI::CanSignInToday() { return FreeCoinTally::IsNewDay(); }

// [SECTION] Notice line

void WeaponSelectUI::ShowNotice(const std::string& text) {
    if (tsText) LocalizedText::Show(*tsText, text);
    // The line is shown even without a text component; it stays until TimeColse hides it.
    SetShown(ts, true);
}

void WeaponSelectUI::TimeColse() { SetShown(ts, false); }

void WeaponSelectUI::Back() {
    Click();
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) bar->NoGameAppearance();
    auto& panels = Manager::UIManager::Instance();
    panels.ShowUI(Manager::uifaceName::StartmainPanel);
    panels.CloseUI(Manager::uifaceName::WeaponSelectPanel);
}

}  // namespace UI
