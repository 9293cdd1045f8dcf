// The running engine: scenes, clocks, scheduling and the frame loop. One engine is current at a
// time (tests make a fresh one each). Engine modules keep their per-engine state as services.
//
// Frame order (Step):
//   1. clocks advance (frame duration, time, frame count, wall clock in simulated runs); the
//      game's clock runs at timeScale, the unscaled clock and the wall clock at real speed
//   2. Input hooks           (touches, mouse, injected events, then the UI event system)
//   3. Start                 for components that have not started yet
//   4. Update                on every active, enabled, started component, in hierarchy order
//   5. routines, then delayed calls that are due
//   6. Tween hooks
//   7. Physics hooks         (simulation step, trigger contacts)
//   8. LateUpdate hooks      (UI layout)
//   9. scene switch          (a requested load replaces the active scene, whose objects then
//                            start, so this frame draws them; a load in the background does
//                            one piece: a step of its work, its build, or its opening)
//  10. deferred destruction
//  11. Render hooks
//  12. a few frames after a scene opened, once the old scene's objects and the GPU's copies of
//      them are gone, the memory they held goes back to the system (ReturnFreedMemory)
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene;
class GameObject;
class Component;
class AsyncOperation;

enum class FramePhase { Input, Tween, Physics, LateUpdate, Render };

class Engine {
public:
    struct Options {
        bool fixedStep = true;           // 1/60 s a frame; false: real time
        double fixedDelta = 1.0 / 60.0;
        float maxDelta = 0.1f;           // a real-time frame after a stall counts at most this
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();            // asserts that an engine exists
    static Engine* CurrentOrNull();

    // [Frames]
    void Step();                          // one frame of the configured clock
    void StepDelta(double seconds);       // one frame of the given duration
    void RunFrames(int count);
    void RunSeconds(float seconds);       // fixed frames until that much real time has passed
    const Options& options() const { return options_; }

    float deltaTime() const { return deltaTime_; }              // game time: scaled
    double time() const { return time_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // real time of the frame
    // The frame's measured duration, also after a stall (where the two above stop at maxDelta).
    float frameDuration() const { return frameDuration_; }
    double unscaledTime() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }
    // Game time runs this much faster than real time: 0 stands still (routines, delayed calls,
    // tweens and physics with it), 0.25 is slow motion. Not negative.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    int targetFrameRate = -1;

    // [Application events]
    void SendFocus(bool hasFocus);        // to every active component
    void SendQuit();                      // OnApplicationQuit to every active component
    bool focused() const { return focused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // [Hooks] Engine modules run their per-frame work at a phase.
    void AddHook(FramePhase phase, std::function<void()> hook);

    // [Services] Per-engine state of a module, created on first use, destroyed with the engine
    // after the scenes.
    template <class T> T& Service();
    template <class T> T* FindService();

    // [Scenes]
    int AddScene(std::string name, std::function<void()> builder);
    int SceneCount() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(std::string_view name) const;
    const std::string& SceneName(int buildIndex) const;
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);  // see AsyncOperation
    void LoadSceneNow(int buildIndex);    // replaces the active scene at once (boot, tests)
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    void ForEachRoot(const std::function<void(GameObject&)>& fn);  // active scene, then persistent

    // [Internal] used by objects, components and the scheduler
    struct Internal;
    Internal& internal() { return *internal_; }

private:
    void RunPhase(FramePhase phase);
    std::vector<Handle<Component>> ActiveComponents();
    void RunStarts();
    void RunUpdates();
    static void CollectUpdatable(GameObject& go, std::vector<Component*>& out);  // hierarchy order
    void RunSceneSwitch();
    void RunDestruction();
    void ReplaceActiveScene(int buildIndex);
    void RunBuilder(int buildIndex);
    struct BackgroundLoad;
    bool AdvanceBackgroundLoad(BackgroundLoad& load);  // true once it may open
    void BuildOutOfSight(BackgroundLoad& load);
    void OpenBuilt(BackgroundLoad& load);
    void DestroyRoots(Scene& scene);
    void ReturnMemoryAfterSwitch();

    Options options_;
    float deltaTime_ = 0;
    double time_ = 0;
    float unscaledDeltaTime_ = 0;
    float frameDuration_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    long long frameCount_ = 0;
    bool focused_ = true;
    bool quitRequested_ = false;
    // Frames until the memory a replaced scene held is given back; 0 when none is due.
    int framesUntilMemoryReturn_ = 0;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    struct SceneEntry {
        std::string name;
        std::function<void()> builder;
    };
    std::vector<SceneEntry> buildList_;
    int pendingLoad_ = -1;
    struct BackgroundLoad {
        std::shared_ptr<AsyncOperation> op;
        bool begun = false;             // it starts in the frame after it was asked for
        std::unique_ptr<Scene> built;   // built out of sight, waiting to open
        std::vector<Handle<GameObject>> builtTops;  // its objects, their callbacks not yet sent
    };
    std::vector<std::unique_ptr<BackgroundLoad>> pendingAsync_;  // kept in place: a builder may add one

    std::vector<std::pair<FramePhase, std::function<void()>>> hooks_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    std::unique_ptr<Internal> internal_;
    // The components to update, in hierarchy order; collected again when the hierarchy changed
    // or a component turned out to have no Update of its own.
    std::vector<Component*> updateList_;
    std::uint64_t updateListVersion_ = ~std::uint64_t{0};
    Engine* previous_ = nullptr;
};

template <class T>
T& Engine::Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto s = std::make_shared<T>();
    services_[std::type_index(typeid(T))] = s;
    serviceOrder_.push_back(s);
    return *s;
}

template <class T>
T* Engine::FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine
