// Internal: the dynamics world behind PhysicsWorld. It steps as Bullet's own does; only the
// velocity of a kinematic body that stands still is not worked out again each step.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    btScalar lastTimeStep_ = 0;
};

}  // namespace engine::detail
