// Internal: the callbacks of the object lifecycle, the construction scope of builders and the
// per-engine lists behind them. Not for game code.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Component;
class Scene;

struct DelayedCall {
    Handle<Component> target;
    std::string method;
    double dueTime;
    long long order;
};

struct Engine::Internal {
    int constructionDepth = 0;
    std::vector<Handle<GameObject>> constructed;  // top objects built in the open scope
    Scene* buildingScene = nullptr;               // a scene built out of sight: new top objects go there
    std::vector<Handle<Component>> pendingStart;
    std::vector<Object*> pendingDestroy;          // GameObjects and Components, marked
    std::vector<DelayedCall> delayedCalls;
    long long delayedOrder = 0;
    struct RunningRoutine {
        Handle<Component> owner;
        std::shared_ptr<RoutineState> state;
    };
    std::vector<RunningRoutine> routines;
};

class Lifecycle {
public:
    // Runs fn, logging and swallowing what it throws ("what" names the callback).
    static void Guarded(const char* what, const Component* c, const std::function<void()>& fn);

    // Builders: while a scope is open, new objects get no callbacks; closing the outermost
    // scope activates everything built in it, in hierarchy order.
    static void BeginConstruction();
    static void EndConstruction();
    // Closes the outermost scope without activating what it built (a scene built ahead of its
    // opening); ActivateConstructed does that later.
    static std::vector<Handle<GameObject>> EndConstructionHeld();
    static void ActivateConstructed(const std::vector<Handle<GameObject>>& built);
    static bool Constructing();
    static void NoteConstructed(GameObject& top);

    // Recomputes activeInHierarchy below (and including) go and sends OnEnable / OnDisable.
    static void RefreshActive(GameObject& go, bool parentActive);
    static void EnableComponent(Component& c);   // Awake if needed, OnEnable, queue Start
    static void DisableComponent(Component& c);  // OnDisable, stop routines

    // Destruction at the end of the frame.
    static void MarkForDestroy(Object& o);
    static void DestroyNow(GameObject& go);       // callbacks, then removal from its owner
    static void DestroyComponentNow(Component& c);
    static void SendDestroyCallbacks(GameObject& go);
    static void ClearTokens(GameObject& go);

    static void StopRoutinesOf(const Component& c);
    static void DropDelayedCallsOf(const Component& c);
};

}  // namespace engine
