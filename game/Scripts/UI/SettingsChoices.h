// The settings panel's two display choices, each a pair of buttons with a mark on the chosen one
// (a check and a brighter face, so that colour is not the only cue): 中文 / English and normal /
// large text. A press stores the choice and applies it at once.
#pragma once
#include "Scripts/UI/DisplaySettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace UI {

class SettingsChoices : public engine::Component {
public:
    // [Fields] set by the panel template; each button has a child "chosen", shown when it is
    engine::Handle<engine::ui::Button> languageZh;
    engine::Handle<engine::ui::Button> languageEn;
    engine::Handle<engine::ui::Button> textNormal;
    engine::Handle<engine::ui::Button> textLarge;

    void Awake() override;     // binds the buttons
    void OnEnable() override;  // marks what is stored

    void ChooseLanguage(game::Language language);
    void ChooseTextSize(TextSize size);

private:
    void ShowChosen();
};

}  // namespace UI
