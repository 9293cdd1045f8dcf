// Named scenes in a build list, each made by a builder function. Loading replaces the active
// scene at the scene-switch step of the frame; persistent objects stay.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// A scene load in progress. While activation is held the progress stops at 0.9.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
    int buildIndex_ = -1;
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
