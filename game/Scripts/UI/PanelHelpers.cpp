/*
 * Backs the templates of the header with code that needs the full button, audio and video types,
 * so that panels including the header do not. Handles are tested at the moment of use, and an
 * empty one turns the call into a no-op.
 */
#include "Scripts/UI/PanelHelpers.h"

#include "ADControlOrbitwall.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UI/LocalizedText.h"
#include "Scripts/UIControllers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace UI {

void detail::AddPressListener(const engine::Handle<engine::ui::Button>& button, PressAnimation press,
                              std::function<void()> action) {
    if (!button) return;
    engine::Handle<engine::ui::Button> pressed = button;
    // The listener outlives this call, so it captures a copy of the handle, not the reference
    // parameter. The action is handed to the animation, which decides when it runs.
    button->onClick.AddListener([pressed, press, action] {
        if (!pressed) return;
        if (press) press(pressed->gameObject(), action);
        else Assets::Scripts::UIControllers::Instance().ButtonUI(&pressed->gameObject(), action);
    });
}

void detail::RequestVideo(std::function<void(bool, std::string)> answer, std::string advertiser) {
    ADControlOrbitwall::ShowRewardedVideo(std::move(answer), nullptr, std::move(advertiser));
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayAudio(MusicData::sound2);
}

void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.Get()) {
        // Without the release, the next language change would write the table's text over this
        // one.
        LocalizedText::Release(*t);  // the code's own text from now on
        t->SetText(std::move(text));
    }
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

}  // namespace UI
