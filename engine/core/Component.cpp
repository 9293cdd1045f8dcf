/*
 * Lets a component switch itself on and off, call its registered methods by name now or after a
 * delay, and run coroutines. The method table belongs to the component, while delayed calls and
 * routines go into lists in the current engine's internal state, tagged with a handle back to the
 * component. Cancelling and querying by name search the engine's list for that handle. Callbacks
 * that follow from a change of state are left to Lifecycle.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

Component::~Component() { GameObject::HierarchyChanged(); }

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const {
    static const std::string none = "(detached)";
    return owner_ ? owner_->name() : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // During construction the flag alone changes and owner_ is not touched; afterwards, switching
    // on reads owner_, so the component must be attached.
    if (Lifecycle::Constructing()) return;
    if (on && owner_->activeInHierarchy()) Lifecycle::EnableComponent(*this);
    else if (!on) Lifecycle::DisableComponent(*this);
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    for (auto& m : methods_)
        if (m.first == name) {
            // Replacing in place keeps names unique, so a lookup can stop at its first match.
            m.second = std::move(method);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::CallMethod(const std::string& method) {
    for (auto& m : methods_)
        if (m.first == method) {
            // The true that follows means the name was found, not that the method succeeded.
            Lifecycle::Guarded(method.c_str(), this, m.second);
            return true;
        }
    return false;
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    bool known = std::any_of(methods_.begin(), methods_.end(), [&](auto& m) { return m.first == method; });
    if (!known) {
        Debug::Log("INVOKE: " + name() + " has no method \"" + method + "\" to call by name");
        return;
    }
    auto& in = Engine::Current().internal();
    // The due time is absolute: at time 10, a delay of 3 gives 13 and a delay of -2 gives 10.
    // Repeated calls queue separately, and the rising order number tells apart those due together.
    in.delayedCalls.push_back({Handle<Component>(this), method,
                               Engine::Current().time() + std::max(0.0f, delaySeconds), in.delayedOrder++});
}

void Component::CancelInvoke() { Lifecycle::DropDelayedCallsOf(*this); }

void Component::CancelInvoke(const std::string& method) {
    auto& calls = Engine::Current().internal().delayedCalls;
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [&](auto& d) { return d.target.Get() == this && d.method == method; }),
                calls.end());
}

bool Component::IsInvoking(const std::string& method) const {
    auto& calls = Engine::Current().internal().delayedCalls;
    return std::any_of(calls.begin(), calls.end(),
                       [&](auto& d) { return d.target.Get() == this && d.method == method; });
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return {};
    Routine::Handle h = routine.Release();
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) {
        Debug::Log("ROUTINE: " + name() + " cannot start a routine while its object is inactive");
        // Release took the coroutine out of the Routine, so a refusal must destroy it here or its
        // frame would leak.
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->coroutine = h;
    h.promise().state = state;
    Engine::Current().internal().routines.push_back({Handle<Component>(this), state});
    // Run at once up to the first wait.
    state->running = true;
    // The state is linked and listed before this first resume, because the body may run to its end
    // here.
    h.resume();
    state->running = false;
    if (h.done()) state->finished = true;
    return RoutineHandle(state);
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    // Sets a flag and leaves the coroutine frame alone; a handle without state is ignored.
    if (auto s = routine.State()) s->stopped = true;
}

void Component::StopAllCoroutines() { Lifecycle::StopRoutinesOf(*this); }

}  // namespace engine
