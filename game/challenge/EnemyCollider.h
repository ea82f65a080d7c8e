#pragma once
// On each hit box of a challenge enemy (a trigger collider tagged "Enemy"): forwards hits to its
// controller with its own head flag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Ricolet {

class EnemyController;

class EnemyCollider : public engine::Component {
public:
    engine::Weak<EnemyController> enemyController;
    bool isHead = false;

    void TakeDamage(engine::Vector3 position, engine::Vector2 velocity, int damage);
    void OnInteractedWithExplosion(engine::Vector2 position, float radius);
    void OnInteractedWithDumbbell();
    EnemyController* GetEnemyController() const { return enemyController.get(); }
};

}  // namespace Ricolet
