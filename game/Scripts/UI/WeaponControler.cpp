/*
 * Runs the weapon shop's scene: the models on the stage, the list of items, the free-coin video
 * and the way back to the start scene. OnEnable builds stage and list through Weaponlist, which
 * runs again after a watched video. A free-coin press passes from GetMoney through the rewarded
 * video to ADgetMoney, which pays and refreshes the tally.
 */
#include "Scripts/UI/WeaponControler.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Data/WeaponData.h"
#include "Scripts/ItemObject/Weaton.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/Data/FreeCoinTally.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UI {

using Data::FreeCoinTally;

engine::Handle<WeaponControler> WeaponControler::Instance;

namespace {

constexpr const char* kStartScene = "StartScene";

// Model i shows weapon ID i + 1; 0 for an ID that is no number, which matches no model.
int ModelNumber(const std::string& id) {
    int number = 0;
    if (!engine::ParseInt(id, number)) {
        engine::Debug::Log("SHOP: weapon ID \"" + id + "\" is not a number; no model shows it");
        return 0;
    }
    return number;
}

}  // namespace

// [SECTION] Lifecycle

void WeaponControler::Awake() {
    Instance = this;
    // Invoke finds the method by this name, so the string must match the one GetMoney passes,
    // spelling included.
    RegisterMethod("TimeColse", [this] { TimeColse(); });
}

void WeaponControler::OnEnable() {
    // ButtonUI ignores presses while issuee1 is false, so entering the shop sets it again.
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) bar->WeatonAddearance();
    Weaponlist();
}

void WeaponControler::Start() {
    SetText(moneycount, FreeCoinTally::Text(FreeCoinTally::OpenDay()));

    BindPress(*this, money, &WeaponControler::GetMoney, &WeaponControler::WeaponButtonUI);
    BindPress(*this, back, &WeaponControler::Back, &WeaponControler::WeaponButtonUI);
}

void WeaponControler::OnDestroy() {
    // If another shop has already published itself, its Instance must survive the end of this one.
    if (Instance.Get() == this) Instance.Reset();
}

// [SECTION] List and stage

void WeaponControler::Weaponlist() {
    // With nothing stored the starting weapon counts as equipped. A stored "3" gives 3, so only
    // element 2 is shown; text that is no number gives 0 and hides every model.
    const int equipped = ModelNumber(engine::PlayerPrefs::GetString(StoreKeys::Equip.name, WeaponData::kStartingID));
    for (std::size_t i = 0; i < weaponList.size(); ++i) SetShown(weaponList[i], static_cast<int>(i) + 1 == equipped);

    Weaton::RebuildList(Content.Get(), weatonitem);
}

void WeaponControler::ShowWeaton(const std::string& weatonPath) {
    engine::Debug::Log("weatonPath:" + weatonPath);
    // Nothing is stored here, so the next Weaponlist puts the equipped model back on the stage.
    const int shown = ModelNumber(weatonPath);
    for (std::size_t i = 0; i < weaponList.size(); ++i) SetShown(weaponList[i], static_cast<int>(i) + 1 == shown);
    isSelect = true;
}

// [SECTION] Free coins

void WeaponControler::GetMoney() {
    // Asked before the video starts, so that nobody watches one the day's limit would leave
    // unpaid.
    if (FreeCoinTally::LimitReached()) {
        ShowNotice(kLimitNotice);
        Invoke("TimeColse", kLimitNoticeSeconds);
        return;
    }
    ShowVideoThen(*this, &WeaponControler::ADgetMoney);
}

void WeaponControler::ADgetMoney(bool watched, std::string /*st*/) {
    if (!watched) return;
    // An empty result leaves the tally text as it was; the list and the add-coins panel are still
    // updated.
    if (std::optional<int> count = FreeCoinTally::PayReward()) SetText(moneycount, FreeCoinTally::Text(*count));
    Weaponlist();
    HideAddMoneyPancel();
}

bool WeaponControler::CanSignInToday() { return FreeCoinTally::IsNewDay(); }

// [SECTION] Notice line and panels

void WeaponControler::ShowNotice(const std::string& text) {
    if (tsText) LocalizedText::Show(*tsText, text);
    SetShown(ts, true);
}

void WeaponControler::TimeColse() { SetShown(ts, false); }

void WeaponControler::ShowAddMoneyPancel() { SetShown(noMoenyPanel, true); }

void WeaponControler::HideAddMoneyPancel() { SetShown(noMoenyPanel, false); }

// [SECTION] Leaving and presses

void WeaponControler::Back() {
    Click();
    if (SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get()) bar->NoGameAppearance();
    engine::SceneManager::LoadScene(kStartScene);
}

void WeaponControler::WeaponButtonUI(engine::GameObject* button, std::function<void()> acb) {
    // The animation writes issuee through a pointer, so it is tied to this component and ends with
    // it.
    Assets::Scripts::PlayPressAnimation(button, issuee, std::move(acb), this);
}

}  // namespace UI
