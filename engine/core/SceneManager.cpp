#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

int SceneManager::AddScene(std::string name, std::function<void()> builder) {
    return Engine::Current().AddScene(std::move(name), std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() { return Engine::Current().SceneCount(); }

int SceneManager::BuildIndexOf(std::string_view name) { return Engine::Current().BuildIndexOf(name); }

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Debug::Log("SCENE: no scene named \"" + std::string(name) + "\" in the build list");
        return;
    }
    Engine::Current().LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) Debug::Log("SCENE: no scene named \"" + std::string(name) + "\" in the build list");
    return Engine::Current().LoadSceneAsync(index);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace engine
