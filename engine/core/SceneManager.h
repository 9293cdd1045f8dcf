// Named scenes in a build list, each made by a builder function. Loading replaces the active
// scene at the scene-switch step of the frame; persistent objects stay.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorkStep.h"

namespace engine {

class Scene;

// A scene load in the background. From the frame after it is asked for, it does one piece a
// frame, so that a loading screen stays smooth: a step of the work it was given, then the
// scene's build, out of sight (its objects get no callbacks yet). The progress then stops at 0.9
// while activation is held; activating swaps the built scene in, where its objects wake.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

    // Work the scene will need as it opens (its level's meshes, its music), done first, one
    // step a frame in the order given. A step that throws is logged and counts as finished.
    void AddWork(WorkStep step);

private:
    friend class Engine;
    bool RunWorkStep();  // false when no work is left
    void Finish();

    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
    int buildIndex_ = -1;
    std::vector<WorkStep> work_;
    std::size_t workDone_ = 0;
};

class SceneManager {
public:
    // Adds a scene to the build list; returns its position.
    static int AddScene(std::string name, std::function<void()> builder);
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);  // -1 when unknown

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
};

}  // namespace engine
