#include "engine/physics/detail/SteppedWorld.h"

namespace engine::detail {

void SteppedWorld::saveKinematicState(btScalar timeStep) {
    // Bullet gives a kinematic body the velocity of its move since the last step. A body that
    // stood where it stood then, untouched since (every setter of its placement or velocity
    // counts a revision), would get the same velocity from the same pair of placements: the
    // revision seen after such a step is kept in the third user index (plus one, so that
    // Bullet's initial value never matches) and the work is skipped while it holds.
    const bool sameStep = timeStep == lastTimeStep_;
    lastTimeStep_ = timeStep;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        if (sameStep && body->getUserIndex3() == body->getUpdateRevisionInternal() + 1) continue;
        const bool still = !body->getMotionState() &&
                           body->getWorldTransform() == body->getInterpolationWorldTransform();
        body->saveKinematicState(timeStep);
        body->setUserIndex3(still ? body->getUpdateRevisionInternal() + 1 : 0);
    }
}

}  // namespace engine::detail
