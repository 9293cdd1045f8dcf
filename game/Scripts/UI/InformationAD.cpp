#include "Scripts/UI/InformationAD.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/ItemObject/Alien.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/HintTargets.h"
#include "Scripts/UI/LoadMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::Handle<InformationAD> InformationAD::Instance;

void InformationAD::Awake() { Instance = this; }

void InformationAD::Start() {
    if (count) count->SetText(std::to_string(Manager::GameManager::Instance().information));
    ailenPos = HintTargets::FindTargetHolder(cityPos.Get(), "INFORMATION");
    ailen = HintTargets::Children(ailenPos.Get());
    information = GetComponent<engine::ui::Button>();
    if (information) information->onClick.AddListener([this] {
        if (UI::GameMainUI* level = UI::GameMainUI::Instance.Get())
            level->GameButtonUI(information.Get(), [this] { Information(); });
    });
    for (int i = 0; i < static_cast<int>(ailen.size()); ++i)
        if (Alien* target = ailen[i] ? ailen[i]->GetComponent<Alien>() : nullptr) target->SetCun(i);
    if (imageRect) originalPosition = imageRect->anchoredPosition();
    ShowBadges();
}

void InformationAD::Information() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(MusicData::sound2);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    auto& game = Manager::GameManager::Instance();
    if (game.information <= 0) {
        engine::Handle<InformationAD> self(this);
        ADControlOrbitwall::ShowRewardedVideo(
            [self](bool issuee, std::string str) {
                if (InformationAD* hint = self.Get()) hint->ADvertising(issuee, std::move(str));
            },
            nullptr, "");
        return;
    }
    // Every target is hidden: there is no picture to show, and nothing to pay.
    if (!HintTargets::ChooseLive(ailen, ran)) return;
    HitBut();
    game.information -= 1;
    if (count) count->SetText(std::to_string(game.information));
    engine::PlayerPrefs::SetInt(StoreKeys::Information.name, game.information);
    engine::PlayerPrefs::Save();
    ShowBadges();
}

void InformationAD::ADvertising(bool issuee, std::string /*str*/) {
    if (issuee) HitBut();
}

void InformationAD::HitBut() {
    int chosen = 0;
    if (!HintTargets::ChooseLive(ailen, ran, &chosen)) return;
    if (imageRect) {
        engine::Tweens::KillAll(*imageRect);
        imageRect->SetAnchoredPosition(originalPosition);
    }
    cun = chosen;
    const ScenesData* level = LoadMainUI::LevelFor(Manager::GameManager::Instance().SavePro());
    const std::string path = kPictureFolder + (level ? level->Name : std::string()) + "/" + std::to_string(cun);
    std::shared_ptr<const engine::Picture> shown = engine::Resources::LoadPicture(path);
    if (shown) {
        pictureName_ = shown->name;
        if (picture) picture->SetPicture(std::shared_ptr<const engine::Image>(shown, &shown->image));
    } else {
        // The panel still slides in and out with its target; it just has nothing to show.
        engine::Debug::Log("INFORMATION: no picture at " + path);
        pictureName_ = std::to_string(cun);
        if (picture) picture->SetPicture(nullptr);
    }
    EnterFromLeft();
}

void InformationAD::EnterFromLeft() {
    if (imageRect) engine::Tweens::AnchorPosTo(*imageRect, kShownPosition, kSlideSeconds);
}

void InformationAD::ExitFromLeft() {
    if (imageRect) engine::Tweens::AnchorPosTo(*imageRect, originalPosition, kSlideSeconds);
}

bool InformationAD::ShowsTarget(int cnn) const {
    int number = 0;
    return engine::ParseInt(pictureName_, number) && number == cnn;
}

void InformationAD::ShowBadges() {
    const int stock = Manager::GameManager::Instance().information;
    if (adImage) adImage->SetActive(stock <= 0);
    if (txtImage) txtImage->SetActive(stock > 0);
}
