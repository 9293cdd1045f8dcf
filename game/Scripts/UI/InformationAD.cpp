/*
 * Runs the picture hint from the press to the slide. Start collects and numbers the targets and
 * hides the panel. A press reaches Information, which goes on at once when a hint is in stock and
 * otherwise leaves the rest to ADvertising; both end in HitBut, which draws a live target, loads
 * its picture and slides the panel in. ExitFromLeft takes the panel back and hides it.
 */
#include "Scripts/UI/InformationAD.h"

#include "Scripts/ItemObject/Alien.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/HintStock.h"
#include "Scripts/UI/HintTargets.h"
#include "Scripts/UI/LoadMainUI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::Handle<InformationAD> InformationAD::Instance;

namespace {
constexpr HintStock kStock{&Manager::GameManager::information, StoreKeys::Information};
}  // namespace

void InformationAD::Awake() { Instance = this; }

void InformationAD::Start() {
    // The level model must already stand under cityPos: the list is built once, here, and with no
    // holder it stays empty, so a press finds no target.
    ailenPos = HintTargets::FindTargetHolder(cityPos.Get(), "INFORMATION");
    ailen = HintTargets::Children(ailenPos.Get());
    information = GetComponent<engine::ui::Button>();
    HintStock::Bind(information, [this] { Information(); });
    // The number is the list index, which HitBut also puts in the picture's path, so the list must
    // not be reordered. A child without an Alien still uses up its number.
    for (int i = 0; i < static_cast<int>(ailen.size()); ++i)
        if (Alien* target = ailen[i] ? ailen[i]->GetComponent<Alien>() : nullptr) target->SetCun(i);
    if (imageRect) {
        // Read before any slide has moved the panel; HitBut and ExitFromLeft both return it to
        // this place.
        originalPosition = imageRect->anchoredPosition();
        imageRect->gameObject().SetActive(false);
    }
    kStock.Show(count, adImage, txtImage);
}

void InformationAD::Information() {
    if (!kStock.BeginPress(*this, &InformationAD::ADvertising)) return;
    // Every target is hidden: there is no picture to show, and nothing to pay.
    if (!HintTargets::ChooseLive(ailen, ran)) return;
    // The draw above only tests that some target is live. HitBut draws again, so the picture may
    // be of another one.
    HitBut();
    kStock.TakeOne(count, adImage, txtImage);
}

void InformationAD::ADvertising(bool issuee, std::string /*str*/) {
    // The video has paid for this use, so the stock is left alone.
    if (issuee) HitBut();
}

void InformationAD::HitBut() {
    int chosen = 0;
    if (!HintTargets::ChooseLive(ailen, ran, &chosen)) return;
    if (imageRect) {
        // A slide still running would fight the new one over the position; stop it and start again
        // from the resting place.
        engine::Tweens::KillAll(*imageRect);
        imageRect->SetAnchoredPosition(originalPosition);
    }
    cun = chosen;
    const ScenesData* level = LoadMainUI::LevelFor(Manager::GameManager::Instance().SavePro());
    // For a level named "A" and target 2 this gives "Picture/Ailen/A/2".
    const std::string path = kPictureFolder + (level ? level->Name : std::string()) + "/" + std::to_string(cun);
    std::shared_ptr<const engine::Picture> shown = engine::Resources::LoadPicture(path);
    if (shown) {
        pictureName_ = shown->name;
        if (picture) picture->SetPicture(std::shared_ptr<const engine::Image>(shown, &shown->image));
    } else {
        // The panel still slides in and out with its target; it just has nothing to show.
        engine::Debug::Log("INFORMATION: no picture at " + path);
        // The number stands in for the missing name, so ShowsTarget still matches this target.
        pictureName_ = std::to_string(cun);
        if (picture) picture->SetPicture(nullptr);
    }
    EnterFromLeft();
}

// The panel rests beside the canvas, which on a wide window is in view in the side bands: it is
// shown only while it slides in, stays and slides out.
void InformationAD::EnterFromLeft() {
    if (!imageRect) return;
    imageRect->gameObject().SetActive(true);
    engine::Tweens::AnchorPosTo(*imageRect, kShownPosition, kSlideSeconds);
}

void InformationAD::ExitFromLeft() {
    if (!imageRect) return;
    // The callback holds a handle and tests it, since the panel may be gone when the slide ends.
    engine::Handle<engine::ui::RectTransform> panel = imageRect;
    engine::Tweens::AnchorPosTo(*imageRect, originalPosition, kSlideSeconds).OnComplete([panel] {
        if (panel) panel->gameObject().SetActive(false);
    });
}

bool InformationAD::ShowsTarget(int cnn) const {
    int number = 0;
    return engine::ParseInt(pictureName_, number) && number == cnn;
}
