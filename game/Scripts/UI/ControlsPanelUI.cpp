/*
 * Keeps one page object in a static handle and lets its sliders and button edit `aim`, a working
 * copy of the stored settings. OnEnable loads that copy; each change updates it, redraws the
 * widgets and passes it to the camera drag of a running level. Only Back stores it, so a page
 * switched off by another route loses its changes at the next OnEnable.
 */
#include "Scripts/UI/ControlsPanelUI.h"

#include <cmath>
#include <cstdio>

#include "Scripts/CameraTouchMovement1.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UI/PanelHelpers.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using UI::BindPress;
using UI::Click;

namespace {

engine::Handle<engine::GameObject>& PageObject() {
    static engine::Handle<engine::GameObject> page;
    return page;
}

std::string FactorText(float factor) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", factor);
    return text;
}

// Rounds to the nearest multiple of kStep: 0.37 / 0.05 is 7.4, which rounds to 7 and gives 0.35.
float Stepped(float value) { return std::round(value / ControlsPanelUI::kStep) * ControlsPanelUI::kStep; }

}  // namespace

engine::GameObject* ControlsPanelUI::Page() { return PageObject().Get(); }

void ControlsPanelUI::Show() {
    if (engine::GameObject* page = Page()) {
        page->SetActive(true);
        return;
    }
    engine::TemplatePtr made = engine::Resources::LoadTemplate(kTemplatePath);
    if (!made) {
        engine::Debug::Log(std::string("CONTROLS: no page at ") + kTemplatePath);
        return;
    }
    engine::GameObject* page = engine::GameObject::Instantiate(made);
    if (!page) return;
    engine::GameObject::DontDestroyOnLoad(*page);
    // Kept only after both checks above passed, so a failed attempt leaves the handle empty and
    // the next Show tries again.
    PageObject() = page;
}

void ControlsPanelUI::Awake() {
    // The listeners capture a handle instead of `this` and test it, so a late event does not reach
    // a destroyed page.
    engine::Handle<ControlsPanelUI> self(this);
    if (look) look->onValueChanged.AddListener([self](float v) {
        if (self) self->SetLook(v);
    });
    if (scope) scope->onValueChanged.AddListener([self](float v) {
        if (self) self->SetScope(v);
    });
    if (invert) invert->onClick.AddListener([self] {
        if (self) self->InvertSet();
    });
    BindPress(*this, back, &ControlsPanelUI::Back);
}

void ControlsPanelUI::OnEnable() {
    aim = AimSettings::Load();
    ShowValues();
    if (main) Assets::Scripts::UIControllers::Instance().OpenPanel(main.Get());
}

void ControlsPanelUI::Back() {
    Click();
    aim.Store();
    // Must follow Store, so that the flush includes the new values.
    engine::PlayerPrefs::Save();
    if (main) Assets::Scripts::UIControllers::Instance().ClosePanel(main.Get());
    gameObject().SetActive(false);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
}

void ControlsPanelUI::SetLook(float value) {
    aim.look = Stepped(value);
    ShowValues();
    Apply();
}

void ControlsPanelUI::SetScope(float value) {
    aim.scope = Stepped(value);
    ShowValues();
    Apply();
}

void ControlsPanelUI::InvertSet() {
    Click();
    aim.invertY = !aim.invertY;
    ShowValues();
    Apply();
}

void ControlsPanelUI::ShowValues() {
    // A notifying set would call SetLook, which comes back here. The silent one also moves the
    // slider onto the rounded step.
    if (look) look->SetValueWithoutNotify(aim.look);
    if (scope) scope->SetValueWithoutNotify(aim.scope);
    if (lookValue) lookValue->SetText(FactorText(aim.look));
    if (scopeValue) scopeValue->SetText(FactorText(aim.scope));
    if (invertYes) invertYes->SetActive(aim.invertY);
    if (invertNo) invertNo->SetActive(!aim.invertY);
}

void ControlsPanelUI::Apply() {
    if (CameraTouchMovement1* drag = CameraTouchMovement1::Instance.Get()) drag->aim = aim;
}
