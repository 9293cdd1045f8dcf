/*
 * Turns presses on four buttons into display settings and keeps each pair's marks in step with the
 * store. A press goes to DisplaySettings first, and ShowChosen then reads the stored values back,
 * so the marks follow what is stored, not what was pressed.
 */
#include "Scripts/UI/SettingsChoices.h"

#include "Scripts/UI/PanelHelpers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace UI {
namespace {

void Mark(const engine::Handle<engine::ui::Button>& button, bool chosen) {
    if (!button) return;
    // A button without a "chosen" child still works; it just carries no mark.
    if (engine::GameObject* mark = button->gameObject().FindChild("chosen")) mark->SetActive(chosen);
}

}  // namespace

void SettingsChoices::Awake() {
    auto bind = [this](const engine::Handle<engine::ui::Button>& button, auto choose) {
        if (button) button->onClick.AddListener([this, choose] { choose(*this); });
    };
    bind(languageZh, [](SettingsChoices& s) { s.ChooseLanguage(game::Language::Chinese); });
    bind(languageEn, [](SettingsChoices& s) { s.ChooseLanguage(game::Language::English); });
    bind(textNormal, [](SettingsChoices& s) { s.ChooseTextSize(TextSize::Normal); });
    bind(textLarge, [](SettingsChoices& s) { s.ChooseTextSize(TextSize::Large); });
}

void SettingsChoices::OnEnable() { ShowChosen(); }

void SettingsChoices::ChooseLanguage(game::Language language) {
    Click();
    DisplaySettings::ChooseLanguage(language);
    ShowChosen();
}

void SettingsChoices::ChooseTextSize(TextSize size) {
    Click();
    DisplaySettings::ChooseTextSize(size);
    ShowChosen();
}

void SettingsChoices::ShowChosen() {
    const game::Language language = DisplaySettings::StoredLanguage();
    // Both buttons of a pair are set on each refresh, so the old mark goes off in the same pass as
    // the new one comes on.
    Mark(languageZh, language == game::Language::Chinese);
    Mark(languageEn, language == game::Language::English);
    const TextSize size = DisplaySettings::StoredTextSize();
    Mark(textNormal, size == TextSize::Normal);
    Mark(textLarge, size == TextSize::Large);
}

}  // namespace UI
