/*
 * Steps the stored quality setting on with each press and shows the matching word. No copy of the
 * choice is kept here: Next and Show both read it from QualitySetting.
 */
#include "Scripts/UI/QualityChoice.h"

#include <string>

#include "Scripts/Data/MusicData.h"
#include "Scripts/Data/QualitySetting.h"
#include "Scripts/Managers/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace UI {

void QualityChoice::Awake() {
    if (quality) quality->onClick.AddListener([this] { Next(); });
}

void QualityChoice::OnEnable() { Show(); }

void QualityChoice::Next() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(MusicData::sound2);
    const std::string now = QualitySetting::Stored();
    // "auto" gives "low", "low" gives "high", and anything else, "high" included, gives "auto".
    QualitySetting::Set(now == "auto" ? "low" : now == "low" ? "high" : "auto");
    Show();
}

void QualityChoice::Show() {
    const std::string now = QualitySetting::Stored();
    if (qualityAuto) qualityAuto->SetActive(now == "auto");
    if (qualityLow) qualityLow->SetActive(now == "low");
    if (qualityHigh) qualityHigh->SetActive(now == "high");
}

}  // namespace UI
