#pragma once
// A balloon holding an enemy up (collider tagged "Balloon"): popping it drops the enemy to its death.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class DistanceJoint2D;
class Transform;
}  // namespace engine
class EnemyController;

class EnemyBalloon : public engine::Component {
public:
    engine::Weak<EnemyController> enemyController;
    engine::Weak<engine::DistanceJoint2D> distanceJoint;
    engine::Transform* trans = nullptr;
    bool wasDestroy = false;

    void OnStart();
    void OnBulletHit();
};
