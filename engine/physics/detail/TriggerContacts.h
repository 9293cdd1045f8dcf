// Internal: turns the touching trigger pairs seen in a frame's steps into contact starts.
// A pair that touched in the previous simulated frame is not new; one that stopped touching and
// touches again is. Callbacks run only after the whole frame's steps, through handles, so a
// callback may deactivate or destroy anything.
#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct ColliderState;

class TriggerContacts {
public:
    void BeginFrame();
    // Records the trigger pairs with a point of contact from the dispatcher's manifolds.
    void Collect(btDispatcher& dispatcher);
    // Sends OnTriggerEnter for every contact that started in this frame to both sides.
    void EndFrameAndDispatch();
    // A collider left the world: its next contact is a new one.
    void Forget(std::uint64_t colliderId);

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Start {
        Key key;
        Handle<Collider> a, b;
    };
    void Touch(ColliderState& a, ColliderState& b);

    std::set<Key> previous_, current_;
    std::vector<Start> starts_;
};

}  // namespace engine::detail
