/*
 * Holds a queue of start-up work that the caller advances one step per call: first a throwaway
 * build of the menu panel, then the music preload.
 */
#include "Scripts/SceneInfo/MenuPreparation.h"

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/uifaceName.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace SceneInfo {

MenuPreparation::MenuPreparation()
    : steps_{&MenuPreparation::RehearseMenuPanel, [] { AudioManager::PreloadMusic(MusicData::le1); }} {}

bool MenuPreparation::RunNextStep() {
    if (done()) return false;
    // The index moves on before the step runs, so a step that throws is not repeated.
    steps_[next_++]();
    return true;
}

void MenuPreparation::RehearseMenuPanel() {
    engine::TemplatePtr menu = engine::Resources::LoadTemplate(Manager::TemplatePathOf(Manager::uifaceName::StartmainPanel));
    if (!menu) return;  // the panel manager reports it when the menu is shown
    engine::GameObject& holder = engine::GameObject::Create("MenuRehearsal");
    // Must precede Instantiate, or the panel's components would wake.
    holder.SetActive(false);
    engine::GameObject::Instantiate(menu, &holder);
    engine::GameObject::Destroy(&holder);
}

}  // namespace SceneInfo
