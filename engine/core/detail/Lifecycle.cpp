/*
 * Sends component callbacks as objects are built, switched on or off and destroyed. While a
 * construction scope is open, RefreshActive updates active flags but enables nothing; closing the
 * outermost scope passes the recorded top objects to RefreshActive again, which walks each subtree
 * and enables its components. Destruction deactivates, sends OnDestroy, clears tokens and then
 * releases the owning pointer. Callbacks can re-enter these functions, so state flags are set
 * before the calls.
 */
#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Engine::Internal& In() { return Engine::Current().internal(); }
}  // namespace

// Swallowing the exception lets the walk over the other components go on. The log text reads c
// after fn has thrown, so fn must not free it.
void Lifecycle::Guarded(const char* what, const Component* c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::Log(std::string("ERROR: ") + what + " of " + (c ? c->name() : std::string("?")) +
                   " failed: " + e.what());
    } catch (...) {
        Debug::Log(std::string("ERROR: ") + what + " of " + (c ? c->name() : std::string("?")) +
                   " failed with an unknown error");
    }
}

void Lifecycle::BeginConstruction() { ++In().constructionDepth; }

bool Lifecycle::Constructing() { return In().constructionDepth > 0; }

void Lifecycle::NoteConstructed(GameObject& top) { In().constructed.emplace_back(top); }

// Only the call that brings the depth to 0 activates: with two nested scopes the inner end goes
// from 2 to 1 and returns. The list is moved out first, so a callback that opens its own scope
// records into an empty one.
void Lifecycle::EndConstruction() {
    auto& in = In();
    if (--in.constructionDepth > 0) return;
    auto built = std::move(in.constructed);
    in.constructed.clear();
    ActivateConstructed(built);
}

std::vector<Handle<GameObject>> Lifecycle::EndConstructionHeld() {
    auto& in = In();
    assert(in.constructionDepth == 1 && "EndConstructionHeld closes only the outermost construction scope");
    --in.constructionDepth;
    auto built = std::move(in.constructed);
    in.constructed.clear();
    return built;
}

// A callback for one object may destroy a later one, hence the check on each handle. A parentless
// object can be active only if it belongs to a scene.
void Lifecycle::ActivateConstructed(const std::vector<Handle<GameObject>>& built) {
    for (auto& h : built) {
        GameObject* go = h.Get();
        if (!go || go->IsDestroying()) continue;
        GameObject* p = go->parent();
        RefreshActive(*go, p ? p->activeInHierarchy() : go->scene() != nullptr);
    }
}

void Lifecycle::EnableComponent(Component& c) {
    if (c.enableNotified_ || c.destroying_) return;
    if (!c.awoken_) {
        // Set before the call, so a nested enable cannot run Awake again. An Awake that throws
        // still counts as done.
        c.awoken_ = true;
        Guarded("Awake", &c, [&] { c.Awake(); });
        // Awake may have disabled or deactivated it.
        if (!c.enabled_ || !c.gameObject().activeInHierarchy()) return;
    }
    c.enableNotified_ = true;
    Guarded("OnEnable", &c, [&] { c.OnEnable(); });
    if (!c.started_) In().pendingStart.emplace_back(c);
}

void Lifecycle::DisableComponent(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    Guarded("OnDisable", &c, [&] { c.OnDisable(); });
    // Comes after OnDisable, to catch routines which that callback adds to the list.
    StopRoutinesOf(c);
}

void Lifecycle::RefreshActive(GameObject& go, bool parentActive) {
    bool now = parentActive && go.activeSelf_;
    bool was = go.activeInHierarchy_;
    go.activeInHierarchy_ = now;
    if (now != was) GameObject::HierarchyChanged();
    // Also entered when the flag was already true: an object activated during construction has the
    // flag but not yet the callbacks. For components already notified, EnableComponent returns at
    // once.
    if (now != was || now) {
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            if (now && c.enabled_) {
                if (!Constructing()) EnableComponent(c);
            } else if (!now) {
                DisableComponent(c);
            }
            if (go.activeInHierarchy_ != now) return;  // a callback changed it; that call finished the work
        }
    }
    for (size_t i = 0; i < go.children_.size(); ++i) {
        GameObject& child = *go.children_[i];
        if (!now && !child.activeInHierarchy_) continue;
        RefreshActive(child, go.activeInHierarchy_);
    }
}

void Lifecycle::MarkForDestroy(Object& o) { In().pendingDestroy.push_back(&o); }

void Lifecycle::SendDestroyCallbacks(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        c.destroying_ = true;
        if (c.awoken_) Guarded("OnDestroy", &c, [&] { c.OnDestroy(); });
        StopRoutinesOf(c);
    }
    for (size_t i = 0; i < go.children_.size(); ++i) SendDestroyCallbacks(*go.children_[i]);
}

void Lifecycle::ClearTokens(GameObject& go) {
    go.ClearToken();
    go.transform_.ClearToken();
    for (auto& c : go.components_) c->ClearToken();
    for (auto& child : go.children_) ClearTokens(*child);
}

void Lifecycle::DestroyNow(GameObject& go) {
    go.destroying_ = true;
    // Deactivate first so that OnDisable runs before OnDestroy, as for a plain deactivation.
    if (go.activeInHierarchy_) {
        // With activeSelf_ off, a refresh from the parent during OnDisable cannot switch the
        // object on again.
        go.activeSelf_ = false;
        RefreshActive(go, false);
    }
    SendDestroyCallbacks(go);
    ClearTokens(go);
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &go; });
        if (it != list.end()) {
            // Moved out before the erase, so the destructors run as this function returns, when
            // the list is whole again. The reference go is dead from then on.
            owned = std::move(*it);
            list.erase(it);
        }
    };
    if (go.parent_) take(go.parent_->children_);
    else if (go.scene_) take(go.scene_->roots_);
    // owned dies here, with its children and components
}

void Lifecycle::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    DisableComponent(c);
    c.destroying_ = true;
    if (c.awoken_) Guarded("OnDestroy", &c, [&] { c.OnDestroy(); });
    // StopRoutinesOf finds routines through their owner handles, so it runs before the token is
    // cleared.
    StopRoutinesOf(c);
    c.ClearToken();
    auto& list = go.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        if (c.updates_) --go.updatingComponents_;
        list.erase(it);
    }
}

// Only marks the routines; the list keeps its size, so a loop over it that led here stays valid.
void Lifecycle::StopRoutinesOf(const Component& c) {
    for (auto& r : In().routines)
        if (r.owner.Get() == &c) r.state->stopped = true;
}

void Lifecycle::DropDelayedCallsOf(const Component& c) {
    auto& calls = In().delayedCalls;
    calls.erase(std::remove_if(calls.begin(), calls.end(), [&](auto& d) { return d.target.Get() == &c; }),
                calls.end());
}

}  // namespace engine
