/*
 * Turns the overlaps found in a frame's manifolds into one OnTriggerEnter round per new pair, sent
 * to both sides. BeginFrame comes first, then any number of Collect calls, then
 * EndFrameAndDispatch, which makes this frame's pairs the ones the next frame compares with. Touch
 * drops repeats and queues a start for a pair the last frame did not have.
 */
#include "engine/physics/detail/TriggerContacts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

// Both the collider's object and, when it rides a body elsewhere, the body's object hear of it.
void Deliver(const Handle<Collider>& self, const Handle<Collider>& other) {
    Collider* me = self.Get();
    if (!me || !other) return;
    std::vector<Handle<GameObject>> receivers{Handle<GameObject>(me->gameObject())};
    if (Rigidbody* body = me->attachedRigidbody(); body && &body->gameObject() != &me->gameObject())
        receivers.emplace_back(body->gameObject());
    for (auto& r : receivers) {
        GameObject* go = r.Get();
        if (!go) continue;
        // Handles are copied first, since a callback may change the component list being walked.
        std::vector<Handle<Component>> listeners;
        for (auto& c : go->components()) listeners.emplace_back(c.get());
        for (auto& h : listeners) {
            Component* c = h.Get();
            // Looked up again for each listener: an earlier callback may have destroyed the other
            // collider.
            Collider* o = other.Get();
            if (!o) return;
            if (c && c->isActiveAndEnabled())
                Lifecycle::Guarded("OnTriggerEnter", c, [&] { c->OnTriggerEnter(*o); });
        }
    }
}

}  // namespace

void TriggerContacts::BeginFrame() { current_.clear(); }

void TriggerContacts::Collect(btDispatcher& dispatcher) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet also keeps points whose shapes are near but still apart; their distance is
            // positive.
            if (pt.getDistance() > 0) continue;
            ColliderState* a = ColliderOf(m->getBody0(), pt.m_index0);
            ColliderState* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (a && b && a != b && (a->trigger || b->trigger)) Touch(*a, *b);
        }
    }
}

void TriggerContacts::Touch(ColliderState& a, ColliderState& b) {
    // The lower id goes first, so 7 with 3 and 3 with 7 share the key (3, 7).
    ColliderState* first = a.id < b.id ? &a : &b;
    ColliderState* second = first == &a ? &b : &a;
    Key key{first->id, second->id};
    if (!current_.insert(key).second) return;
    if (!previous_.count(key)) starts_.push_back({key, Handle<Collider>(first->collider), Handle<Collider>(second->collider)});
}

void TriggerContacts::EndFrameAndDispatch() {
    previous_ = std::move(current_);
    current_.clear();
    // Taken into a local before any callback runs, so the loop walks a list that callbacks cannot
    // reach.
    auto starts = std::move(starts_);
    starts_.clear();
    // In the order the colliders were made, whatever order Bullet found the pairs in.
    std::sort(starts.begin(), starts.end(), [](const Start& x, const Start& y) { return x.key < y.key; });
    for (auto& s : starts) {
        Deliver(s.a, s.b);
        Deliver(s.b, s.a);
    }
}

void TriggerContacts::Forget(std::uint64_t id) {
    // Once gone from both sets, the pair looks new to Touch, even within the same frame.
    for (auto* set : {&previous_, &current_})
        for (auto it = set->begin(); it != set->end();)
            it = (it->first == id || it->second == id) ? set->erase(it) : std::next(it);
}

}  // namespace engine::detail
