#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : options_(options),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      internal_(std::make_unique<Internal>()),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Scenes first (their callbacks may still use services), then services newest first.
    for (auto& load : pendingAsync_) {
        if (load->built) DestroyRoots(*load->built);
        load->op->work_.clear();  // the operation may outlive the engine; what its work holds may not
    }
    pendingAsync_.clear();
    DestroyRoots(*activeScene_);
    DestroyRoots(*persistentScene_);
    for (auto& r : internal_->routines)
        if (r.state->coroutine) r.state->coroutine.destroy();
    internal_->routines.clear();
    hooks_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "No engine is running: create an engine::Engine first");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::AddHook(FramePhase phase, std::function<void()> hook) { hooks_.emplace_back(phase, std::move(hook)); }

void Engine::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) {
            // A copy: the hook may add hooks (a service made on first use), which moves the list.
            auto hook = hooks_[i].second;
            try {
                hook();
            } catch (const std::exception& e) {
                Debug::Log(std::string("ERROR: an engine module failed: ") + e.what());
            }
        }
}

void Engine::Step() { StepDelta(options_.fixedDelta); }

void Engine::StepDelta(double seconds) {
    frameDuration_ = static_cast<float>(std::max(seconds, 0.0));
    if (!options_.fixedStep) seconds = std::min(seconds, static_cast<double>(options_.maxDelta));
    seconds = std::max(seconds, 0.0);
    unscaledDeltaTime_ = static_cast<float>(seconds);
    unscaledTime_ += seconds;
    const double scaled = seconds * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    ++frameCount_;
    WallClock::AdvanceSimulated(seconds);

    RunPhase(FramePhase::Input);
    RunStarts();
    RunUpdates();

    // Routines: each resumes at most once a frame; ones started now wait for the next frame.
    auto& in = *internal_;
    size_t count = in.routines.size();
    for (size_t i = 0; i < count && i < in.routines.size(); ++i) {
        auto r = in.routines[i];
        RoutineState& s = *r.state;
        if (s.stopped || s.finished) continue;
        Component* owner = r.owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) {
            if (!owner || !owner->gameObject().activeInHierarchy()) s.stopped = true;
            continue;
        }
        if (frameCount_ < s.resumeAtFrame || time_ + 1e-9 < s.resumeAtTime) continue;
        s.running = true;
        s.coroutine.resume();
        s.running = false;
        if (s.coroutine.done()) s.finished = true;
    }
    auto& rs = in.routines;
    for (auto it = rs.begin(); it != rs.end();) {
        if ((it->state->stopped || it->state->finished) && !it->state->running) {
            if (it->state->coroutine) it->state->coroutine.destroy();
            it->state->coroutine = {};
            it = rs.erase(it);
        } else {
            ++it;
        }
    }

    // Delayed calls that are due, earliest first; a call scheduled by one of them waits its turn.
    for (;;) {
        auto& calls = in.delayedCalls;
        auto due = calls.end();
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->dueTime > time_ + 1e-9) continue;
            if (due == calls.end() || it->dueTime < due->dueTime ||
                (it->dueTime == due->dueTime && it->order < due->order))
                due = it;
        }
        if (due == calls.end()) break;
        DelayedCall call = *due;
        calls.erase(due);
        if (Component* c = call.target.Get()) c->CallMethod(call.method);
    }

    RunPhase(FramePhase::Tween);
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::LateUpdate);
    RunSceneSwitch();
    RunDestruction();
    RunPhase(FramePhase::Render);
    ReturnMemoryAfterSwitch();
}

void Engine::ReturnMemoryAfterSwitch() {
    if (framesUntilMemoryReturn_ > 0 && --framesUntilMemoryReturn_ == 0) ReturnFreedMemory();
}

void Engine::SetTimeScale(float scale) {
    assert((std::isfinite(scale) && scale >= 0) && "Engine::SetTimeScale: the scale is a finite number, 0 or more");
    timeScale_ = std::isfinite(scale) && scale > 0 ? scale : 0;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

void Engine::RunSeconds(float seconds) {
    // Real time: with the game's clock standing still the loop must still end.
    double end = unscaledTime_ + seconds - 1e-6;
    while (unscaledTime_ < end && !quitRequested_) Step();
}

void Engine::RunStarts() {
    auto& pending = internal_->pendingStart;
    // Starts may enable further components; keep going until nothing new is ready.
    for (int pass = 0; pass < 16 && !pending.empty(); ++pass) {
        auto batch = std::move(pending);
        pending.clear();
        pending.reserve(batch.size());  // most wait on inactive objects and go straight back
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                pending.push_back(std::move(h));  // starts when it is first enabled again
                continue;
            }
            c->started_ = true;
            Lifecycle::Guarded("Start", c, [&] { c->Start(); });
        }
        bool anyReady = std::any_of(pending.begin(), pending.end(), [](auto& h) {
            Component* c = h.Get();
            return c && !c->started_ && c->isActiveAndEnabled();
        });
        if (!anyReady) break;
    }
}

void Engine::CollectUpdatable(GameObject& go, std::vector<Component*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.updatingComponents_ > 0)
        for (auto& c : go.components())
            if (c->updates_) out.push_back(c.get());
    for (int i = 0; i < go.childCount(); ++i) CollectUpdatable(*go.GetChild(i), out);
}

void Engine::RunUpdates() {
    auto& list = updateList_;
    if (updateListVersion_ != GameObject::hierarchyVersion()) {
        list.clear();
        for (auto& r : activeScene_->roots_) CollectUpdatable(*r, list);
        for (auto& r : persistentScene_->roots_) CollectUpdatable(*r, list);
        updateListVersion_ = GameObject::hierarchyVersion();
    }
    // Nothing is deleted before the destruction step (which changes the hierarchy version), so
    // the raw pointers stay valid here. Objects made during the loop wait for the next frame.
    bool shrank = false;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c->updates_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        try {
            c->Update();
            if (!c->updates_) {  // it has no Update of its own
                --c->gameObject().updatingComponents_;
                shrank = true;
            }
        } catch (const std::exception& e) {
            Debug::Log("ERROR: Update of " + c->name() + " failed: " + e.what());
        }
    }
    if (shrank) updateListVersion_ = ~std::uint64_t{0};
}

void Engine::ForEachRoot(const std::function<void(GameObject&)>& fn) {
    for (size_t i = 0; i < activeScene_->roots_.size(); ++i) fn(*activeScene_->roots_[i]);
    for (size_t i = 0; i < persistentScene_->roots_.size(); ++i) fn(*persistentScene_->roots_[i]);
}

// Handles, because a callback may destroy or deactivate the others.
std::vector<Handle<Component>> Engine::ActiveComponents() {
    std::vector<Handle<Component>> targets;
    ForEachRoot([&](GameObject& root) {
        std::function<void(GameObject&)> walk = [&](GameObject& g) {
            if (!g.activeInHierarchy()) return;
            for (auto& c : g.components()) targets.emplace_back(c.get());
            for (int i = 0; i < g.childCount(); ++i) walk(*g.GetChild(i));
        };
        walk(root);
    });
    return targets;
}

void Engine::SendFocus(bool hasFocus) {
    focused_ = hasFocus;
    for (auto& h : ActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            Lifecycle::Guarded("OnApplicationFocus", c, [&] { c->OnApplicationFocus(hasFocus); });
}

void Engine::SendQuit() {
    for (auto& h : ActiveComponents())
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            Lifecycle::Guarded("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
}

// [Scenes]

int Engine::AddScene(std::string name, std::function<void()> builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(buildList_.size()) - 1;
}

int Engine::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Engine::SceneName(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= SceneCount()) return none;
    return buildList_[buildIndex].name;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Debug::Log("SCENE: no scene at position " + std::to_string(buildIndex) + " of the build list");
        return;
    }
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Debug::Log("SCENE: no scene at position " + std::to_string(buildIndex) + " of the build list");
        op->Finish();
        return op;
    }
    op->buildIndex_ = buildIndex;
    auto load = std::make_unique<BackgroundLoad>();
    load->op = op;
    pendingAsync_.push_back(std::move(load));
    return op;
}

// The new scene's objects start within the frame that builds them, so the first frame that draws
// the scene shows what their Start builds (the menu of the start scene, not an empty scene).
void Engine::RunSceneSwitch() {
    // An immediate load wins over loads in the background that would open in the same frame.
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        const size_t waitingBefore = pendingAsync_.size();
        ReplaceActiveScene(index);
        RunStarts();
        // A load the new scene asked for (the boot scene's, in its Start) takes its first piece
        // within this frame, so a loading bar counts from here. Nothing opens in a switch frame.
        for (size_t i = waitingBefore; i < pendingAsync_.size(); ++i) {
            pendingAsync_[i]->begun = true;
            AdvanceBackgroundLoad(*pendingAsync_[i]);
        }
        return;
    }
    for (size_t i = 0; i < pendingAsync_.size(); ++i) {
        if (!AdvanceBackgroundLoad(*pendingAsync_[i])) continue;
        std::unique_ptr<BackgroundLoad> load = std::move(pendingAsync_[i]);
        pendingAsync_.erase(pendingAsync_.begin() + static_cast<long>(i));
        OpenBuilt(*load);
        load->op->Finish();
        RunStarts();
        return;  // one switch a frame
    }
}

// One piece a frame, each small enough for a loading screen to stay smooth.
bool Engine::AdvanceBackgroundLoad(BackgroundLoad& load) {
    AsyncOperation& op = *load.op;
    if (!load.begun) {
        load.begun = true;  // the frame that asked may already be a heavy one
        return false;
    }
    if (op.RunWorkStep()) return false;
    if (!load.built) {
        BuildOutOfSight(load);
        op.progress_ = 0.9f;
        return false;
    }
    return op.allow_;
}

void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Debug::Log("SCENE: no scene at position " + std::to_string(buildIndex) + " of the build list");
        return;
    }
    ReplaceActiveScene(buildIndex);
}

void Engine::DestroyRoots(Scene& scene) {
    while (!scene.roots_.empty()) Lifecycle::DestroyNow(*scene.roots_.back());
}

void Engine::RunBuilder(int buildIndex) {
    try {
        if (buildList_[buildIndex].builder) buildList_[buildIndex].builder();
    } catch (const std::exception& e) {
        Debug::Log("SCENE: [" + buildList_[buildIndex].name + "] builder failed: " + e.what());
    }
}

// The renderer frees the GPU's copies of dead meshes and pictures at its next frame, and the
// driver its own after that: the memory goes back once the switch frame and three more are over.
constexpr int kFramesBeforeMemoryReturn = 4;

void Engine::ReplaceActiveScene(int buildIndex) {
    DestroyRoots(*activeScene_);
    framesUntilMemoryReturn_ = kFramesBeforeMemoryReturn;
    activeScene_ = std::make_unique<Scene>(buildList_[buildIndex].name, buildIndex);
    Lifecycle::BeginConstruction();
    RunBuilder(buildIndex);
    Lifecycle::EndConstruction();
}

// The builder runs while the old scene still plays; its objects wait, without callbacks, in a
// scene of their own that nothing updates, draws or finds.
void Engine::BuildOutOfSight(BackgroundLoad& load) {
    const int index = load.op->buildIndex_;
    load.built = std::make_unique<Scene>(buildList_[index].name, index);
    internal_->buildingScene = load.built.get();
    Lifecycle::BeginConstruction();
    RunBuilder(index);
    load.builtTops = Lifecycle::EndConstructionHeld();
    internal_->buildingScene = nullptr;
}

void Engine::OpenBuilt(BackgroundLoad& load) {
    DestroyRoots(*activeScene_);
    framesUntilMemoryReturn_ = kFramesBeforeMemoryReturn;
    activeScene_ = std::move(load.built);
    Lifecycle::ActivateConstructed(load.builtTops);
}

void Engine::RunDestruction() {
    auto& pending = internal_->pendingDestroy;
    for (int pass = 0; pass < 64 && !pending.empty(); ++pass) {
        auto batch = std::move(pending);
        pending.clear();
        // An object may be marked and also lie under another marked object; destroy only
        // those whose token is still alive at their turn.
        std::vector<std::shared_ptr<LifeToken>> tokens;
        for (Object* o : batch) tokens.push_back(o->Token());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!tokens[i]->object) continue;
            if (auto* go = dynamic_cast<GameObject*>(batch[i])) Lifecycle::DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(batch[i])) Lifecycle::DestroyComponentNow(*c);
        }
    }
}

}  // namespace engine
