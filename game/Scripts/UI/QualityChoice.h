// The controls page's graphics quality button: each press moves the choice on, auto, low, high
// and round again; the word of the stored choice shows on the button. The choice is stored and
// the renderer follows it at once (QualitySetting).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace UI {

class QualityChoice : public engine::Component {
public:
    // [Fields] set by the page template: the button and one word on it per choice
    engine::Handle<engine::ui::Button> quality;
    engine::Handle<engine::GameObject> qualityAuto;
    engine::Handle<engine::GameObject> qualityLow;
    engine::Handle<engine::GameObject> qualityHigh;

    void Awake() override;     // binds the button
    void OnEnable() override;  // shows what is stored
    void Next();

private:
    void Show();
};

}  // namespace UI
