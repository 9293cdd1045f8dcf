// The controls page, reached from the settings panel: look sensitivity, scope sensitivity and
// inverted vertical look. A change takes effect at once in a level being played and is stored
// when the page closes, for every later start. The page is made from its template the first
// time it is opened and kept across scene loads, like the panels.
#pragma once
#include "Scripts/Aim/AimSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class ControlsPanelUI : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI-Prefabs/SystemUIPrefabs/ControlsPanel";
    static constexpr float kStep = 0.05f;  // the sliders move in steps of this much

    // [Fields] set by the page template
    engine::Handle<engine::ui::Slider> look;
    engine::Handle<engine::ui::Text> lookValue;
    engine::Handle<engine::ui::Slider> scope;
    engine::Handle<engine::ui::Text> scopeValue;
    engine::Handle<engine::ui::Button> invert;
    engine::Handle<engine::GameObject> invertYes;  // shown while vertical look is inverted
    engine::Handle<engine::GameObject> invertNo;
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::GameObject> main;        // the body that grows in and shrinks away

    AimSettings aim;

    static void Show();                    // opens the page, making it the first time
    static engine::GameObject* Page();     // the page's object once made, else null

    void Awake() override;     // binds the controls, once
    void OnEnable() override;  // shows the stored settings, with the opening animation

    void Back();               // stores the settings and closes the page
    void SetLook(float value);
    void SetScope(float value);
    void InvertSet();

private:
    void ShowValues();
    void Apply();  // to the level being played
};
