// Behaviour attached to a scene object. The engine calls, in this order over a lifetime:
//   Awake       once, when the object is first active in the hierarchy (after a template or scene
//               builder has finished, so fields set by the builder are in place)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before its first Update, at the start of a frame
//   Update      every frame while active and enabled
//   OnDisable   each time it stops being active and enabled (also before destruction)
//   OnDestroy   once, when it is destroyed (only if Awake ran)
// plus OnTriggerEnter (a trigger contact), OnApplicationFocus and OnApplicationQuit.
// An exception thrown by a callback abandons that callback and is written to the debug log.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // [Callbacks]
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update does nothing; once it has run, the engine stops calling it for this
    // component (most components of a scene, meshes and colliders, have no Update of their own).
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // [Delayed calls by name] The name must have been registered with RegisterMethod.
    // A delayed call survives deactivation and is dropped when the component is destroyed.
    void Invoke(const std::string& method, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    bool CallMethod(const std::string& method);  // runs a registered method now; false if unknown

    // [Routines] Only on an active object; stop when it is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

protected:
    // Makes a method reachable by name for Invoke.
    void RegisterMethod(std::string name, std::function<void()> method);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true;          // false once the base Update ran: nothing to call each frame
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

}  // namespace engine

// Component's templates need the complete GameObject; they are defined at its end.
#include "engine/core/GameObject.h"
