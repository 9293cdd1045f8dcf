/*
 * Runs the work steps of a background load and keeps its progress, and forwards the static scene
 * calls to the current engine. The engine is a friend of AsyncOperation: it calls RunWorkStep
 * until that returns false and Finish to close the operation.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void AsyncOperation::AddWork(WorkStep step) {
    if (step && !done_) work_.push_back(std::move(step));
}

bool AsyncOperation::RunWorkStep() {
    if (workDone_ >= work_.size()) return false;
    // Starts at 1 so that a step which throws std::exception leaves it there and is passed over
    // like a finished one.
    float done = 1;
    try {
        done = work_[workDone_]();
    } catch (const std::exception& e) {
        Debug::Log(std::string("SCENE: a piece of loading work failed: ") + e.what());
    }
    // With 2 steps the divisor below is 3: a first step answering 0.5 gives 0.9 * 0.5 / 3 = 0.15,
    // and both steps done give 0.6.
    float part = 0;
    if (done < 1) {  // NaN counts as finished: a broken step must not hold the load forever
        part = std::max(done, 0.0f);
    } else {
        work_[workDone_] = nullptr;  // what it holds goes now, not with the operation
        ++workDone_;
    }
    // The scene's own build is the last part of the way to 0.9.
    progress_ = 0.9f * (static_cast<float>(workDone_) + part) / static_cast<float>(work_.size() + 1);
    return true;
}

void AsyncOperation::Finish() {
    work_.clear();
    progress_ = 1;
    done_ = true;
}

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
    // Unlike LoadScene, an unknown name does not return here: the -1 goes on to the engine.
    if (index < 0) Debug::Log("SCENE: no scene named \"" + std::string(name) + "\" in the build list");
    return Engine::Current().LoadSceneAsync(index);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace engine
