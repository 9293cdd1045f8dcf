#include "Scripts/Managers/UIManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace Manager {
namespace {

// A template that the resources cannot give: logged, and nothing is cached, so the next request
// tries again.
engine::GameObject* CreatePanel(uifaceName uiname, engine::Handle<engine::GameObject>& uiobj) {
    const std::string path = TemplatePathOf(uiname);
    engine::Debug::Log(path);
    engine::TemplatePtr source = engine::Resources::LoadTemplate(path);
    if (!source) {
        engine::Debug::Log("UI: no panel template at " + path + "; panel " + std::string(NameOf(uiname)) +
                           " not shown");
        return nullptr;
    }
    engine::GameObject* panel = engine::GameObject::Instantiate(source, nullptr);
    if (!panel) return nullptr;
    uiobj = panel;
    // Cached panels must outlive every scene. Their controllers say so too when they start, but
    // a panel shown in the frame of a scene switch would be gone before its first Start.
    engine::GameObject::DontDestroyOnLoad(*panel);
    return panel;
}

}  // namespace

engine::GameObject* UIManager::Panel(uifaceName uiname) {
    auto it = UItype.find(uiname);
    if (it == UItype.end()) return nullptr;
    if (engine::GameObject* panel = it->second.Get()) return panel;
    // Destroyed after all (its engine ended, or someone destroyed it): forget it so that it is
    // built again when next shown.
    UItype.erase(it);
    return nullptr;
}

void UIManager::ShowUI(uifaceName uiname) {
    if (engine::GameObject* panel = Panel(uiname)) {
        uiobj = panel;
        panel->SetActive(true);
        return;
    }
    if (engine::GameObject* panel = CreatePanel(uiname, uiobj)) UItype[uiname] = panel;
}

void UIManager::CloseUI(uifaceName uiname) {
    if (engine::GameObject* panel = Panel(uiname)) panel->SetActive(false);
}

bool UIManager::IsatUI(uifaceName uiface) { return Panel(uiface) != nullptr; }

void UIManager::InitPanel(uifaceName uiname) {
    if (Panel(uiname)) {
        engine::Debug::Log("UI: InitPanel: panel " + std::string(NameOf(uiname)) +
                           " exists already; the first copy is kept");
        return;
    }
    if (engine::GameObject* panel = CreatePanel(uiname, uiobj)) {
        panel->SetActive(false);
        UItype[uiname] = panel;
    }
}

}  // namespace Manager
